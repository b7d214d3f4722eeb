// Level navigation of the editing model: which level is shown and which
// level operations act on.

#include "editor/FsmManager.h"

#include "Common/Assert.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "GraphicObjects/GraphicSuperState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "editor/History.h"
#include "editor/NavigationCommands.h"

#include <QGraphicsScene>

#include <algorithm>
#include <vector>

// Lists the states of a level that have a graphic object. Initial states have none and are left
// out, so the result can be shorter than the level's own list.
std::vector<GraphicState *> FsmManager::graphicStates(const StateMachineData *level) const
{
    std::vector<const StateData *> states;
    level->getStates(states);
    std::vector<GraphicState *> result;
    for (const StateData *data : states) {
        if (GraphicState *state = getGraphicState(data->id().value()))
            result.push_back(state);
    }
    return result;
}

std::vector<GraphicTransition *> FsmManager::graphicTransitions(const StateMachineData *level) const
{
    std::vector<const TransitionData *> transitions;
    level->getTransitions(transitions);
    std::vector<GraphicTransition *> result;
    for (const TransitionData *data : transitions) {
        if (GraphicTransition *transition = getGraphicTransition(data->id().value()))
            result.push_back(transition);
    }
    return result;
}

// Changes the stack and the scene but records nothing in the history.
void FsmManager::openSuperState(int id)
{
    openSuperStates_.push(id);
    emit openSuperStates_.SI_EnableNavigationArrow(true);
    showLevel(id);
}

void FsmManager::closeSuperState()
{
    ORV_ASSERT(!openSuperStates_.isEmpty());
    openSuperStates_.pop();
    // The arrow stays enabled while at least one opened level is left on the stack.
    if (openSuperStates_.isEmpty())
        emit openSuperStates_.SI_EnableNavigationArrow(false);
    // The rectangle is computed again from the items shown next, from the
    // origin: the enclosing level may be smaller than the one left. (Qt
    // grows its own rectangle lazily and never shrinks it.)
    scene_->setSceneRect(QRectF());
    showLevel(shownLevelOwnerId());
    const QRectF items = scene_->itemsBoundingRect();
    // Anchored at the origin, so only the right and bottom edges count: items from -20 to 300 give
    // a width of 300. The clamp keeps items lying wholly at negative coordinates from giving a
    // negative size. A 0 by 0 result is a null rectangle, which makes Qt compute its own again.
    scene_->setSceneRect(0, 0, std::max(0.0, items.right()), std::max(0.0, items.bottom()));
}

void FsmManager::showLevel(int id)
{
    // Must come before actualStateMachine_ changes, because hideLevel finds the items to remove
    // through it.
    hideLevel();
    if (id == -1) {
        actualStateMachine_ = topStateMachine_;
    } else {
        const auto it = states_.find(id);
        ORV_ASSERT(it!=states_.end() && it->second!=0);
        // Unchecked cast: apart from -1, the id must be that of a super state.
        auto *superState = static_cast<GraphicSuperState *>(it->second);
        actualStateMachine_ = static_cast<SuperStateData *>(superState->stateData())->stateMachine();
        superState->addFrameToScene();
    }

    for (GraphicState *state : graphicStates(actualStateMachine_))
        state->addToScene();
    for (GraphicTransition *transition : graphicTransitions(actualStateMachine_))
        transition->addToScene();
}

// Takes the level down in the reverse order of showLevel: transitions, states, then the frame.
void FsmManager::hideLevel()
{
    for (GraphicTransition *transition : graphicTransitions(actualStateMachine_))
        transition->removeFromScene();
    for (GraphicState *state : graphicStates(actualStateMachine_))
        state->removeFromScene();
    const SuperStateData *owner = actualStateMachine_->owner();
    // The top level has no frame around it, so only a super state's level has one to remove.
    if (owner != topState_) {
        if (GraphicState *state = getGraphicState(owner->id().value()))
            static_cast<GraphicSuperState *>(state)->removeFrameFromScene();
    }
}

// Redirects the level that operations act on without touching the scene or the stack of open
// levels. Set it back to the shown level before the next showLevel, or hideLevel would remove the
// items of the wrong level and leave the shown ones in the scene.
void FsmManager::setActualSuperState(int id)
{
    if (id == -1) {
        actualStateMachine_ = topStateMachine_;
        return;
    }
    const auto it = states_.find(id);
    ORV_ASSERT(it!=states_.end() && it->second!=0);
    auto *superStateData = dynamic_cast<SuperStateData *>(it->second->stateData());
    ORV_ASSERT(superStateData != 0);
    actualStateMachine_ = superStateData->stateMachine();
}

bool FsmManager::closeShownSuperState()
{
    // At the top level there is nothing to close, and no history entry is made.
    if (openSuperStates_.isEmpty() || openSuperStates_.top() == -1)
        return false;
    auto *command = new CloseSuperStateCommand(this);
    // The id has to be read before closeSuperState pops it off the stack.
    command->setSuperStateId(openSuperStates_.top());
    // Pushed without being executed; the direct call below does the closing.
    history_->push(command);
    closeSuperState();
    return true;
}
