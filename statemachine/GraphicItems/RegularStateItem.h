#ifndef ORV_GRAPHICITEMS_REGULARSTATEITEM_H
#define ORV_GRAPHICITEMS_REGULARSTATEITEM_H

#include "GraphicItems/InternalStateItem.h"

// A regular state: rounded rectangle, name, separator and actions.
class RegularStateItem : public InternalStateItem
{
public:
    RegularStateItem(StateData *data, GraphicState *graphicState, QGraphicsItem *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};

#endif
