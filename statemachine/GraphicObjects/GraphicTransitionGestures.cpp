// What a graphic transition does with the gestures its items report: item
// moves written into the data, handle drops turned into commands.

#include "GraphicObjects/GraphicTransition.h"

#include "Common/Assert.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "GraphicItems/ConnectionPointItem.h"
#include "GraphicItems/LineItem.h"
#include "GraphicItems/TextItem.h"
#include "GraphicObjects/GraphicState.h"
#include "editor/EditorCommon.h"
#include "editor/FsmManager.h"
#include "editor/History.h"
#include "editor/TransitionCommands.h"

#include <memory>
#include <vector>

namespace {

using CommandList = std::vector<std::unique_ptr<Command>>;

// A command of a gesture that takes effect now.
template <typename C>
C *executed(C *command, CommandList &done)
{
    command->execute();
    done.emplace_back(command);
    return command;
}

MoveTransitionItemCommand *itemMove(FsmManager *manager, int id, int kind, const QPointF &from, const QPointF &to)
{
    auto *command = new MoveTransitionItemCommand(manager);
    command->itemMove() = {id, kind, from, to};
    return command;
}

template <typename C>
C *connection(FsmManager *manager, int id, int end, int stateId)
{
    auto *command = new C(manager);
    command->connection() = {id, end, stateId};
    return command;
}

// The commands of a gesture as one step, in the order they took effect.
CompositeCommand *composite(FsmManager *manager, CommandList &done)
{
    auto *step = new CompositeCommand(manager);
    for (std::unique_ptr<Command> &command : done)
        step->addCommand(command.release());
    done.clear();
    return step;
}

// Takes back what a refused gesture did, last first.
void rollBack(CommandList &done)
{
    for (auto it = done.rbegin(); it != done.rend(); ++it)
        (*it)->unexecute();
    done.clear();
}

} // namespace

void GraphicTransition::onItemEvent(int event, const QVariant &value)
{
    const QVariantList report = value.toList();
    switch (event) {
    case TransitionEvent_ItemMoved:
        itemMoved(value.toInt());
        break;
    case TransitionEvent_StartReleased:
        startPointReleased(report.value(0).toPointF(), report.value(1).toPointF(), report.value(2).toInt());
        break;
    case TransitionEvent_MiddleReleased:
        middlePointReleased(report.value(0).toPointF(), report.value(1).toPointF());
        break;
    case TransitionEvent_EndReleased:
        endPointReleased(report.value(0).toPointF(), report.value(1).toPointF(), report.value(2).toInt());
        break;
    case TransitionEvent_LabelSelected:
        saveItemPosition(TransitionItem_ActionLabel);
        saveItemPosition(TransitionItem_GuardLabel);
        break;
    case TransitionEvent_LineSelected:
        // The old positions of the moves that may follow.
        for (int kind : {TransitionItem_StartPoint, TransitionItem_ControlPoint, TransitionItem_EndPoint})
            saveItemPosition(kind);
        break;
    case TransitionEvent_ContextMenu:
        showContextMenu(value.toPoint());
        break;
    default:
        break;
    }
}

void GraphicTransition::itemMoved(int kind)
{
    TransitionHmi &hmi = data_->hmi();
    switch (kind) {
    case TransitionItem_ActionLabel:
        hmi.actionPoint = actionLabel_->pos();
        break;
    case TransitionItem_GuardLabel:
        hmi.guardPoint = guardLabel_->pos();
        break;
    case TransitionItem_StartPoint:
        hmi.startPoint = startHandle_->pos();
        break;
    case TransitionItem_ControlPoint:
        hmi.controlPoint = middleHandle_->pos();
        // A junction puts the ends back onto its circle.
        if (targetState_)
            targetState_->attachIncomingTransition(this);
        if (sourceState_)
            sourceState_->attachOutgoingTransition(this);
        break;
    case TransitionItem_EndPoint:
        hmi.endPoint = endHandle_->pos();
        // A transition being drawn stays straight.
        if (creating_)
            middleHandle_->setPos((startHandle_->pos() + endHandle_->pos()) / 2);
        break;
    default:
        break;
    }
}

void GraphicTransition::middlePointReleased(const QPointF &oldPos, const QPointF &newPos)
{
    history_->push(itemMove(manager_, getId(), TransitionItem_ControlPoint, oldPos, newPos));
}

void GraphicTransition::startPointReleased(const QPointF &oldPos, const QPointF &newPos, int stateId)
{
    const int id = getId();
    CommandList done;
    if (sourceState_) {
        // The old source takes the priority back; its higher ones move down.
        auto *release = new CompositeCommand(manager_);
        sourceState_->releaseOutgoingPriority(id, release);
        executed(release, done);
        executed(connection<DisconnectTransitionCommand>(manager_, id, TransitionItem_StartPoint, sourceState_->id()),
                 done);
    }
    // The start of an initial transition never attaches to a state.
    if (initial_ || stateId == -1) {
        auto *move = itemMove(manager_, id, TransitionItem_StartPoint, oldPos, newPos);
        saveItemPosition(TransitionItem_StartPoint);
        CompositeCommand *step = composite(manager_, done);
        step->addCommand(move);
        history_->push(step);
        return;
    }
    GraphicState *state = manager_->getGraphicState(stateId);
    ORV_ASSERT(state!=0);
    const QPointF attached = state->attachPoint(newPos, this, false);
    executed(itemMove(manager_, id, TransitionItem_StartPoint, oldPos, attached), done);
    executed(connection<ConnectTransitionCommand>(manager_, id, TransitionItem_StartPoint, stateId), done);
    // The transition takes the last priority at its new source.
    auto *priority = new TransitionPreferencesCommand(manager_);
    priority->setOldPreferences(data_);
    data_->setPriority(TransitionPriority(state->outgoingTransitionsCount()));
    priority->setNewPreferences(data_);
    executed(priority, done);

    if (canConnectSource(stateId)) {
        history_->push(composite(manager_, done));
        return;
    }
    // Nothing of a refused reconnection stays, not even an empty step.
    rollBack(done);
    manager_->notifyIllegalTransition();
}

void GraphicTransition::endPointReleased(const QPointF &oldPos, const QPointF &newPos, int stateId)
{
    if (creating_) {
        finishDrawing(newPos, stateId);
        return;
    }
    const int id = getId();
    CommandList done;
    if (targetState_)
        executed(connection<DisconnectTransitionCommand>(manager_, id, TransitionItem_EndPoint, targetState_->id()),
                 done);
    if (stateId == -1) {
        // Dropped on empty canvas: the end stays where it is, detached.
        auto *move = itemMove(manager_, id, TransitionItem_EndPoint, oldPos, newPos);
        saveItemPosition(TransitionItem_EndPoint);
        CompositeCommand *step = composite(manager_, done);
        step->addCommand(move);
        history_->push(step);
        return;
    }
    GraphicState *state = manager_->getGraphicState(stateId);
    ORV_ASSERT(state!=0);
    const QPointF attached = state->attachPoint(newPos, this, true);
    executed(itemMove(manager_, id, TransitionItem_EndPoint, oldPos, attached), done);
    executed(connection<ConnectTransitionCommand>(manager_, id, TransitionItem_EndPoint, stateId), done);
    if (canConnectTarget(stateId)) {
        history_->push(composite(manager_, done));
        return;
    }
    rollBack(done);
    manager_->notifyIllegalTransition();
}

void GraphicTransition::finishDrawing(const QPointF &newPos, int stateId)
{
    creating_ = false;
    int targetId = stateId;
    if (stateId != -1) {
        GraphicState *state = manager_->getGraphicState(stateId);
        ORV_ASSERT(state!=0);
        if (isJunction(sourceState_) && isJunction(state)) {
            state->setCurrent(false); // the drop highlight
            manager_->notifyIllegalTransition();
            targetId = -1;
        } else {
            endHandle_->setPos(state->attachPoint(newPos, this, true));
            manager_->connectTransitionDestination(getId(), stateId);
        }
    }
    // Only a newly drawn transition gets its labels placed, along its final
    // line: others keep the positions they were loaded, pasted or restored
    // with.
    resetLabelPositions();
    // The transition is on the canvas already: pushed without executing,
    // its undo removes it and a redo rebuilds it as it stands now.
    ORV_ASSERT(sourceState_!=0);
    auto *add = new AddTransitionCommand(manager_);
    TransitionRecord &record = add->transition();
    record = TransitionRecord(data_);
    record.sourceId = sourceState_->id();
    record.targetId = targetId;
    record.initial = false;
    record.startPoint = startPoint();
    record.controlPoint = middlePoint();
    record.endPoint = endPoint();
    history_->push(add);
    for (int kind : {TransitionItem_StartPoint, TransitionItem_ControlPoint, TransitionItem_EndPoint})
        saveItemPosition(kind);
    line_->update();
}
