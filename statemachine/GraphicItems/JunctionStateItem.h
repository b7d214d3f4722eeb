#ifndef ORV_GRAPHICITEMS_JUNCTIONSTATEITEM_H
#define ORV_GRAPHICITEMS_JUNCTIONSTATEITEM_H

#include "GraphicItems/CircleStateItem.h"

// A junction: a small circle; a drag from its outer ring draws a new
// transition. No resize and no context menu.
class JunctionStateItem : public CircleStateItem
{
public:
    JunctionStateItem(StateData *data, GraphicState *graphicState, QGraphicsItem *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    // The point of the circle in the direction of s seen from the centre.
    QPointF adjustPosition(QPointF scenePoint) override;
    // The outer half of the radius.
    bool isOnRing(QPointF p) const;
    // A left press on the ring: a new transition once the mouse moves; the
    // junction itself stays.
    bool isBorderGrabbed() const override { return ringGrabbed_; }

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    bool ringGrabbed_ = false;
};

#endif
