#include "GraphicObjects/GraphicTransition.h"

#include "Common/DataStructures/TransitionData.h"
#include "GraphicItems/LineItem.h"
#include "GraphicItems/ModelFont.h"
#include "editor/EditorCommon.h"

#include <QGraphicsScene>

#include <algorithm>

GraphicTransition::GraphicTransition(TransitionData *data, FsmManager *manager, History *history,
                                     QGraphicsScene *scene, bool initial, bool creating)
    : data_(data),
      manager_(manager),
      history_(history),
      scene_(scene),
      line_(new LineItem(this)),
      creating_(creating),
      initial_(initial)
{
    const TransitionHmi &hmi = data_->hmi();
    line_->setStartPoint(hmi.startPoint);
    line_->setControlPoint(hmi.controlPoint);
    line_->setEndPoint(hmi.endPoint);
    for (int kind : {TransitionItem_StartPoint, TransitionItem_ControlPoint, TransitionItem_EndPoint})
        saveItemPosition(kind);
    addToScene();
    setHandlesVisible(creating_ && !initial_);
    refresh();
}

GraphicTransition::~GraphicTransition()
{
    delete line_;
}

void GraphicTransition::addToScene()
{
    scene_->addItem(line_);
    fitSceneRect();
}

void GraphicTransition::removeFromScene()
{
    line_->setSelected(false);
    scene_->removeItem(line_);
}

void GraphicTransition::fitSceneRect()
{
    const QRectF r = line_->sceneBoundingRect();
    const QRectF s = scene_->sceneRect();
    scene_->setSceneRect(0, 0, std::max(s.width(), r.right()), std::max(s.height(), r.bottom()));
}

void GraphicTransition::setItemPosition(int kind, const QPointF &point)
{
    switch (kind) {
    case TransitionItem_StartPoint:
        setStartPoint(point);
        break;
    case TransitionItem_ControlPoint:
        setMiddlePoint(point);
        break;
    case TransitionItem_EndPoint:
        setEndPoint(point);
        break;
    default:
        break;
    }
}

void GraphicTransition::saveItemPosition(int kind)
{
    switch (kind) {
    case TransitionItem_StartPoint:
        savedStartPosition_ = startPoint();
        break;
    case TransitionItem_ControlPoint:
        savedMiddlePosition_ = middlePoint();
        break;
    case TransitionItem_EndPoint:
        savedEndPosition_ = endPoint();
        break;
    default:
        break;
    }
}

QPointF GraphicTransition::savedItemPosition(int kind) const
{
    switch (kind) {
    case TransitionItem_StartPoint:
        return savedStartPosition_;
    case TransitionItem_ControlPoint:
        return savedMiddlePosition_;
    case TransitionItem_EndPoint:
        return savedEndPosition_;
    default:
        return QPointF();
    }
}

void GraphicTransition::setStartPoint(const QPointF &point)
{
    line_->setStartPoint(point);
    data_->hmi().startPoint = point;
}

void GraphicTransition::setMiddlePoint(const QPointF &point)
{
    line_->setControlPoint(point);
    data_->hmi().controlPoint = point;
}

void GraphicTransition::setEndPoint(const QPointF &point)
{
    line_->setEndPoint(point);
    data_->hmi().endPoint = point;
}

QPointF GraphicTransition::startPoint() const
{
    return line_->startPoint();
}

QPointF GraphicTransition::middlePoint() const
{
    return line_->controlPoint();
}

QPointF GraphicTransition::endPoint() const
{
    return line_->endPoint();
}

void GraphicTransition::setSourceState(GraphicState *state)
{
    sourceState_ = state;
    refresh();
}

void GraphicTransition::setTargetState(GraphicState *state)
{
    targetState_ = state;
}

bool GraphicTransition::isIncomplete() const
{
    return !targetState_ || (!initial_ && !sourceState_);
}

int GraphicTransition::getId() const
{
    return data_->id().value();
}

TransitionPriority GraphicTransition::getPriority() const
{
    return data_->priority();
}

void GraphicTransition::setPriority(const TransitionPriority &priority)
{
    data_->setPriority(priority);
    refresh();
}

void GraphicTransition::refresh()
{
    line_->setFont(modelFont(data_->hmi().fontFamily, data_->hmi().fontSize));
    line_->setPriority(data_->priority());
}

void GraphicTransition::applyTransitionData(const TransitionData &values)
{
    data_->setEvents(values.events());
    data_->setGuard(values.guard());
    data_->setAction(values.action());
    data_->setPriority(values.priority());
    data_->hmi().fontFamily = values.hmi().fontFamily;
    data_->hmi().fontSize = values.hmi().fontSize;
    if (data_->hmi().visible || values.hmi().visible)
        data_->hmi().visible = values.hmi().visible;
    refresh();
}

void GraphicTransition::setError(bool error)
{
    line_->setError(error);
}

void GraphicTransition::setCurrent(bool current)
{
    line_->setCurrent(current);
}

void GraphicTransition::setHandlesVisible(bool visible)
{
    handlesVisible_ = visible;
    line_->update();
}

bool GraphicTransition::isSelected() const
{
    return line_->isSelected();
}

void GraphicTransition::disableSelection()
{
    selectable_ = false;
    line_->setFlag(QGraphicsItem::ItemIsSelectable, false);
}

void GraphicTransition::enableSelection()
{
    selectable_ = true;
    line_->setFlag(QGraphicsItem::ItemIsSelectable, true);
}

void GraphicTransition::onItemEvent(int event, const QVariant &)
{
    // A selected line remembers where its ends and control point were, the
    // old positions of the moves that may follow.
    if (event == TransitionEvent_LineSelected) {
        for (int kind : {TransitionItem_StartPoint, TransitionItem_ControlPoint, TransitionItem_EndPoint})
            saveItemPosition(kind);
    }
}
