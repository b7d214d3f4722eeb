/*
 * Attaches transition ends to the circle of a junction. Each end is computed from the item's
 * position, the transition's middle point and its opposite end, so it has to be computed again
 * whenever the item moves.
 */
#include "GraphicObjects/GraphicJunctionState.h"

#include "Common/EditorPreferences.h"
#include "GraphicItems/JunctionStateItem.h"
#include "GraphicObjects/GraphicTransition.h"

#include <QLineF>

namespace {

// Below this a distance gives no direction.
const double MinDistance = 1e-9;

} // namespace

GraphicJunctionState::GraphicJunctionState(StateData *data, FsmManager *manager, History *history,
                                           QGraphicsScene *scene)
    : GraphicState(data, manager, history, scene)
{
    setUpItem(new JunctionStateItem(data, this, nullptr));
}

GraphicJunctionState::~GraphicJunctionState()
{
    delete item_;
}

QPointF GraphicJunctionState::anchorOffset(const QPointF &a, const QPointF &b) const
{
    const double r = EditorPreferences::instance()->junctionRadius_;
    const QPointF c = item_->pos();
    const QPointF towardsB = b - c;
    const double lengthB = QLineF(c, b).length();
    // With radius 10 and b at (30, 40) from the centre, the length is 50 and the offset (6, 8).
    // The test also keeps the division away from zero.
    if (lengthB > r)
        return towardsB * (r / lengthB);
    const double lengthA = QLineF(c, a).length();
    if (lengthA < MinDistance)
        return QPointF(r, 0.0); // both points at the centre: a fixed direction
    return (a - c) * (r / lengthA);
}

QPointF GraphicJunctionState::attachPoint(const QPointF &, GraphicTransition *transition, bool isEnd)
{
    // The opposite end serves as the fallback direction when the middle point is not outside the
    // circle.
    const QPointF other = isEnd ? transition->startPoint() : transition->endPoint();
    return item_->pos() + anchorOffset(other, transition->middlePoint());
}

void GraphicJunctionState::attachIncomingTransition(GraphicTransition *transition)
{
    // attachPoint ignores its first argument here, so an empty point will do.
    transition->setEndPoint(attachPoint(QPointF(), transition, true));
}

void GraphicJunctionState::attachOutgoingTransition(GraphicTransition *transition)
{
    transition->setStartPoint(attachPoint(QPointF(), transition, false));
}

void GraphicJunctionState::moveTransitionEnds(const QPointF &, bool all)
{
    // The offset is unused: ends are recomputed from item_->pos(), so the item must have moved
    // before this call.
    for (GraphicTransition *t : incomingTransitions_) {
        if (all || !t->isSelected())
            attachIncomingTransition(t);
    }
    for (GraphicTransition *t : outgoingTransitions_) {
        if (all || !t->isSelected())
            attachOutgoingTransition(t);
    }
}
