#ifndef ORV_COMMON_DATASTRUCTURES_TRANSITIONDATA_H
#define ORV_COMMON_DATASTRUCTURES_TRANSITIONDATA_H

#include "Common/Common.h"
#include "Common/DataStructures/TransitionHmi.h"

#include <string>

class StateData;
class StateMachineData;

// One transition. Its ends are set through the level that holds it, which
// keeps the states' transition sets in step.
class TransitionData
{
public:
    // Texts and priority empty, no ends; font from the editor preferences.
    TransitionData();

    const TransitionId &id() const { return id_; }
    void setId(const TransitionId &id) { id_ = id; }
    const std::string &events() const { return events_; }
    void setEvents(const std::string &events) { events_ = events; }
    const std::string &guard() const { return guard_; }
    void setGuard(const std::string &guard) { guard_ = guard; }
    const std::string &action() const { return action_; }
    void setAction(const std::string &action) { action_ = action; }
    const TransitionPriority &priority() const { return priority_; }
    void setPriority(const TransitionPriority &priority) { priority_ = priority; }

    const TransitionHmi &hmi() const { return hmi_; }
    TransitionHmi &hmi() { return hmi_; }

    // The ends (not owned); null when free.
    StateData *source() const { return source_; }
    StateData *destination() const { return destination_; }
    // True when there was an end to clear.
    bool clearSource();
    bool clearDestination();

    // The level that holds the transition; null outside a level.
    StateMachineData *stateMachine() const { return stateMachine_; }

private:
    friend class StateMachineData; // connects the ends and adopts the transition

    TransitionId id_;
    std::string events_;
    std::string guard_;
    std::string action_;
    TransitionPriority priority_;
    StateData *source_ = nullptr;
    StateData *destination_ = nullptr;
    TransitionHmi hmi_;
    StateMachineData *stateMachine_ = nullptr;
};

#endif
