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
#include "GraphicItems/EditorCommon.h"
#include "editor/FollowingLabels.h"
#include "editor/FsmManager.h"
#include "editor/History.h"
#include "editor/TransitionCommands.h"

#include <memory>
#include <vector>

namespace {

MoveTransitionItemCommand *itemMove(FsmManager *manager, int id, int kind, const QPointF &from, const QPointF &to)
{
    auto *command = new MoveTransitionItemCommand(manager);
    command->itemMove() = {id, kind, from, to};
    return command;
}

// The commands of one drop of an end handle, each taking effect as it is
// made; at the end they become one history entry, or are taken back.
class EndDrop
{
public:
    // end: TransitionItem_StartPoint or TransitionItem_EndPoint.
    EndDrop(GraphicTransition *transition, History *history, int end)
        : transition_(transition), manager_(transition->manager()), history_(history), end_(end)
    {
    }

    void run(Command *command)
    {
        command->execute();
        done_.emplace_back(command);
    }
    void disconnect(int stateId) { run(connection<DisconnectTransitionCommand>(stateId)); }
    // Moves the end to the state's outline point and attaches it.
    void attach(int stateId, const QPointF &from, const QPointF &to)
    {
        run(itemMove(manager_, transition_->getId(), end_, from, to));
        run(connection<ConnectTransitionCommand>(stateId));
    }
    // Dropped off the states: the end stays detached where it is.
    void pushDetached(const QPointF &from, const QPointF &to)
    {
        done_.emplace_back(itemMove(manager_, transition_->getId(), end_, from, to));
        transition_->saveItemPosition(end_);
        push();
    }
    // A refused connection is taken back, last first, and reported; it
    // leaves nothing in the history, not even an empty step.
    void finish(bool allowed)
    {
        if (allowed) {
            push();
            return;
        }
        for (auto it = done_.rbegin(); it != done_.rend(); ++it)
            (*it)->unexecute();
        done_.clear();
        manager_->notifyIllegalTransition();
    }

private:
    template <typename C>
    C *connection(int stateId)
    {
        auto *command = new C(manager_);
        command->connection() = {transition_->getId(), end_, stateId};
        return command;
    }
    void push()
    {
        auto *step = new CompositeCommand(manager_);
        for (std::unique_ptr<Command> &command : done_)
            step->addCommand(command.release());
        done_.clear();
        addFollowingLabelMoves(step);
        history_->push(step);
    }

    GraphicTransition *transition_;
    FsmManager *manager_;
    History *history_;
    int end_;
    std::vector<std::unique_ptr<Command>> done_;
};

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
        if (initial_ && data_->source() && startHandle_->pos() != hmi.startPoint) {
            StateHmi &initialHmi = data_->source()->hmi();
            initialHmi.x = startHandle_->pos().x() + initialStateOffset_.x();
            initialHmi.y = startHandle_->pos().y() + initialStateOffset_.y();
        }
        hmi.startPoint = startHandle_->pos();
        break;
    case TransitionItem_ControlPoint:
        hmi.controlPoint = middleHandle_->pos();
        // A junction puts the ends back onto its circle as the user drags;
        // a replayed move finds them where they were recorded.
        if (manager_->keepsStoredPositions())
            break;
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
    auto *step = new CompositeCommand(manager_);
    step->addCommand(itemMove(manager_, getId(), TransitionItem_ControlPoint, oldPos, newPos));
    // The ends a junction moved along with the middle point.
    for (int end : {TransitionItem_StartPoint, TransitionItem_EndPoint}) {
        const QPointF from = savedItemPosition(end);
        const QPointF to = item(end)->pos();
        if (from != to) {
            step->addCommand(itemMove(manager_, getId(), end, from, to));
            saveItemPosition(end);
        }
    }
    addFollowingLabelMoves(step);
    history_->push(step);
}

void GraphicTransition::startPointReleased(const QPointF &oldPos, const QPointF &newPos, int stateId)
{
    EndDrop drop(this, history_, TransitionItem_StartPoint);
    if (sourceState_) {
        // The old source takes the priority back; its higher ones move down.
        auto *release = new CompositeCommand(manager_);
        sourceState_->releaseOutgoingPriority(getId(), release);
        drop.run(release);
        drop.disconnect(sourceState_->id());
    }
    // The start of an initial transition never attaches to a state.
    if (initial_ || stateId == -1) {
        drop.pushDetached(oldPos, newPos);
        return;
    }
    GraphicState *targetState = manager_->getGraphicState(stateId);
    ORV_ASSERT(targetState!=0);
    drop.attach(stateId, oldPos, targetState->attachPoint(newPos, this, false));
    // The transition takes the last priority at its new source.
    auto *priority = new TransitionPreferencesCommand(manager_);
    priority->setOldPreferences(data_);
    data_->setPriority(TransitionPriority(targetState->outgoingTransitionsCount()));
    priority->setNewPreferences(data_);
    drop.run(priority);
    drop.finish(canConnectSource(stateId));
}

void GraphicTransition::endPointReleased(const QPointF &oldPos, const QPointF &newPos, int stateId)
{
    if (creating_) {
        finishDrawing(newPos, stateId);
        return;
    }
    EndDrop drop(this, history_, TransitionItem_EndPoint);
    if (targetState_)
        drop.disconnect(targetState_->id());
    if (stateId == -1) {
        drop.pushDetached(oldPos, newPos);
        return;
    }
    GraphicState *targetState = manager_->getGraphicState(stateId);
    ORV_ASSERT(targetState!=0);
    drop.attach(stateId, oldPos, targetState->attachPoint(newPos, this, true));
    drop.finish(canConnectTarget(stateId));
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
