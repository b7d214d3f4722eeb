/*
 * Draws the H of a history state and gives transitions a place to end on its circle. The mouse
 * handlers call QGraphicsItem directly, passing over the ones inherited in between, so the
 * gestures of other states do not arise here.
 */
#include "GraphicItems/HistoryStateItem.h"

#include "GraphicItems/EditorCommon.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

HistoryStateItem::HistoryStateItem(StateData *data, GraphicState *graphicState, QGraphicsItem *parent)
    : CircleStateItem(data, graphicState, parent)
{
}

void HistoryStateItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    paintCircle(painter, 8);
    // Both are cut to whole units: radius 15 gives a = 6 and c = 7.
    const int a = int(radius_ / 2.5);
    const int c = int(radius_ * 0.5);
    painter->drawLine(-a, 0, a, 0);
    painter->drawLine(-a, -c, -a, c);
    painter->drawLine(a, -c, a, c);
}

QPointF HistoryStateItem::adjustPosition(QPointF s)
{
    const double r = radius_;
    const QPointF origin = mapToScene(QPointF(-r, -r));
    const QPointF c = mapToScene(QPointF(0, 0));
    const double d = 2 * r;
    // Distances to the four sides of the square around the circle. With radius 15 centred at (0,
    // 0), the point (12, 3) gives 27, 3, 18 and 12, so the right extreme (15, 0) is taken.
    const double dl = std::abs(s.x() - origin.x());
    const double dr = std::abs(d - dl);
    const double dt = std::abs(s.y() - origin.y());
    const double db = std::abs(d - dt);

    const double nearest = std::min(std::min(dl, dr), std::min(dt, db));
    // Exact comparison works because nearest is a copy of one of the four; ties go to left, right,
    // top, then bottom.
    if (nearest == dl)
        return QPointF(origin.x(), c.y());
    if (nearest == dr)
        return QPointF(origin.x() + d, c.y());
    if (nearest == dt)
        return QPointF(c.x(), origin.y());
    return QPointF(c.x(), origin.y() + d);
}

bool HistoryStateItem::isPositionValid(QPointF, int kind) const
{
    return kind == TransitionItem_EndPoint;
}

// The plain handlers: no border bands, no context menu.
void HistoryStateItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mousePressEvent(event);
}

void HistoryStateItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mouseMoveEvent(event);
}

void HistoryStateItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mouseReleaseEvent(event);
}
