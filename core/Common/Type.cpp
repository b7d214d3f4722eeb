/*
 * Registers Type with Qt's meta-type system during static initialisation, before main runs.
 */
#include "Common/Type.h"

int Type::MetaType = qRegisterMetaType<Type>("Type");
