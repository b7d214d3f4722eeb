/*
 * Stores one level of a machine in two maps that own its states and transitions by id. A link is
 * kept twice: as an end pointer in the transition and as an entry in the state's incoming or
 * outgoing set. Records are added first and their ends connected afterwards; disconnect an end
 * before moving it to another state. Each of these edits clears the error list first and returns
 * false with a message on failure, so read the messages before the next edit.
 */
#include "Common/DataStructures/StateMachineData.h"

#include "Common/DataStructures/ModelCheck.h"
#include "Common/DataStructures/OrvErrorList.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TransitionData.h"

namespace {

template <typename Map, typename Record>
void collect(const Map &map, std::vector<Record *> &records)
{
    records.clear();
    records.reserve(map.size());
    // Map order becomes the order of the result, and ModelCheck relies on it for ascending
    // transition ids.
    for (const auto &entry : map)
        records.push_back(entry.second);
}

// The state's id as stored (the top state prints -1); the transition's id
// must be a real one.
std::string endMessage(const StateData *state, const char *relation, const TransitionId &transitionId)
{
    return "The state " + std::to_string(state->id().rawValue()) + relation + "the transition "
           + std::to_string(transitionId.value());
}

} // namespace

StateMachineData::StateMachineData()
    : errors_(new OrvErrorList)
{
}

StateMachineData::~StateMachineData()
{
    // clear reaches into owner_, so the owner's transition sets must still exist at this point.
    clear();
    delete errors_;
}

void StateMachineData::clear()
{
    for (auto &entry : transitions_) {
        // The owner outlives its level's records: it must not keep pointers
        // to transitions deleted here.
        if (owner_) {
            owner_->removeIncomingTransition(entry.second);
            owner_->removeOutgoingTransition(entry.second);
        }
        delete entry.second;
    }
    transitions_.clear();
    for (auto &entry : states_)
        delete entry.second;
    states_.clear();
}

void StateMachineData::addGeneralError(const std::string &message)
{
    errors_->add(OrvError(message));
}

bool StateMachineData::addState(StateData *state)
{
    errors_->clear();
    // On success the level owns the state and later deletes it; a rejected one stays with the
    // caller. The key is the id as it is now, so a later setId would not move the entry.
    if (!states_.emplace(state->id(), state).second) {
        addGeneralError("State already added");
        return false;
    }
    state->parent_ = owner_;
    return true;
}

bool StateMachineData::addTransition(TransitionData *transition)
{
    errors_->clear();
    if (!transitions_.emplace(transition->id(), transition).second) {
        addGeneralError("Transition already added");
        return false;
    }
    transition->stateMachine_ = this;
    return true;
}

bool StateMachineData::removeState(const StateId &id)
{
    errors_->clear();
    const auto found = states_.find(id);
    if (found == states_.end()) {
        addGeneralError("State not found");
        return false;
    }
    StateData *state = found->second;
    // Attached transitions survive without this end, and ModelCheck then reports them. This must
    // happen before the delete, while the address still identifies the state. Both ends are tested
    // because a self-transition has the same state at each.
    for (auto &entry : transitions_) {
        TransitionData *transition = entry.second;
        if (transition->source_ == state)
            transition->clearSource();
        if (transition->destination_ == state)
            transition->clearDestination();
    }
    delete state;
    // Erasing by iterator avoids reading id again, which may refer into the state just deleted, as
    // in removeState(state->id()).
    states_.erase(found);
    return true;
}

void StateMachineData::unlinkTransition(TransitionData *transition)
{
    // Visits every state instead of following the two end pointers, because connect sets a new end
    // without touching the set of the former one.
    for (auto &entry : states_) {
        entry.second->removeIncomingTransition(transition);
        entry.second->removeOutgoingTransition(transition);
    }
    if (owner_) {
        owner_->removeIncomingTransition(transition);
        owner_->removeOutgoingTransition(transition);
    }
}

bool StateMachineData::removeTransition(const TransitionId &id)
{
    errors_->clear();
    const auto found = transitions_.find(id);
    if (found == transitions_.end()) {
        addGeneralError("Transition not found");
        return false;
    }
    // The sets are keyed by address: an entry left behind would dangle, and a new transition
    // allocated at the same address would seem to be present already.
    unlinkTransition(found->second);
    delete found->second;
    transitions_.erase(found);
    return true;
}

StateData *StateMachineData::findEnd(const StateId &id) const
{
    // A transition may start or end at the enclosing super state, which is not in states_. If a
    // state inside had the same id, the owner would win.
    if (owner_ && owner_->id() == id)
        return owner_;
    return findState(id);
}

bool StateMachineData::lookUpEnds(const TransitionId &transitionId, const StateId &stateId, End end,
                                  TransitionData *&transition, StateData *&state)
{
    errors_->clear();
    transition = findTransition(transitionId);
    if (!transition)
        addGeneralError("Transition not found");
    // Looked up even when the transition is unknown, so one call can report both. After a false
    // result either output may be null.
    state = findEnd(stateId);
    if (!state)
        addGeneralError(end == Source ? "Source state not found" : "Destination state not found");
    return !errors_->hasErrors();
}

bool StateMachineData::connect(const TransitionId &transitionId, const StateId &stateId, End end)
{
    TransitionData *transition;
    StateData *state;
    if (!lookUpEnds(transitionId, stateId, end, transition, state))
        return false;
    // Connecting transition 7 to source state 3 twice returns true, then false with a message,
    // because the set already holds it; the source is state 3 both times.
    const bool added = end == Source ? state->addOutgoingTransition(transition)
                                     : state->addIncomingTransition(transition);
    // The end is set even when the state already had the transition.
    (end == Source ? transition->source_ : transition->destination_) = state;
    if (!added) {
        addGeneralError(endMessage(state, end == Source ? " in already a source of " : " in already a destination of ",
                                   transitionId));
    }
    return added;
}

bool StateMachineData::disconnect(const TransitionId &transitionId, const StateId &stateId, End end)
{
    TransitionData *transition;
    StateData *state;
    if (!lookUpEnds(transitionId, stateId, end, transition, state))
        return false;
    const auto reportNotAnEnd = [&] {
        addGeneralError(endMessage(state, end == Source ? " in not source of " : " in not destination of ",
                                   transitionId));
    };
    const bool hadEnd = end == Source ? transition->clearSource() : transition->clearDestination();
    if (!hadEnd)
        reportNotAnEnd();
    // Runs even when the transition had no such end, so that both halves of the link are removed.
    // If both were absent, the same message is recorded twice.
    const bool wasInSet = end == Source ? state->removeOutgoingTransition(transition)
                                        : state->removeIncomingTransition(transition);
    if (!wasInSet)
        reportNotAnEnd();
    return !errors_->hasErrors();
}

bool StateMachineData::connectSource(const TransitionId &transitionId, const StateId &stateId)
{
    return connect(transitionId, stateId, Source);
}

bool StateMachineData::connectDestination(const TransitionId &transitionId, const StateId &stateId)
{
    return connect(transitionId, stateId, Destination);
}

bool StateMachineData::disconnectSource(const TransitionId &transitionId, const StateId &stateId)
{
    return disconnect(transitionId, stateId, Source);
}

bool StateMachineData::disconnectDestination(const TransitionId &transitionId, const StateId &stateId)
{
    return disconnect(transitionId, stateId, Destination);
}

StateData *StateMachineData::findState(const StateId &id) const
{
    // Searches this level alone; states nested inside its super states are not found.
    const auto found = states_.find(id);
    return found == states_.end() ? nullptr : found->second;
}

TransitionData *StateMachineData::findTransition(const TransitionId &id) const
{
    const auto found = transitions_.find(id);
    return found == transitions_.end() ? nullptr : found->second;
}

void StateMachineData::getStates(std::vector<const StateData *> &states) const
{
    collect(states_, states);
}

void StateMachineData::getStates(std::vector<StateData *> &states)
{
    collect(states_, states);
}

void StateMachineData::getTransitions(std::vector<const TransitionData *> &transitions) const
{
    collect(transitions_, transitions);
}

void StateMachineData::getTransitions(std::vector<TransitionData *> &transitions)
{
    collect(transitions_, transitions);
}

bool StateMachineData::hasStateOfType(int type) const
{
    for (const auto &entry : states_) {
        if (entry.second->type() == type)
            return true;
    }
    return false;
}

bool StateMachineData::hasInitialState() const
{
    return hasStateOfType(StateData::Initial);
}

bool StateMachineData::hasHistoryState() const
{
    return hasStateOfType(StateData::History);
}

bool StateMachineData::isInitialTransition(const TransitionId &id) const
{
    const TransitionData *transition = findTransition(id);
    return transition && transition->source() && transition->source()->type() == StateData::Initial;
}

bool StateMachineData::check()
{
    // Covers this level without descending into nested ones, and needs owner_ to be set. The
    // findings replace the previous content of errors_.
    return ModelCheck::checkLevel(*this);
}
