/*
 * Holds what the frames of opened super states share: their geometry, texts and drawing.
 * setStateData() copies size and texts from the record and the look from the preferences, and the
 * rectangles and paintFrame() work from those copies, so it must run again when either source
 * changes. The margin is the exception, read afresh at each call.
 */
#include "GraphicItems/ExternalStateItem.h"

#include "Common/DataStructures/SuperStateData.h"
#include "Common/EditorPreferences.h"
#include "GraphicItems/EditorCommon.h"

#include <QPainter>

ExternalStateItem::ExternalStateItem(SuperStateData *data, GraphicState *graphicState, QGraphicsItem *parent)
    : StateItem(graphicState, parent)
{
    setAcceptHoverEvents(true);
    setFlags(QGraphicsItem::ItemSendsScenePositionChanges);
    setZValue(ZValue::Frame);
    setStateData(data);
}

double ExternalStateItem::margin()
{
    return EditorPreferences::instance()->frameOffset_;
}

void ExternalStateItem::setStateData(const SuperStateData *data)
{
    // Qt must hear of the change while boundingRect() still gives the old size, or its scene index
    // goes stale.
    prepareGeometryChange();
    const EditorPreferences *preferences = EditorPreferences::instance();
    width_ = data->superHmi().width;
    height_ = data->superHmi().height;
    copyTexts(data);
    radius_ = preferences->frameCornerRadius_;
    font_ = preferences->frameFont_;
    updateActionText();
}

QRectF ExternalStateItem::frameRect() const
{
    return QRectF(margin(), margin(), width_, height_);
}

QRectF ExternalStateItem::iconRect() const
{
    const double m = margin();
    // 36 is the icon's 32 units plus the gap of 4.
    return QRectF(m + width_ - 36, m + height_ - 36, 32, 32);
}

void ExternalStateItem::updateActionText()
{
    actionText_ = composeActionText(true);
}

void ExternalStateItem::paintFrame(QPainter *painter) const
{
    // A frame is never selected: only its marks colour it.
    const int role = current_ ? 17 : error_ ? 18 : 16;
    // The current mark wins over the error mark when both are set.
    setRoleColors(painter, role, 2.0);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->drawRoundedRect(frameRect(), radius_, radius_);
    drawTextBlock(painter, margin(), margin(), width_, height_);
}
