#ifndef ORV_GRAPHICITEMS_CIRCLESTATEITEM_H
#define ORV_GRAPHICITEMS_CIRCLESTATEITEM_H

#include "GraphicItems/InternalStateItem.h"

// What history and junction items share: a circle of the state's radius
// centred on the item, reaching half a handle beyond it.
class CircleStateItem : public InternalStateItem
{
public:
    CircleStateItem(StateData *data, GraphicState *graphicState, QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;

protected:
    // The circle of radius r centred on the item's origin.
    QPainterPath circlePath(double r) const;
    // Draws the circle in the colours of the roles from base.
    void paintCircle(QPainter *painter, int roleBase) const;
};

#endif
