// Marks and the simulation lock: feedback drawn on the canvas items, not part
// of the model and never undone.

#include "editor/FsmManager.h"

#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"

namespace {

// Runs action on every graphic object of a map, on every level; initial
// states have none.
template <typename Map, typename Action>
void forEachObject(const Map &objects, Action action)
{
    for (const auto &entry : objects) {
        if (entry.second)
            action(entry.second);
    }
}

} // namespace

void FsmManager::setCurrentState(int id, bool current)
{
    // Initial states have no graphic object: they are never marked.
    if (GraphicState *state = getGraphicState(id))
        state->setCurrent(current);
}

void FsmManager::setCurrentTransition(int id, bool current)
{
    if (GraphicTransition *transition = getGraphicTransition(id))
        transition->setCurrent(current);
}

void FsmManager::clearCurrentStates()
{
    forEachObject(states_, [](GraphicState *state) { state->setCurrent(false); });
}

void FsmManager::clearCurrentTransitions()
{
    forEachObject(transitions_, [](GraphicTransition *transition) { transition->setCurrent(false); });
}

void FsmManager::showCurrentStates(const int *ids, int count)
{
    clearCurrentStates();
    for (int i = 0; i < count; ++i)
        setCurrentState(ids[i], true);
}

void FsmManager::showCurrentTransitions(const int *ids, int count)
{
    clearCurrentTransitions();
    for (int i = 0; i < count; ++i)
        setCurrentTransition(ids[i], true);
}

void FsmManager::setStateError(int id, bool error)
{
    // The super states around a faulty state carry the mark too, so that it
    // shows on every level above it.
    GraphicState *state = getGraphicState(id);
    while (state) {
        state->setError(error);
        const SuperStateData *parent = state->stateData()->parent();
        if (!parent || parent == topState_)
            return;
        state = getGraphicState(parent->id().value());
    }
}

void FsmManager::setTransitionError(int id, bool error)
{
    GraphicTransition *transition = getGraphicTransition(id);
    if (!transition)
        return;
    transition->setError(error);
    if (const StateMachineData *level = transition->getTransitionData()->stateMachine()) {
        if (level->owner() != topState_)
            setStateError(level->owner()->id().value(), error);
    }
}

void FsmManager::disableSelection()
{
    clearCurrentStates();
    clearCurrentTransitions();
    locked_ = true;
    forEachObject(states_, [](GraphicState *state) { state->disableSelection(); });
    forEachObject(transitions_, [](GraphicTransition *transition) { transition->disableSelection(); });
}

void FsmManager::enableSelection()
{
    locked_ = false;
    forEachObject(states_, [](GraphicState *state) { state->enableSelection(); });
    forEachObject(transitions_, [](GraphicTransition *transition) { transition->enableSelection(); });
    clearCurrentStates();
    clearCurrentTransitions();
}
