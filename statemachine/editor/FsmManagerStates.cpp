// State primitives of the editing model, run by the state commands.

#include "editor/FsmManager.h"

#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/EditorPreferences.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "editor/RecordValues.h"

#include <QScopedValueRollback>

#include <memory>

namespace {

// A history state needs an OR super state below the top that has none yet.
bool levelTakesHistoryState(const StateMachineData *level, const TopStateData *top)
{
    // The comparison with top bars the top level even when its owner passes the type test.
    const SuperStateData *owner = level->owner();
    return !level->hasHistoryState() && owner->type() == StateData::SuperOr && owner != top;
}

// The values that the state dialog edits, from the record of an added or
// of an edited state.
template <typename Record>
void copyStateValues(const Record &record, StateData *data)
{
    copyCommonValues<StateId, StatePriority>(record, data);
    data->setName(record.name);
    data->setEntryAction(record.entryAction);
    data->setExitAction(record.exitAction);
    data->setWhileAction(record.whileAction);
    data->hmi().width = record.width;
    data->hmi().height = record.height;
}

// Adds the type, radius and position, which copyStateValues leaves out because an edit of an
// existing state does not carry them.
void copyRecord(const AddStateCommand::StateRecord &record, StateData *data)
{
    copyStateValues(record, data);
    data->setType(record.type);
    StateHmi &hmi = data->hmi();
    hmi.radius = record.radius;
    hmi.x = record.x;
    hmi.y = record.y;
}

} // namespace

// Builds the model's part of a state, without adding it to a level. createState uses it for
// ordinary states and buildTransition for a recorded initial state. A type outside the listed
// cases gives null, which createState checks for.
std::unique_ptr<StateData> FsmManager::newStateData(const AddStateCommand::StateRecord &record) const
{
    std::unique_ptr<StateData> data;
    switch (record.type) {
    case StateData::Regular:
    case StateData::Initial:
    case StateData::History:
    case StateData::Junction:
        data = std::make_unique<StateData>();
        break;
    case StateData::SuperOr:
    case StateData::SuperAnd: {
        auto superState = std::make_unique<SuperStateData>();
        // A super state has two sizes: this one comes from superStateWidth and superStateHeight,
        // while copyRecord below fills hmi() from the record's plain width and height.
        superState->superHmi().width = record.superStateWidth;
        superState->superHmi().height = record.superStateHeight;
        superState->localDataModel()->variables = record.localVariables;
        data = std::move(superState);
        break;
    }
    default:
        return nullptr;
    }
    copyRecord(record, data.get());
    return data;
}

void FsmManager::createState(const AddStateCommand::StateRecord &record)
{
    // An initial state comes with its initial transition.
    if (record.type == StateData::Initial)
        return;
    // Declining leaves the level untouched. restoreState notices this by looking for the graphic
    // state afterwards.
    if (record.type == StateData::History && !levelTakesHistoryState(actualStateMachine_, topState_))
        return;
    std::unique_ptr<StateData> data = newStateData(record);
    if (!data || !actualStateMachine_->addState(data.get()))
        return; // the id is taken: the level keeps what it has
    // Released only once addState has accepted the data; on the early return above the unique_ptr
    // still frees it.
    StateData *added = data.release();
    GraphicState *state = createGraphicState(added);
    states_[record.id] = state;
    placeInScene(state, actualStateMachine_->owner()->id().rawValue());
}

void FsmManager::deleteState(int id)
{
    const auto it = states_.find(id);
    if (it == states_.end())
        return;
    // The entry is null for an initial state, which buildTransition registers without a graphic
    // state of its own.
    if (it->second) {
        // The order matters: the transitions let go of the graphic state before it is deleted, and
        // the model's state is removed only after the graphic state built on it.
        it->second->detachTransitions();
        delete it->second;
        actualStateMachine_->removeState(StateId(id));
    }
    states_.erase(it);
}

void FsmManager::restoreState(const RemoveStateCommand::StateRecord &record)
{
    if (states_.count(record.id))
        return; // the id is taken: nothing to restore into
    {
        // The flag is raised only while createState runs. The block ends before the transitions
        // are connected, and the rollback then puts back whatever value the flag had, even if it
        // was already true.
        const QScopedValueRollback<bool> exact(keepStoredPositions_, true);
        createState(record);
    }
    // createState returns nothing and may decline, for example for a second history state, so the
    // result is looked up before any transition is connected to it.
    if (!getGraphicState(record.id))
        return;
    for (int id : record.incomingTransitions)
        connectTransitionDestination(id, record.id);
    for (int id : record.outgoingTransitions)
        connectTransitionSource(id, record.id);
}

void FsmManager::moveState(const StateMove &move)
{
    if (GraphicState *state = getGraphicState(move.id)) {
        // An absolute position wins over the offset; the offset counts only when no position is
        // given.
        if (move.position)
            state->moveTo(*move.position);
        else
            state->moveBy(move.offset);
        state->savePosition();
    }
}

void FsmManager::resizeState(const StateResize &resize)
{
    if (GraphicState *state = getGraphicState(resize.id)) {
        state->resize(resize.corner, resize.change.x(), resize.change.y());
        // Resizing can shift the ends of attached transitions, so these are saved after the new
        // size is in place.
        state->saveTransitionEnds();
    }
}

void FsmManager::setStateGeometry(int id, const StateGeometry &geometry)
{
    if (GraphicState *state = getGraphicState(id)) {
        state->setGeometry(geometry);
        state->saveTransitionEnds();
    }
}

void FsmManager::setStatePreferences(const StatePreferencesCommand::StateRecord &record)
{
    GraphicState *state = getGraphicState(record.id);
    if (!state)
        return;
    // A temporary carrier for the dialog's values. copyStateValues sets neither type nor position,
    // so those fields hold defaults here and must not be read as part of the edit.
    StateData values;
    copyStateValues(record, &values);
    state->applyStateData(&values);
}

// Starts a transition that has a source but no target yet. All six of its points begin at the same
// place, and the target end is left unconnected. An unknown state id creates nothing.
void FsmManager::beginTransition(const QPointF &point, int stateId)
{
    GraphicState *source = getGraphicState(stateId);
    if (!source)
        return;
    const EditorPreferences *preferences = EditorPreferences::instance();
    auto data = std::make_unique<TransitionData>();
    const int id = firstFreeTransitionId();
    data->setId(TransitionId(id));
    TransitionHmi &hmi = data->hmi();
    hmi.startPoint = hmi.controlPoint = hmi.endPoint = point;
    hmi.priorityPoint = hmi.actionPoint = hmi.guardPoint = point;
    hmi.fontFamily = preferences->transitionFont_.family().toLatin1().toStdString();
    hmi.fontSize = preferences->transitionFont_.pointSize();
    hmi.visible = preferences->initialTransitionVisible_;

    // Kept as a plain pointer because the graphic transition needs it after the unique_ptr has let
    // go. If addTransition refuses, the unique_ptr frees the data on return.
    TransitionData *added = data.get();
    if (!actualStateMachine_->addTransition(added))
        return;
    data.release();
    actualStateMachine_->connectSource(TransitionId(id), StateId(stateId));

    auto *transition = new GraphicTransition(added, this, history_, scene_, false, true);
    transitions_[id] = transition;
    transition->setSourceState(source);
    // The new transition goes last in priority: a count of 2 gives it priority 3. The count is
    // read before addOutgoingTransition adds this one to the source.
    transition->setPriority(TransitionPriority(source->outgoingTransitionsCount() + 1));
    source->addOutgoingTransition(transition);
}

void FsmManager::clearAllErrors()
{
    for (auto &entry : states_) {
        // Initial states have a null entry in states_. The entries of transitions_ are set from
        // newly created objects, so the loop below needs no such test.
        if (entry.second)
            entry.second->setError(false);
    }
    for (auto &entry : transitions_)
        entry.second->setError(false);
}
