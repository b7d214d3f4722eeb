/*
 * Sets an item's position exactly, stepping one unit aside first where needed.
 */
#include "GraphicItems/ExactPosition.h"

#include <QGraphicsItem>

void setExactPosition(QGraphicsItem *item, const QPointF &point)
{
    if (item->pos() == point && !samePoint(item->pos(), point))
        item->setPos(point + QPointF(1.0, 1.0));
    item->setPos(point);
}
