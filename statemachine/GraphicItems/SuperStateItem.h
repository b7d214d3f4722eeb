#ifndef ORV_GRAPHICITEMS_SUPERSTATEITEM_H
#define ORV_GRAPHICITEMS_SUPERSTATEITEM_H

#include "GraphicItems/InternalStateItem.h"

// A closed OR or AND super state: drawn like a regular state plus the icon
// of its kind; a double click opens it.
class SuperStateItem : public InternalStateItem
{
public:
    SuperStateItem(StateData *data, GraphicState *graphicState, QGraphicsItem *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
};

#endif
