#include "GraphicItems/ConnectionPointItem.h"

#include "GraphicItems/ExternalStateItem.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicSuperState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "editor/EditorCommon.h"
#include "editor/FsmManager.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

ConnectionPointItem::ConnectionPointItem(int kind, GraphicTransition *transition, LineItem *line,
                                         QGraphicsItem *parent)
    : ControlPointItem(kind, transition, line, parent)
{
    // Qt 5 reports position changes only with ItemSendsGeometryChanges.
    setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemSendsScenePositionChanges |
             QGraphicsItem::ItemSendsGeometryChanges);
}

int ConnectionPointItem::stateIdAt(const QPointF &scenePoint) const
{
    if (!scene())
        return -1;
    for (QGraphicsItem *item : scene()->items(scenePoint)) {
        const auto *state = dynamic_cast<const StateItem *>(item);
        if (state && state->isPositionValid(scenePoint, kind_))
            return state->graphicState()->id();
    }
    return -1;
}

StateItem *ConnectionPointItem::highlightedItem() const
{
    GraphicState *state = transition_->manager()->getGraphicState(highlightedId_);
    if (!state)
        return nullptr;
    if (!highlightedFrame_)
        return state->item();
    auto *superState = dynamic_cast<GraphicSuperState *>(state);
    return superState ? superState->frameItem() : nullptr;
}

void ConnectionPointItem::updateDropTarget(const QPointF &s)
{
    if (!scene())
        return;
    StateItem *highlighted = highlightedItem();
    for (QGraphicsItem *item : scene()->items(s)) {
        auto *target = dynamic_cast<StateItem *>(item);
        if (!target || !target->isDropTarget(s, kind_))
            continue;
        if (highlighted && highlighted != target)
            highlighted->sendItemEvent(ItemEvent_HighlightOff);
        GraphicState *state = target->graphicState();
        highlightedId_ = state->id();
        highlightedFrame_ = target != state->item();
        target->sendItemEvent(ItemEvent_HighlightOn);
        return;
    }
    // Off the states: the last one highlighted is still remembered.
    if (highlighted)
        highlighted->sendItemEvent(ItemEvent_HighlightOff);
}

void ConnectionPointItem::clearHighlighted()
{
    highlightedId_ = -1;
    highlightedFrame_ = false;
}

void ConnectionPointItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // The start of an initial transition never attaches to a state.
    const bool attachable = kind_ == TransitionItem_EndPoint || !transition_->isInitial();
    ControlPointItem::mouseMoveEvent(event);
    if ((event->buttons() & Qt::LeftButton) && attachable)
        updateDropTarget(scenePos());
}

QVariantList ConnectionPointItem::releaseReport() const
{
    return QVariantList{pressPos_, pos(), stateIdAt(scenePos())};
}

StartPointItem::StartPointItem(GraphicTransition *transition, LineItem *line, QGraphicsItem *parent)
    : ConnectionPointItem(TransitionItem_StartPoint, transition, line, parent)
{
}

void StartPointItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (releaseMoved(event))
        transition_->onItemEvent(TransitionEvent_StartReleased, releaseReport());
    ConnectionPointItem::mouseReleaseEvent(event);
}

EndPointItem::EndPointItem(GraphicTransition *transition, LineItem *line, QGraphicsItem *parent)
    : ConnectionPointItem(TransitionItem_EndPoint, transition, line, parent)
{
}

void EndPointItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // The drag that draws a new transition ends here.
    if (scene() && scene()->mouseGrabberItem() == this && transition_->isCreating()) {
        ungrabMouse();
        transition_->setHandlesVisible(false);
    }
    if (releaseMoved(event))
        transition_->onItemEvent(TransitionEvent_EndReleased, releaseReport());
    ConnectionPointItem::mouseReleaseEvent(event);
}
