/*
 * Computes points and rectangles on a state's drawing for resize tests, treating a corner as a
 * pair of signs that scale the half sizes.
 */
#include "CornerGrip.h"

#include "Common/DataStructures/StateData.h"
#include "GraphicItems/EditorCommon.h"
#include "GraphicObjects/GraphicState.h"

namespace OrvTest {

QPointF outward(int corner)
{
    return QPointF(corner == ResizePoint_TopLeft || corner == ResizePoint_BottomLeft ? -1 : 1,
                   corner == ResizePoint_TopLeft || corner == ResizePoint_TopRight ? -1 : 1);
}

QPointF cornerGrip(const GraphicState *state, int corner, const QPointF &depth)
{
    const StateHmi &hmi = state->stateData()->hmi();
    const QPointF away = outward(corner);
    // A 144 x 80 state centred at (150, 150) gives (150 + 69, 150 + 37) = (219, 187) for its
    // bottom right corner at depth (3, 3).
    return QPointF(hmi.x + away.x() * (hmi.width / 2 - depth.x()), hmi.y + away.y() * (hmi.height / 2 - depth.y()));
}

bool withBorder(const StateData *state)
{
    return state->type() == StateData::Regular || state->isSuperState();
}

QRectF outline(const GraphicState *state)
{
    const StateHmi &hmi = state->stateData()->hmi();
    return QRectF(state->pos() - QPointF(hmi.width, hmi.height) / 2, QSizeF(hmi.width, hmi.height));
}

} // namespace OrvTest
