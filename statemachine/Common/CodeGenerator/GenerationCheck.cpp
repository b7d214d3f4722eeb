/*
 * Decides whether a machine may be generated, collecting the reasons against it instead of
 * stopping at the first. run() calls the name, data model, event count and structure checks in
 * turn; none needs another's result. The name and structure checks gather their findings in a list
 * of their own, so that hasErrors() answers for that check alone, and then append it to the
 * caller's list. Both reach nested levels through allStates(), which flattens the state tree. The
 * object keeps nothing but the machine pointer, which must stay valid while it is used.
 */
#include "Common/CodeGenerator/GenerationCheck.h"

#include "Common/CIdentifier.h"

#include "Common/CodeGenerator/ModelText.h"
#include "Common/CodeGenerator/TransitionOrder.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/ModelCheck.h"
#include "Common/DataStructures/OrvErrorList.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"

#include <algorithm>
#include <set>

namespace {

// Data-model aliases are taken trimmed, as the generators take them.
std::string trimmed(const std::string &name)
{
    // Blanks go at both ends only: " a b " becomes "a b", which is then refused as a name.
    return toModelText(fromModelText(name).trimmed());
}

void addInvalidName(OrvErrorList &errors, const std::string &name)
{
    errors.add(OrvError("Invalid name \"" + name + "\""));
}

// Aliases of a data-model list; a blank alias is an unnamed entry. An alias
// that holds a reserved word is refused too, as by the model check: the
// translator would rewrite such accesses without end.
void checkAliases(const AttributeList &list, OrvErrorList &errors)
{
    for (int i = 0; i < list.size(); ++i) {
        const std::string alias = trimmed(list.at(i).alias);
        if (!alias.empty() && (!GenerationCheck::isValidName(alias) || !list.isNameAllowed(alias)))
            addInvalidName(errors, alias);
    }
}

bool isKind(const StateData *state, int type)
{
    // Null is of no kind, so a missing state gives false instead of a crash.
    return state && state->type() == type;
}

// A state in a message: its name in quotes, or its id when it has none (a
// junction drawn in the editor).
std::string shown(const StateData *state)
{
    // The id is left unquoted, so that it cannot be taken for a name.
    if (state->name().empty())
        return std::to_string(state->id().rawValue());
    return "\"" + state->name() + "\"";
}

} // namespace

GenerationCheck::GenerationCheck(TopStateData *machine) : machine_(machine)
{
}

bool GenerationCheck::run(OrvErrorList &errors) const
{
    // Each later check stands to the left of &&, so it runs even after a failure and the user gets
    // the findings of all four at once. Written as "ok && check", it would be skipped.
    bool ok = checkNames(errors);
    ok = checkDataModel(errors) && ok;
    ok = checkEventCounts(errors) && ok;
    return checkStructure(errors) && ok;
}

bool GenerationCheck::isValidName(const std::string &name)
{
    return isCIdentifier(name);
}

bool GenerationCheck::checkNames(OrvErrorList &errors) const
{
    // Machine and state names and super states' local variables are written
    // as they stand.
    OrvErrorList found;
    // Tested untrimmed, so a blank at either end makes the machine name invalid.
    const std::string &machineName = machine_->name();
    if (!isValidName(machineName))
        addInvalidName(found, machineName);

    ModelCheck::checkStateNames(*machine_, found);

    if (const DataModel *model = machine_->dataModel()) {
        checkAliases(model->inputs_, found);
        checkAliases(model->outputs_, found);
        checkAliases(model->localVariables_, found);
        checkAliases(model->inputEvents_, found);
        checkAliases(model->outputEvents_, found);
    }

    // A super state's local variables are always named: they have no
    // generated fallback name.
    for (const StateData *state : allStates()) {
        // Null for a state that is not a super state; a super state without a local data model is
        // passed over as well.
        const SuperStateData *super = asSuperState(state);
        if (!super || !super->localDataModel())
            continue;
        const AttributeList &variables = super->localDataModel()->variables;
        for (int i = 0; i < variables.size(); ++i) {
            // Taken untrimmed, unlike the data model's aliases: " x" passes there and fails here.
            const std::string &name = variables.at(i).alias;
            if (!isValidName(name))
                addInvalidName(found, name);
        }
    }

    const bool ok = !found.hasErrors();
    errors.append(found);
    return ok;
}

bool GenerationCheck::checkDataModel(OrvErrorList &errors) const
{
    // A machine without a data model passes. Otherwise the model's own error list is read only
    // after its check() has returned false.
    DataModel *model = machine_->dataModel();
    if (!model || model->check())
        return true;
    errors.append(*model->errors());
    return false;
}

bool GenerationCheck::checkEventCounts(OrvErrorList &errors) const
{
    const DataModel *model = machine_->dataModel();
    if (!model)
        return true;
    bool ok = true;
    auto check = [&](const AttributeList &events, const char *kind) {
        // Exactly 32 events still fit, one per bit. With 33 inputs the message reads "More than 32
        // input events: 33". Inputs and outputs are counted apart, and unnamed entries count too.
        if (events.size() > MaxEvents) {
            errors.add(OrvError("More than " + std::to_string(MaxEvents) + " " + kind + " events: " +
                                std::to_string(events.size())));
            ok = false;
        }
    };
    check(model->inputEvents_, "input");
    check(model->outputEvents_, "output");
    return ok;
}

bool GenerationCheck::checkStructure(OrvErrorList &errors) const
{
    OrvErrorList found;
    // The top level lies inside no state, so the loop below would not reach its transitions; the
    // loop does the same check for the level inside each super state.
    checkTransitionEnds(machine_->stateMachine(), found);
    for (const StateData *state : allStates()) {
        checkOutgoingTransitions(state, found);
        if (isKind(state, StateData::SuperAnd))
            checkRegions(state, found);
        if (const SuperStateData *super = asSuperState(state))
            checkTransitionEnds(super->stateMachine(), found);
    }
    const bool ok = !found.hasErrors();
    errors.append(found);
    return ok;
}

std::vector<const StateData *> GenerationCheck::allStates() const
{
    std::vector<const StateData *> states;
    collectStates(machine_->stateMachine(), states);
    return states;
}

void GenerationCheck::collectStates(const StateMachineData *level, std::vector<const StateData *> &states) const
{
    if (!level)
        return;
    std::vector<const StateData *> own;
    level->getStates(own);
    // A whole level is appended before any of its super states is entered. With A and B on top and
    // A1 inside A, the order is A, B, A1.
    states.insert(states.end(), own.begin(), own.end());
    for (const StateData *state : own) {
        if (const SuperStateData *super = asSuperState(state))
            collectStates(super->stateMachine(), states);
    }
}

// The generators test a state's transitions in the order of a key, its
// priority, shifted past all others for transitions into the state's own
// children, and keep one transition per key.
void GenerationCheck::checkOutgoingTransitions(const StateData *state, OrvErrorList &errors) const
{
    // A copy is sorted by id, which makes the order of the errors independent of the order in
    // which outgoing() holds the transitions and leaves the model's own container alone.
    std::vector<const TransitionData *> outgoing(state->outgoing().begin(), state->outgoing().end());
    std::sort(outgoing.begin(), outgoing.end(), [](const TransitionData *a, const TransitionData *b) {
        return a->id() < b->id();
    });

    const bool junction = isKind(state, StateData::Junction);
    if (junction && outgoing.empty()) {
        // A located error takes a state id and a transition id; -1 fills the one that does not
        // apply.
        errors.add(OrvError("Junction " + shown(state) + " has no outgoing transition", OrvError::State,
                            state->id().rawValue(), -1));
        return;
    }

    std::set<int> keys;
    std::set<int> reported;
    for (const TransitionData *transition : outgoing) {
        // Incomplete transitions are reported by the generators themselves.
        if (!transition->source() || !transition->destination())
            continue;
        // Keys are compared, not priorities: a transition into the state's own child and one
        // leading elsewhere may share a priority without a clash.
        const int key = transitionOrderKey(transition);
        // The first insert fails on a repeated key, the second lets one error through per key. Of
        // three transitions with the same key, the second is reported and the third stays silent.
        if (!keys.insert(key).second && reported.insert(key).second) {
            errors.add(OrvError("Two transitions of " + std::string(junction ? "junction " : "") + shown(state) +
                                    " have the same priority " +
                                    std::to_string(transition->priority().value()),
                                OrvError::State, state->id().rawValue(), -1));
        }
    }
}

// The regions of an AND super state are entered in priority order, one per
// priority.
void GenerationCheck::checkRegions(const StateData *andState, OrvErrorList &errors) const
{
    // Only for AND super states: the pointer is used without a null test, which holds because
    // checkStructure() tests the type before it calls.
    const SuperStateData *super = asSuperState(andState);
    if (!super->stateMachine())
        return;
    std::vector<const StateData *> children;
    super->stateMachine()->getStates(children);
    std::set<int> priorities;
    std::set<int> reported;
    for (const StateData *child : children) {
        // Initial and history states are not regions, so their priorities may equal a region's.
        if (isKind(child, StateData::Initial) || isKind(child, StateData::History))
            continue;
        const int priority = child->priority().value();
        if (!priorities.insert(priority).second && reported.insert(priority).second) {
            errors.add(OrvError("Two regions of \"" + andState->name() + "\" have the same priority " +
                                    std::to_string(priority),
                                OrvError::State, andState->id().rawValue(), -1));
        }
    }
}

void GenerationCheck::checkTransitionEnds(const StateMachineData *level, OrvErrorList &errors) const
{
    if (!level)
        return;
    std::vector<const TransitionData *> transitions;
    level->getTransitions(transitions);
    for (const TransitionData *transition : transitions) {
        const StateData *source = transition->source();
        const StateData *destination = transition->destination();
        if (!source || !destination)
            continue;
        const int id = transition->id().rawValue();
        const bool intoPseudoState = isKind(destination, StateData::Junction) || isKind(destination, StateData::History);
        // The branches give at most one error per transition, so their order picks the message. An
        // initial transition into a history state meets the first two conditions and is reported
        // as an initial one; a junction leading to a history state is reported for the history
        // state.
        if (isKind(source, StateData::Initial) && intoPseudoState) {
            errors.add(OrvError("An initial transition cannot end in a junction or history state",
                                OrvError::Transition, -1, id));
        } else if (isKind(destination, StateData::History)) {
            errors.add(OrvError("Transitions into the history state " + shown(destination) + " are not supported",
                                OrvError::Transition, -1, id));
        } else if (isKind(source, StateData::Junction) && isKind(destination, StateData::Junction)) {
            errors.add(OrvError("Junction " + shown(source) + " leads to another junction",
                                OrvError::Transition, -1, id));
        }
    }
}
