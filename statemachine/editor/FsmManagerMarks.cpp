// Marks and the simulation lock: feedback drawn on the canvas items, not part
// of the model and never undone.

#include "editor/FsmManager.h"

#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"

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
    for (auto &entry : states_) {
        if (entry.second)
            entry.second->setCurrent(false);
    }
}

void FsmManager::clearCurrentTransitions()
{
    for (auto &entry : transitions_)
        entry.second->setCurrent(false);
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
    for (auto &entry : states_) {
        if (entry.second)
            entry.second->disableSelection();
    }
    for (auto &entry : transitions_)
        entry.second->disableSelection();
}

void FsmManager::enableSelection()
{
    locked_ = false;
    for (auto &entry : states_) {
        if (entry.second)
            entry.second->enableSelection();
    }
    for (auto &entry : transitions_)
        entry.second->enableSelection();
    clearCurrentStates();
    clearCurrentTransitions();
}
