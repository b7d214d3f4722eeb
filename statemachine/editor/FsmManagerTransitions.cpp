// Transition primitives of the editing model, run by the transition commands.

#include "editor/FsmManager.h"

#include "Common/Assert.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/EditorPreferences.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "editor/Command.h"
#include "GraphicItems/EditorCommon.h"
#include "editor/History.h"
#include "editor/RecordValues.h"

#include <QScopedValueRollback>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The values that the transition dialog edits, from a transition's record or
// from its edited values.
template <typename Record>
void copyTransitionValues(const Record &record, TransitionData *data)
{
    copyCommonValues<TransitionId, TransitionPriority>(record, data);
    data->setEvents(record.events);
    data->setGuard(record.guard);
    data->setAction(record.action);
    data->hmi().visible = record.labelsVisible;
}

} // namespace

// Supplies the initial state when a record brings none, with size and font from the preferences.
// The caller owns the result; buildTransition puts it into a unique_ptr at once.
StateData *FsmManager::createInitialStateData(int id, const QPointF &point) const
{
    const EditorPreferences *preferences = EditorPreferences::instance();
    auto *data = new StateData;
    data->setId(StateId(id));
    data->setType(StateData::Initial);
    StateHmi &hmi = data->hmi();
    hmi.radius = preferences->initialStateRadius();
    // The size is the diameter: a radius of 10 gives 20 by 20.
    hmi.width = hmi.height = 2.0 * hmi.radius;
    hmi.fontFamily = preferences->stateFont_.family().toLatin1().toStdString();
    hmi.fontSize = preferences->stateFont_.pointSize();
    hmi.x = point.x();
    hmi.y = point.y();
    return data;
}

void FsmManager::addTransition(const TransitionRecord &record)
{
    if (record.initial && actualStateMachine_->hasInitialState())
        return; // one initial state per level
    buildTransition(record);
}

void FsmManager::restoreTransition(const TransitionRecord &record)
{
    {
        // The flag covers building only. It returns to its former value before the ends are
        // connected below, also when buildTransition fails and the method returns early.
        const QScopedValueRollback<bool> exact(keepStoredPositions_, true);
        if (!buildTransition(record))
            return;
    }
    // An end of -1 was not connected when the record was taken. For an initial transition
    // buildTransition has already connected the source in the model, and connectTransitionSource
    // returns early because that state has no graphic state.
    if (record.sourceId != -1)
        connectTransitionSource(record.id, record.sourceId);
    if (record.targetId != -1)
        connectTransitionDestination(record.id, record.targetId);
}

// Shared by addTransition and restoreTransition. It creates the model's data and the graphic
// transition, plus the initial state if the record asks for one. Ends at ordinary states are left
// to the caller. Null means that the transition was not added.
GraphicTransition *FsmManager::buildTransition(const TransitionRecord &record)
{
    // An initial record creates two objects, so the transition id and the state id must both be
    // free. For an ordinary record the source is expected to exist and is not tested.
    if (transitions_.count(record.id) || (record.initial && states_.count(record.sourceId)))
        return nullptr; // the ids are taken: the level keeps what it has
    auto data = std::make_unique<TransitionData>();
    copyTransitionValues(record, data.get());
    TransitionHmi &hmi = data->hmi();
    hmi.startPoint = record.startPoint;
    hmi.controlPoint = record.controlPoint;
    hmi.endPoint = record.endPoint;
    hmi.priorityPoint = record.priorityPoint;
    hmi.actionPoint = record.actionPoint;
    hmi.guardPoint = record.guardPoint;
    TransitionData *added = data.get();
    if (!actualStateMachine_->addTransition(added))
        return nullptr;
    // The level has accepted the data, so the unique_ptr must no longer free it; added stays
    // usable for the graphic transition.
    data.release();
    if (record.initial) {
        std::unique_ptr<StateData> initial;
        // A recorded initial state comes back with its own values; without one, a default state is
        // placed at the start point of the transition.
        if (record.initialState) {
            initial = newStateData(*record.initialState);
            // The id of the transition's source wins over the one in the state record, because
            // connectSource and states_ below use sourceId.
            initial->setId(StateId(record.sourceId));
        } else {
            initial.reset(createInitialStateData(record.sourceId, record.startPoint));
        }
        if (actualStateMachine_->addState(initial.get())) {
            initial.release();
            actualStateMachine_->connectSource(TransitionId(record.id), StateId(record.sourceId));
            // The null entry reserves the id: count() reports it as taken, while there is no
            // graphic state to find. Code that walks states_ must therefore test the pointer.
            states_[record.sourceId] = nullptr;
        }
    }
    auto *transition = new GraphicTransition(added, this, history_, scene_, record.initial, false);
    transitions_[record.id] = transition;
    placeInScene(transition, actualStateMachine_->owner()->id().rawValue());
    return transition;
}

// Takes the transition out of its end states, the scene objects and the model, in that order. An
// unknown id changes nothing.
void FsmManager::removeTransition(int transitionId)
{
    GraphicTransition *transition = getGraphicTransition(transitionId);
    if (!transition)
        return;
    // The end states hold the transition in their own lists, so both must drop it before it is
    // deleted.
    if (GraphicState *source = transition->getSourceState())
        source->removeOutgoingTransition(transitionId);
    if (GraphicState *target = transition->getTargetState())
        target->removeIncomingTransition(transitionId);
    // An initial state exists only together with its transition, so both go in the same step.
    if (transition->isInitial()) {
        const StateData *initial = transition->getTransitionData()->source();
        ORV_ASSERT(initial!=0);
        // The id is copied because the state's data is not to be used after removeState, and
        // states_ still has to be cleared.
        const int initialId = initial->id().value();
        actualStateMachine_->removeState(StateId(initialId));
        states_.erase(initialId);
    }
    // The graphic transition was built on the model's data, so it is deleted before that data is
    // removed.
    delete transition;
    actualStateMachine_->removeTransition(TransitionId(transitionId));
    transitions_.erase(transitionId);
}

// A connection is kept in three places: the state's list, the transition and the model. All three
// are set together, or none if either object is not found.
void FsmManager::connectTransitionSource(int transitionId, int stateId)
{
    GraphicTransition *transition = getGraphicTransition(transitionId);
    GraphicState *state = getGraphicState(stateId);
    if (!transition || !state)
        return;
    state->addOutgoingTransition(transition);
    transition->setSourceState(state);
    actualStateMachine_->connectSource(TransitionId(transitionId), StateId(stateId));
}

void FsmManager::connectTransitionDestination(int transitionId, int stateId)
{
    GraphicTransition *transition = getGraphicTransition(transitionId);
    GraphicState *state = getGraphicState(stateId);
    if (!transition || !state)
        return;
    state->addIncomingTransition(transition);
    transition->setTargetState(state);
    actualStateMachine_->connectDestination(TransitionId(transitionId), StateId(stateId));
    // Comes last, so that it works with the new target in place.
    transition->refresh();
}

// Undoes the three links that connectTransitionSource makes. The source is held in a local because
// its id is still needed for the model. Without a source nothing happens, so a second call has no
// effect.
void FsmManager::disconnectTransitionSource(int transitionId)
{
    GraphicTransition *transition = getGraphicTransition(transitionId);
    GraphicState *source = transition ? transition->getSourceState() : nullptr;
    if (!source)
        return;
    source->removeOutgoingTransition(transitionId);
    actualStateMachine_->disconnectSource(TransitionId(transitionId), StateId(source->id()));
    transition->setSourceState(nullptr);
}

// The counterpart for the target end; the transition itself stays in the level, with that end
// open.
void FsmManager::disconnectTransitionDestination(int transitionId)
{
    GraphicTransition *transition = getGraphicTransition(transitionId);
    GraphicState *target = transition ? transition->getTargetState() : nullptr;
    if (!target)
        return;
    target->removeIncomingTransition(transitionId);
    actualStateMachine_->disconnectDestination(TransitionId(transitionId), StateId(target->id()));
    transition->setTargetState(nullptr);
}

void FsmManager::moveTransitionItem(int transitionId, int kind, const QPointF &point)
{
    if (GraphicTransition *transition = getGraphicTransition(transitionId)) {
        // Stays raised for both calls below, so the point is set and saved under the same setting,
        // and is then rolled back.
        const QScopedValueRollback<bool> exact(keepStoredPositions_, true);
        transition->setItemPosition(kind, point);
        transition->saveItemPosition(kind);
    }
}

void FsmManager::setTransitionPreferences(const TransitionPreferences &preferences)
{
    GraphicTransition *transition = getGraphicTransition(preferences.id);
    if (!transition)
        return;
    // A temporary carrier for the edited values. copyTransitionValues sets no points, so the
    // points in it are defaults and not part of the edit.
    TransitionData values;
    copyTransitionValues(preferences, &values);
    transition->applyTransitionData(values);
}

// Moves the action and guard labels of the selected transitions back to their default places, as
// one undo step. The moves are executed as they are found, so the finished composite is pushed
// without being run again.
void FsmManager::repositionGuardsAndActions()
{
    auto composite = std::make_unique<CompositeCommand>(this);
    const auto moveLabel = [&](const GraphicTransition *transition, int kind, const QPointF &from,
                               const QPointF &to) {
        // A label that already sits at its default place on both axes gets no command. A
        // difference of 0.001 on one axis alone is enough to count as a move.
        if (std::abs(from.x() - to.x()) <= 1e-12 && std::abs(from.y() - to.y()) <= 1e-12)
            return;
        auto *move = new MoveTransitionItemCommand(this);
        move->itemMove() = {transition->getId(), kind, from, to};
        move->execute();
        composite->addCommand(move);
    };
    std::vector<const TransitionData *> transitions;
    actualStateMachine_->getTransitions(transitions);
    for (const TransitionData *data : transitions) {
        const GraphicTransition *transition = getGraphicTransition(data->id().value());
        // A transition whose labels are hidden is passed over even when selected.
        if (!transition || !transition->isSelected() || !data->hmi().visible)
            continue;
        // The old position comes from the stored data, and is what undo moves the label back to.
        moveLabel(transition, TransitionItem_ActionLabel, data->hmi().actionPoint,
                  transition->defaultActionPosition());
        moveLabel(transition, TransitionItem_GuardLabel, data->hmi().guardPoint,
                  transition->defaultGuardPosition());
    }
    if (!composite->isEmpty())
        history_->push(composite.release());
}

// Returns a composite that the caller must execute and then own, or null if there is nothing to
// release. The id must be in states_, but its entry may be null, as for an initial state.
CompositeCommand *FsmManager::releaseAllOutgoingPriorities(int id)
{
    const auto it = states_.find(id);
    ORV_ASSERT(states_.find(id)!=states_.end());
    auto composite = std::make_unique<CompositeCommand>(this);
    if (it->second)
        it->second->releaseAllOutgoingPriorities(composite.get());
    return composite->isEmpty() ? nullptr : composite.release();
}
