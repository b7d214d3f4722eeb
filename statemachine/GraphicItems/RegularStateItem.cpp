/*
 * Paints a state with inherited helpers: the role colours first, since the outline uses them, then
 * the text block, centred on the item's origin.
 */
#include "GraphicItems/RegularStateItem.h"

#include <QPainter>

RegularStateItem::RegularStateItem(StateData *data, GraphicState *graphicState, QGraphicsItem *parent)
    : InternalStateItem(data, graphicState, parent)
{
}

void RegularStateItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    setRoleColors(painter, colorRole(0), 1.0);
    painter->drawRoundedRect(stateRect(), radius_, radius_);
    drawTextBlock(painter, -width_ / 2, -height_ / 2, width_, height_);
}
