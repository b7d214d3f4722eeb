#ifndef ORV_TESTS_CORNERGRIP_H
#define ORV_TESTS_CORNERGRIP_H

#include <QPointF>

class GraphicState;

namespace OrvTest {

// The direction away from a state at one of its corners (a ResizePoint).
QPointF outward(int corner);
// A point 3 scene units inside a corner of a state, where a press grabs the
// corner for a resize.
QPointF cornerGrip(const GraphicState *state, int corner);

} // namespace OrvTest

#endif
