/*
 * Registers Coord2D with Qt's meta-type system during static initialisation and keeps the id.
 */
#include "Common/Coord2D.h"

int Coord2D::MetaType = qRegisterMetaType<Coord2D>("Coord2D");
