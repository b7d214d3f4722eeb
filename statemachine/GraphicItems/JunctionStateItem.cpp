/*
 * Draws the small round state and turns a left drag from its outer ring into a new transition. A
 * press stores in ringGrabbed_ whether it hit the ring, the first move with the left button held
 * uses that flag up and starts the transition, and a release clears it. Presses elsewhere go
 * through the default item handling.
 */
#include "GraphicItems/JunctionStateItem.h"

#include "GraphicObjects/GraphicState.h"

#include <QCursor>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>

namespace {

// Below this a distance gives no direction.
const double MinDistance = 1e-9;

} // namespace

JunctionStateItem::JunctionStateItem(StateData *data, GraphicState *graphicState, QGraphicsItem *parent)
    : CircleStateItem(data, graphicState, parent)
{
}

void JunctionStateItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    paintCircle(painter, 12);
}

// Scales the vector from the centre to length radius_. With radius 10 and a local point (3, 4),
// the length is 5, the factor 2 and the result (6, 8), mapped back to the scene.
QPointF JunctionStateItem::adjustPosition(QPointF scenePoint)
{
    const QPointF q = mapFromScene(scenePoint);
    const double length = QLineF(QPointF(0, 0), q).length();
    // The centre has no direction: attach on the right.
    const QPointF onCircle = length < MinDistance ? QPointF(radius_, 0.0) : q * (radius_ / length);
    return mapToScene(onCircle);
}

bool JunctionStateItem::isOnRing(QPointF p) const
{
    return circlePath(radius_).contains(p) && !circlePath(radius_ - radius_ * 0.5).contains(p);
}

void JunctionStateItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(isOnRing(event->pos()) ? Qt::CrossCursor : Qt::OpenHandCursor);
}

void JunctionStateItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Decided where the button went down: the first step may leave the ring.
    ringGrabbed_ = (event->buttons() & Qt::LeftButton) && isOnRing(event->pos());
    // The shape left by hoverMoveEvent tells that the press began off the ring; a cross cursor
    // stays.
    if (cursor().shape() == Qt::OpenHandCursor)
        setCursor((event->buttons() & Qt::LeftButton) ? Qt::ClosedHandCursor : Qt::ArrowCursor);
    QGraphicsItem::mousePressEvent(event);
}

void JunctionStateItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (ringGrabbed_ && (event->buttons() & Qt::LeftButton)) {
        // Cleared first, so that later moves of the same drag do not start a second transition.
        ringGrabbed_ = false;
        beginTransitionAtPress(event);
        setSelected(false);
        return;
    }
    QGraphicsItem::mouseMoveEvent(event);
}

void JunctionStateItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    ringGrabbed_ = false;
    QGraphicsItem::mouseReleaseEvent(event);
}
