// Removal of a selection: every step a command, executed as it is built, so
// that undoing the composite restores ids, content, ends, priorities and the
// layout of concurrent regions.

#include "editor/FsmManager.h"

#include "Common/Assert.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "GraphicObjects/GraphicAndSuperState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "editor/History.h"
#include "editor/NavigationCommands.h"
#include "editor/RegionCommands.h"

#include <memory>
#include <vector>

namespace {

// The command runs before it is stored, because the next step is built from the level as this one
// leaves it. The composite therefore holds its steps in the order in which they ran.
void executeInto(CompositeCommand *composite, Command *command)
{
    command->execute();
    composite->addCommand(command);
}

} // namespace

// Hands back a command that has already run and that nobody owns yet, so callers store it with
// addCommand and not with executeInto, which would run it twice.
SwitchActualSuperStateCommand *FsmManager::switchActualSuperState(int fromId, int toId)
{
    auto *command = new SwitchActualSuperStateCommand(this);
    command->setSuperStates(fromId, toId);
    command->execute();
    return command;
}

void FsmManager::removeStates(CompositeCommand *composite, bool all)
{
    // The ids first: each removal changes the level.
    std::vector<int> ids;
    for (GraphicState *state : graphicStates(actualStateMachine_)) {
        if (all || state->isSelected())
            ids.push_back(state->id());
    }
    const int levelOwnerId = getOpenSuperStateId();
    for (int id : ids) {
        GraphicState *state = getGraphicState(id);
        if (state->stateData()->isSuperState()) {
            // Opens the super state so that the two calls below work on its level, where
            // everything goes whether selected or not. The switch back reopens levelOwnerId before
            // the super state itself is removed.
            composite->addCommand(switchActualSuperState(levelOwnerId, id));
            removeStates(composite, true);
            removeTransitions(composite, true);
            composite->addCommand(switchActualSuperState(id, levelOwnerId));
        }
        // Must come before the removal, since releaseAllOutgoingPriorities asserts that the id is
        // still in states_. Null means that there was nothing to release.
        if (CompositeCommand *release = releaseAllOutgoingPriorities(id))
            executeInto(composite, release);
        // Read now, because the region is removed by this number after the state has gone.
        const int regionPriority = state->stateData()->priority().value();
        auto *remove = new RemoveStateCommand(this);
        remove->setState(state->stateData());
        executeInto(composite, remove);

        // With -1 there is no owning super state to look up, so no region layout follows.
        if (levelOwnerId == -1)
            continue;
        const auto owner = states_.find(levelOwnerId);
        ORV_ASSERT(owner!=states_.end() && owner->second!=0);
        // Regions exist only in an AND super state. removeRegion fills the layout command and
        // executeRegionLayout runs it, so it is only stored here.
        if (auto *andState = dynamic_cast<GraphicAndSuperState *>(owner->second)) {
            auto *layout = new RemoveConcurrentStateCommand(this);
            andState->removeRegion(regionPriority, layout);
            composite->addCommand(executeRegionLayout(layout));
        }
    }
}

void FsmManager::removeTransitions(CompositeCommand *composite, bool all)
{
    std::vector<int> ids;
    for (GraphicTransition *transition : graphicTransitions(actualStateMachine_)) {
        if (all || transition->isSelected())
            ids.push_back(transition->getId());
    }
    for (int id : ids) {
        GraphicTransition *transition = getGraphicTransition(id);
        // A transition without a source state holds no priority among outgoing ones, so there is
        // nothing to release.
        if (GraphicState *source = transition->getSourceState()) {
            auto release = std::make_unique<CompositeCommand>(this);
            source->releaseOutgoingPriority(id, release.get());
            executeInto(composite, release.release());
        }
        auto *remove = new RemoveTransitionCommand(this);
        remove->setTransition(transition->getTransitionData());
        executeInto(composite, remove);
    }
}

void FsmManager::deleteSelection()
{
    auto composite = std::make_unique<CompositeCommand>(this);
    removeStates(composite.get(), false);
    removeTransitions(composite.get(), false);
    // With nothing selected the composite stays empty and is freed here. Pushing it would delete
    // the commands that can still be redone.
    if (!composite->isEmpty())
        history_->push(composite.release());
}
