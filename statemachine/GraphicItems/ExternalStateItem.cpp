#include "GraphicItems/ExternalStateItem.h"

#include "Common/DataStructures/SuperStateData.h"
#include "Common/EditorPreferences.h"
#include "editor/EditorCommon.h"


ExternalStateItem::ExternalStateItem(SuperStateData *data, GraphicState *graphicState, QGraphicsItem *parent)
    : StateItem(graphicState, parent)
{
    setAcceptHoverEvents(true);
    setFlags(QGraphicsItem::ItemSendsScenePositionChanges);
    setZValue(ZValue::Frame);
    setStateData(data);
}

void ExternalStateItem::setStateData(const SuperStateData *data)
{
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
    const double m = EditorPreferences::instance()->frameOffset_;
    return QRectF(m, m, width_, height_);
}

void ExternalStateItem::updateActionText()
{
    actionText_ = composeActionText(true);
}
