#ifndef ORV_GRAPHICITEMS_EXACTPOSITION_H
#define ORV_GRAPHICITEMS_EXACTPOSITION_H

#include <QPointF>

class QGraphicsItem;

// Puts an item at a recorded position to the bit: Qt takes a position within
// its fuzzy compare of the current one for no move at all.
void setExactPosition(QGraphicsItem *item, const QPointF &point);

// Whether two points are the same to the bit (QPointF's == is fuzzy).
inline bool samePoint(const QPointF &a, const QPointF &b)
{
    return a.x() == b.x() && a.y() == b.y();
}

#endif
