#include "Common/DataStructures/ModelCheck.h"

#include "Common/Assert.h"
#include "Common/CIdentifier.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/HsmHelper.h"
#include "Common/DataStructures/OrvErrorList.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The one message about the initial state of the level inside owner, or
// nothing when the initial state is sound.
std::string initialStateProblem(const StateMachineData &level, const SuperStateData *owner)
{
    std::vector<const StateData *> states;
    level.getStates(states);
    const StateData *initial = nullptr;
    int initialCount = 0;
    for (const StateData *state : states) {
        if (state->type() == StateData::Initial) {
            initial = state;
            ++initialCount;
        }
    }
    if (initialCount == 0)
        return "Missing initial state";
    if (initialCount > 1)
        return "More than one initial state is not allowed";

    const auto &outgoing = initial->outgoing();
    if (outgoing.empty())
        return "Initial state without destination";
    if (outgoing.size() > 1)
        return "Initial state with more than one destination";
    if ((*outgoing.begin())->destination() == owner)
        return "An OR super state cannot be a destination of its initial transition.";
    return std::string();
}

void addTransitionErrors(OrvErrorList &errors, const std::vector<int> &ids, const char *what)
{
    for (int id : ids) {
        errors.add(OrvError("The transition " + std::to_string(id) + " has no " + what + " state",
                            OrvError::Transition, -1, id));
    }
}

// Checks the level and moves its records to the end of errors.
void checkLevelInto(StateMachineData &level, OrvErrorList &errors)
{
    if (!ModelCheck::checkLevel(level))
        errors.append(*level.errors());
}

// The name rules for state; names holds the names of the states before it
// in tree order.
void checkName(const StateData &state, std::set<std::string> &names, OrvErrorList &errors)
{
    if (!isCIdentifier(state.name()))
        errors.add(OrvError("Invalid name \"" + state.name() + "\"", OrvError::State, state.id().rawValue(), -1));
    if (!names.insert(state.name()).second) {
        errors.add(OrvError("The state name " + state.name() + " is duplicated", OrvError::State,
                            state.id().rawValue(), -1));
    }
}

} // namespace

bool ModelCheck::isNamedInCode(const StateData &state, bool flatMachine)
{
    const int type = state.type();
    if (type == StateData::History)
        return flatMachine;
    return type != StateData::Initial && type != StateData::Junction;
}

std::vector<const StateData *> ModelCheck::statesNamedInCode(TopStateData &top)
{
    HsmHelper tree(&top);
    const bool flat = tree.isFlat();
    // The tree order leaves history states out; a flat machine's tree is its
    // top level.
    std::vector<const StateData *> states;
    if (flat)
        top.stateMachine()->getStates(states);
    else
        states = tree.analysis()->states;
    states.erase(std::remove_if(states.begin(), states.end(),
                                [flat](const StateData *state) { return !isNamedInCode(*state, flat); }),
                 states.end());
    return states;
}

bool ModelCheck::checkStateNames(TopStateData &top, OrvErrorList &errors)
{
    OrvErrorList found;
    std::set<std::string> names;
    for (const StateData *state : statesNamedInCode(top))
        checkName(*state, names, found);
    const bool ok = !found.hasErrors();
    errors.append(found);
    return ok;
}

bool ModelCheck::checkLevel(StateMachineData &level)
{
    OrvErrorList &errors = *level.errors();
    errors.clear();
    const SuperStateData *owner = level.owner();
    ORV_ASSERT(owner);

    // The regions of an AND super state have no initial state of their own.
    if (owner->type() == StateData::SuperOr) {
        const std::string problem = initialStateProblem(level, owner);
        if (!problem.empty())
            errors.add(OrvError(problem, OrvError::State, owner->id().rawValue(), -1));
    }

    // Transitions come in ascending id order, so both lists are sorted.
    std::vector<const TransitionData *> transitions;
    level.getTransitions(transitions);
    std::vector<int> withoutSource;
    std::vector<int> withoutDestination;
    for (const TransitionData *transition : transitions) {
        if (!transition->source())
            withoutSource.push_back(transition->id().rawValue());
        if (!transition->destination())
            withoutDestination.push_back(transition->id().rawValue());
    }
    addTransitionErrors(errors, withoutSource, "source");
    addTransitionErrors(errors, withoutDestination, "destination");

    return !errors.hasErrors();
}

bool ModelCheck::checkMachine(TopStateData &top)
{
    OrvErrorList &errors = *top.errors();
    errors.clear();

    DataModel *dataModel = top.dataModel();
    if (!dataModel->check())
        errors.append(*dataModel->errors());
    ExternalFiles *externalFiles = top.externalFiles();
    if (!externalFiles->check())
        errors.append(*externalFiles->errors);
    checkLevelInto(*top.stateMachine(), errors);

    // Each super state's level right after its name, in tree order.
    std::set<std::string> names;
    for (const StateData *state : statesNamedInCode(top)) {
        checkName(*state, names, errors);
        if (state->isSuperState()) {
            // A super state is always a SuperStateData.
            const auto *superState = static_cast<const SuperStateData *>(state);
            checkLevelInto(*superState->stateMachine(), errors);
        }
    }
    return !errors.hasErrors();
}
