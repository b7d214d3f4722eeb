#ifndef ORV_TESTS_CORNERGRIP_H
#define ORV_TESTS_CORNERGRIP_H

#include <QPointF>
#include <QRectF>

class GraphicState;
class StateData;

namespace OrvTest {

// The direction away from a state at one of its corners (a ResizePoint).
QPointF outward(int corner);
// A point inside a corner of a state, by default 3 scene units from both of
// its borders, where a press grabs the corner for a resize.
QPointF cornerGrip(const GraphicState *state, int corner, const QPointF &depth = QPointF(3, 3));
// A regular state or a super state: one with a border and corners to resize.
bool withBorder(const StateData *state);
// The state's drawn outline on the canvas.
QRectF outline(const GraphicState *state);

} // namespace OrvTest

#endif
