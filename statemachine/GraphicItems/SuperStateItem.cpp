/*
 * Paints a closed super state with the shared state helpers, adds an icon chosen by the record's
 * type, and reports a left double click to the graphic state as a request to open.
 */
#include "GraphicItems/SuperStateItem.h"

#include "Common/DataStructures/StateData.h"
#include "GraphicItems/EditorResources.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicItems/EditorCommon.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

SuperStateItem::SuperStateItem(StateData *data, GraphicState *graphicState, QGraphicsItem *parent)
    : InternalStateItem(data, graphicState, parent)
{
}

void SuperStateItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    setRoleColors(painter, colorRole(4), 2.0);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->drawRoundedRect(stateRect(), radius_, radius_);
    drawTextBlock(painter, -width_ / 2, -height_ / 2, width_, height_);

    // Read at each paint, so a changed type shows at the next repaint. Any type but SuperAnd gets
    // the OR icon.
    const bool andState = graphicState_->stateData()->type() == StateData::SuperAnd;
    // Leaves 4 units to the right and bottom edges: for a width of 100 the icon spans x = 14 to
    // 46.
    drawIcon(painter, QRectF(width_ / 2 - 36, height_ / 2 - 36, 32, 32),
             andState ? EditorImage::AndStateIcon : EditorImage::OrStateIcon);
}

void SuperStateItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        graphicState_->onItemEvent(ItemEvent_Open, QVariant());
}
