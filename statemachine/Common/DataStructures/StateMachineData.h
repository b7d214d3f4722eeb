#ifndef ORV_COMMON_DATASTRUCTURES_STATEMACHINEDATA_H
#define ORV_COMMON_DATASTRUCTURES_STATEMACHINEDATA_H

#include "Common/Common.h"

#include <map>
#include <string>
#include <vector>

class OrvErrorList;
class StateData;
class SuperStateData;
class TransitionData;

// One level of the hierarchy: the states directly inside one super state and
// the transitions between them (which may also start or end at that super
// state). Owns its states and transitions. Every add, remove, connect and
// disconnect clears the error list first, reports what failed in it and
// returns true exactly when it stays empty.
class StateMachineData
{
public:
    StateMachineData();
    ~StateMachineData();
    StateMachineData(const StateMachineData &) = delete;
    StateMachineData &operator=(const StateMachineData &) = delete;

    // Deletes every state (super states with their levels) and transition.
    void clear();

    SuperStateData *owner() const { return owner_; }
    // Called by the super state that adopts the level.
    void setOwner(SuperStateData *owner) { owner_ = owner; }

    // Take ownership on success; a refused record stays with the caller.
    bool addState(StateData *state);
    bool addTransition(TransitionData *transition);
    // The transitions of a removed state stay, with that end cleared.
    bool removeState(const StateId &id);
    bool removeTransition(const TransitionId &id);

    // The state may also be the owner, named by its id.
    bool connectSource(const TransitionId &transitionId, const StateId &stateId);
    bool connectDestination(const TransitionId &transitionId, const StateId &stateId);
    bool disconnectSource(const TransitionId &transitionId, const StateId &stateId);
    bool disconnectDestination(const TransitionId &transitionId, const StateId &stateId);

    // Among the level's own records only; null when absent.
    StateData *findState(const StateId &id) const;
    TransitionData *findTransition(const TransitionId &id) const;

    // Clear the vector, then fill it in ascending id order.
    void getStates(std::vector<const StateData *> &states) const;
    void getStates(std::vector<StateData *> &states);
    void getTransitions(std::vector<const TransitionData *> &transitions) const;
    void getTransitions(std::vector<TransitionData *> &transitions);

    bool hasInitialState() const;
    bool hasHistoryState() const;
    // The transition exists and starts at an initial state.
    bool isInitialTransition(const TransitionId &id) const;

    OrvErrorList *errors() const { return errors_; }

    // The model check of this level (see ModelCheck::checkLevel).
    bool check();

private:
    // Which end of a transition an operation works on.
    enum End { Source, Destination };

    bool hasStateOfType(int type) const;
    // The owner when it carries the id, else the level's state with it.
    StateData *findEnd(const StateId &id) const;
    // Clears the errors and reports a missing transition or end state.
    bool lookUpEnds(const TransitionId &transitionId, const StateId &stateId, End end,
                    TransitionData *&transition, StateData *&state);
    bool connect(const TransitionId &transitionId, const StateId &stateId, End end);
    bool disconnect(const TransitionId &transitionId, const StateId &stateId, End end);
    void addGeneralError(const std::string &message);
    // Drops the transition from the transition sets of every state of the
    // level and of the owner.
    void unlinkTransition(TransitionData *transition);

    std::map<StateId, StateData *> states_;
    std::map<TransitionId, TransitionData *> transitions_;
    SuperStateData *owner_ = nullptr;
    OrvErrorList *errors_;
};

#endif
