#ifndef ORV_GRAPHICITEMS_HISTORYSTATEITEM_H
#define ORV_GRAPHICITEMS_HISTORYSTATEITEM_H

#include "GraphicItems/CircleStateItem.h"

// A history state: a circle with an H, of fixed size. Transitions may end
// here, never start; it has no border bands and no context menu.
class HistoryStateItem : public CircleStateItem
{
public:
    HistoryStateItem(StateData *data, GraphicState *graphicState, QGraphicsItem *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    // One of the circle's four extreme points, on the side nearest s.
    QPointF adjustPosition(QPointF scenePoint) override;
    bool isPositionValid(QPointF scenePoint, int kind) const override;

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *) override {}
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *) override {}
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
};

#endif
