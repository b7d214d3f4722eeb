// Transition primitives of the editing model, run by the transition commands.

#include "editor/FsmManager.h"

#include "Common/Assert.h"
#include "Common/DataStructures/TransitionData.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "editor/Command.h"

#include <memory>

void FsmManager::moveTransitionItem(int transitionId, int kind, const QPointF &point)
{
    if (GraphicTransition *transition = getGraphicTransition(transitionId)) {
        transition->setItemPosition(kind, point);
        transition->saveItemPosition(kind);
    }
}

void FsmManager::setTransitionPreferences(const TransitionPreferences &preferences)
{
    GraphicTransition *transition = getGraphicTransition(preferences.id);
    if (!transition)
        return;
    TransitionData values;
    values.setEvents(preferences.events);
    values.setGuard(preferences.guard);
    values.setAction(preferences.action);
    values.setPriority(TransitionPriority(preferences.priority));
    values.hmi().fontFamily = preferences.fontFamily;
    values.hmi().fontSize = preferences.fontSize;
    values.hmi().visible = preferences.labelsVisible;
    transition->applyTransitionData(values);
}

CompositeCommand *FsmManager::releaseAllOutgoingPriorities(int id)
{
    const auto it = states_.find(id);
    ORV_ASSERT(states_.find(id)!=states_.end());
    auto composite = std::make_unique<CompositeCommand>(this);
    if (it->second)
        it->second->releaseAllOutgoingPriorities(composite.get());
    return composite->isEmpty() ? nullptr : composite.release();
}
