/*
 * Registers both port reference types with Qt and keeps their ids.
 */
#include "Common/PortRef.h"

int InputPortRef::MetaType = qRegisterMetaType<InputPortRef>("InputPortRef");
int OutputPortRef::MetaType = qRegisterMetaType<OutputPortRef>("OutputPortRef");
