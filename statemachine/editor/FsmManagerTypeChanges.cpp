// The state preferences dialog's edits: values, type and region priority.

#include "editor/FsmManager.h"

#include "Common/Assert.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/EditorPreferences.h"
#include "GraphicObjects/GraphicAndSuperState.h"
#include "editor/History.h"
#include "editor/NavigationCommands.h"
#include "editor/RegionCommands.h"

#include <memory>
#include <vector>

namespace {

// Runs the step before storing it, because the steps of a type change depend on each other: the
// replacement needs the id that the removal frees.
void executeInto(CompositeCommand *composite, Command *command)
{
    command->execute();
    composite->addCommand(command);
}

// The new state of a type change: the edited values, the old priority, and
// for a super state an empty content of the default size.
AddStateCommand *replacement(FsmManager *manager, const StateData *values, int priority)
{
    const EditorPreferences *preferences = EditorPreferences::instance();
    auto *add = new AddStateCommand(manager);
    AddStateCommand::StateRecord &record = add->state();
    // The assignment overwrites the whole record, so the old priority and the super state size
    // have to be set after it.
    record = AddStateCommand::StateRecord(values);
    record.priority = priority;
    if (values->isSuperState()) {
        // With a minimum width of 50 the new content is 400 wide.
        record.superStateWidth = 8 * preferences->minStateWidth_;
        record.superStateHeight = 8 * preferences->minStateHeight_;
    }
    return add;
}

// Builds the command without running it; executeInto does that. The end is the point kind,
// TransitionItem_StartPoint for the source or TransitionItem_EndPoint for the target.
ConnectTransitionCommand *connection(FsmManager *manager, int transitionId, int end, int stateId)
{
    auto *connect = new ConnectTransitionCommand(manager);
    connect->connection() = {transitionId, end, stateId};
    return connect;
}

} // namespace

// Applies the edited values of one state and pushes a single undo step. With the same type it
// edits in place. With another type it removes the state and adds a new one under the same id,
// then reconnects the transitions. The state must have a graphic state, so an initial state does
// not qualify.
void FsmManager::changeStatePreferences(const StateData *values, GraphicAndSuperState *andState)
{
    auto outer = std::make_unique<CompositeCommand>(this);
    const int id = values->id().value();
    const auto it = states_.find(id);
    ORV_ASSERT(it!=states_.end() && it->second!=0);
    // Points at the state's live data, which a type change removes. The priority and the
    // transition ids are therefore copied before that happens.
    const StateData *old = it->second->stateData();
    const int oldPriority = old->priority().value();

    // executeRegionLayout runs the command, so the result is only stored. In a type change this
    // comes after the replacement, which still carries the old priority.
    const auto newRegionPriority = [&] {
        auto *priority = new ChangeConcurrentStatePriorityCommand(this);
        andState->changeRegionPriority(values, priority);
        outer->addCommand(executeRegionLayout(priority));
    };

    if (values->type() == old->type()) {
        // Inside an AND super state the edited values go to changeRegionPriority as a whole, so no
        // separate preferences command is made.
        if (andState) {
            newRegionPriority();
        } else {
            auto *preferences = new StatePreferencesCommand(this);
            preferences->setOldPreferences(old);
            preferences->setNewPreferences(values);
            executeInto(outer.get(), preferences);
        }
        history_->push(outer.release());
        return;
    }

    auto *typeCmd = new ChangeStateTypeCommand(this);
    if (old->isSuperState()) {
        // Nothing of the content is carried over: it goes first.
        const int level = getOpenSuperStateId();
        // The content can only be removed with its own level open, as in removeStates; the way
        // back is stored too, so that undo passes through the same levels.
        typeCmd->addCommand(switchActualSuperState(level, id));
        removeStates(typeCmd, true);
        removeTransitions(typeCmd, true);
        typeCmd->addCommand(switchActualSuperState(id, level));
    }
    // Taken before the removal, which detaches the transitions from the state. A transition from
    // the state to itself is in both lists, and each loop below reconnects one of its ends.
    const std::vector<int> incoming = ascendingTransitionIds(old->incoming());
    const std::vector<int> outgoing = ascendingTransitionIds(old->outgoing());
    auto *remove = new RemoveStateCommand(this);
    remove->setState(old);
    executeInto(typeCmd, remove); // the transitions stay, detached
    // createState refuses an id that is taken, so this can only follow the removal.
    executeInto(typeCmd, replacement(this, values, oldPriority));
    for (int transitionId : incoming)
        executeInto(typeCmd, connection(this, transitionId, TransitionItem_EndPoint, id));
    for (int transitionId : outgoing)
        executeInto(typeCmd, connection(this, transitionId, TransitionItem_StartPoint, id));
    outer->addCommand(typeCmd);
    if (andState)
        newRegionPriority();
    history_->push(outer.release());
}
