/*
 * Turns priorities into a fixed sequence by using them as keys of a std::map and copying the map
 * out in ascending order. Transitions first get a computed key, while regions use their priority
 * as it is.
 */
#include "Common/CodeGenerator/TransitionOrder.h"

#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TransitionData.h"

#include <map>

int transitionOrderKey(const TransitionData *transition)
{
    const StateData *source = transition->source();
    const StateData *destination = transition->destination();
    const int priority = transition->priority().value();
    // With three outgoing transitions of priorities 1, 2 and 3, where the first leads into a
    // child, its key becomes 1 + 3 = 4 and it is tried after 2 and 3.
    if (!source || !destination || destination->parent() != source)
        return priority;
    // With the source's priorities numbered from 0 (or 1), this puts every
    // transition into a child after all of the source's other transitions.
    return priority + static_cast<int>(source->outgoing().size());
}

std::vector<const TransitionData *> transitionsInOrder(const StateData *state)
{
    std::map<int, const TransitionData *> byKey;
    // Assignment replaces an earlier entry, so of two equal keys the transition later in
    // outgoing() stays.
    for (const TransitionData *transition : state->outgoing())
        byKey[transitionOrderKey(transition)] = transition;
    std::vector<const TransitionData *> ordered;
    ordered.reserve(byKey.size());
    for (const auto &entry : byKey)
        ordered.push_back(entry.second);
    return ordered;
}

std::vector<const StateData *> regionsInOrder(const SuperStateData *andState)
{
    // Stays empty for a super state without a machine, and so does the result.
    std::vector<const StateData *> children;
    if (andState->stateMachine())
        andState->stateMachine()->getStates(children);
    std::map<int, const StateData *> byPriority;
    for (const StateData *child : children) {
        const int type = child->type();
        if (type != StateData::Initial && type != StateData::History && type != StateData::Junction)
            byPriority[child->priority().value()] = child;
    }
    std::vector<const StateData *> regions;
    regions.reserve(byPriority.size());
    for (const auto &entry : byPriority)
        regions.push_back(entry.second);
    return regions;
}
