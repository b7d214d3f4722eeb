/*
 * Builds the hit area and the drawn outline of a round item from one path, so both follow the
 * state's radius; the bounding rectangle is half a handle wider on each side.
 */
#include "GraphicItems/CircleStateItem.h"

#include "Common/EditorPreferences.h"

#include <QPainter>
#include <QPainterPath>

CircleStateItem::CircleStateItem(StateData *data, GraphicState *graphicState, QGraphicsItem *parent)
    : InternalStateItem(data, graphicState, parent)
{
}

QRectF CircleStateItem::boundingRect() const
{
    const double s = EditorPreferences::instance()->handleSize_ / 2 + radius_;
    return QRectF(-s, -s, 2 * s, 2 * s);
}

QPainterPath CircleStateItem::circlePath(double r) const
{
    QPainterPath path;
    // Corner radii of half the side leave no straight edge: the square becomes a circle.
    path.addRoundedRect(QRectF(-r, -r, 2 * r, 2 * r), r, r);
    return path;
}

QPainterPath CircleStateItem::shape() const
{
    return circlePath(radius_);
}

void CircleStateItem::paintCircle(QPainter *painter, int roleBase) const
{
    setRoleColors(painter, colorRole(roleBase), 1.0);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->drawPath(circlePath(radius_));
}
