/*
 * Lets the user drag either end of a transition onto a state. A move first goes through the base
 * class, which limits the position and updates the line; only then is the scene searched at the
 * handle's resulting place for a state to highlight. The release makes its own search for the id
 * it reports. An end still being drawn follows the pointer instead, until the first release.
 */
#include "GraphicItems/ConnectionPointItem.h"

#include "GraphicItems/ExternalStateItem.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicSuperState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "GraphicItems/EditorCommon.h"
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
    // The scene lists the topmost item first, so the uppermost state that accepts the point wins
    // over those beneath it.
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
        // The old state was looked up before the loop, so overwriting the id below does not lose
        // it. Staying on one state just repeats HighlightOn.
        if (highlighted && highlighted != target)
            highlighted->sendItemEvent(ItemEvent_HighlightOff);
        GraphicState *state = target->graphicState();
        highlightedId_ = state->id();
        // A state can be on the canvas as its item or as its opened frame; a target that is not
        // the item is taken for the frame.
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
    // No HighlightOff is sent here, and once the id is gone later moves cannot send it either.
    highlightedId_ = -1;
    highlightedFrame_ = false;
}

bool ConnectionPointItem::isDrawingEnd() const
{
    return kind_ == TransitionItem_EndPoint && transition_->isCreating();
}

void ConnectionPointItem::followPointer(const QGraphicsSceneMouseEvent *event)
{
    setPos(event->scenePos());
    updateDropTarget(scenePos());
}

void ConnectionPointItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const bool dragged = event->buttons() & Qt::LeftButton;
    // The end of a transition being drawn is where the pointer is: the press
    // was on the state, so the steps' deltas say nothing about this handle.
    if (dragged && isDrawingEnd()) {
        followPointer(event);
        return;
    }
    // The start of an initial transition never attaches to a state.
    const bool attachable = kind_ == TransitionItem_EndPoint || !transition_->isInitial();
    ControlPointItem::mouseMoveEvent(event);
    if (dragged && attachable)
        updateDropTarget(scenePos());
}

QVariantList ConnectionPointItem::releaseReport() const
{
    // The two positions are in the parent's coordinates, the state search in the scene's; an id of
    // -1 means no state takes the end.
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
    // The drag that draws a new transition ends here, where it was released.
    if (scene() && scene()->mouseGrabberItem() == this && isDrawingEnd()) {
        // Any button ends the drawing, but only a left release takes the pointer's place and can
        // be reported below.
        if (event->button() == Qt::LeftButton)
            followPointer(event);
        ungrabMouse();
        transition_->setHandlesVisible(false);
    }
    // The press that began a drawing went to the state, so pressPos_ can still be (0, 0). With a
    // handle size of 8 the position is at least (4, 4), so the drawn end counts as moved.
    if (releaseMoved(event))
        transition_->onItemEvent(TransitionEvent_EndReleased, releaseReport());
    ConnectionPointItem::mouseReleaseEvent(event);
}
