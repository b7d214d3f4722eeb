/*
 * Draws a complete state machine and matching input values from one random generator. The
 * constructor first creates the data model and the lists of readable and writable entries, because
 * guards and actions pick from them. It then builds the levels recursively, each with its states
 * before its transitions, and gives out priorities last. Everything random advances the same
 * random_, so adding, dropping or moving a single draw changes the rest of the machine for a given
 * seed.
 */
#include "RandomMachine.h"

#include "Common/DataModel.h"
#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace OrvTest {

namespace {

// The order matters: the integer types come first and Real last, so pick(Int8, UInt32) draws an
// integer type and pick(Int8, Real) any type.
enum Type { Int8, Int16, Int32, UInt8, UInt16, UInt32, Real };

bool isUnsigned(int type)
{
    return type == UInt8 || type == UInt16 || type == UInt32;
}

// Super states are only drawn at depths 0 to 2. An AND super state uses up two depths, one for
// itself and one for its regions, so one drawn at depth 2 has regions whose insides are at depth
// 4.
const int MaxDepth = 3;

} // namespace

RandomMachine::RandomMachine(unsigned seed, bool flat)
    : random_(seed), flat_(flat),
      builder_(std::make_unique<MachineBuilder>(std::string(), "R" + std::to_string(seed)))
{
    addDataModel();
    buildLevel(-1, false, 0);
    // Has to wait for the whole machine: a super state can be the source of transitions in its
    // parent's level and in its own.
    numberPriorities();
}

// Needs low <= high, so a pick of an index requires a list that is not empty.
int RandomMachine::pick(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random_);
}

bool RandomMachine::chance(int percent)
{
    // For 30 the draws 1 to 30 succeed and 31 to 100 fail; 0 never succeeds and 100 always does.
    return pick(1, 100) <= percent;
}

std::string RandomMachine::constant(int low, int high)
{
    return std::to_string(pick(low, high));
}

void RandomMachine::addDataModel()
{
    DataModel &model = *top()->dataModel();
    // The first input is an integer scalar, so every guard has one to test.
    model.inputs_.add(1, pick(Int8, UInt32), "a0");
    // The count includes a0, so there are two to four inputs. About three in ten of the added ones
    // are arrays of two or three elements.
    for (int k = 1, count = pick(2, 4); k < count; ++k)
        model.inputs_.add(chance(30) ? pick(2, 3) : 1, pick(Int8, Real), "a" + std::to_string(k));
    // The hash of the actions taken; never read, so it may grow freely.
    model.outputs_.add(1, UInt32, "h");
    for (int k = 1, count = pick(2, 4); k < count; ++k)
        model.outputs_.add(chance(30) ? pick(2, 3) : 1, pick(Int8, Real), "q" + std::to_string(k));
    // v0 and at least one further output always exist, so writable_ is never empty.
    model.localVariables_.add(1, pick(Int8, UInt32), "v0");
    if (chance(50))
        model.localVariables_.add(chance(30) ? 2 : 1, pick(Int8, Real), "v1");

    std::vector<Entry> inputs, outputs, locals;
    addEntries("In", model.inputs_, inputs);
    addEntries("Out", model.outputs_, outputs);
    addEntries("Var", model.localVariables_, locals);
    // Relies on h being the first output and a scalar, which makes it exactly one entry at the
    // front. Removing it keeps guards from reading the hash and statements from overwriting it.
    outputs.erase(outputs.begin()); // h
    readable_ = inputs;
    readable_.insert(readable_.end(), outputs.begin(), outputs.end());
    readable_.insert(readable_.end(), locals.begin(), locals.end());
    writable_ = outputs;
    writable_.insert(writable_.end(), locals.begin(), locals.end());
}

void RandomMachine::addEntries(const std::string &word, const AttributeList &list, std::vector<Entry> &entries)
{
    for (int k = 0; k < list.size(); ++k) {
        const AttributeData &data = list.at(k);
        const std::string access = word + "(" + data.alias + ")";
        const bool real = data.type == Real;
        if (data.multiplicity == 1) {
            entries.push_back({access, real, isUnsigned(data.type)});
            continue;
        }
        // Each array element becomes an entry of its own: a q1 of multiplicity 3 gives
        // "Out(q1)(0)" to "Out(q1)(2)".
        for (int i = 0; i < data.multiplicity; ++i)
            entries.push_back({access + "(" + std::to_string(i) + ")", real, isUnsigned(data.type)});
    }
}

void RandomMachine::buildLevel(int parentId, bool parentIsAnd, int depth)
{
    // The inside of an AND super state holds only regions: no initial state, no junction and no
    // plain states.
    if (parentIsAnd) {
        buildRegions(parentId, depth);
        return;
    }
    const int initial = nextStateId_++;
    builder_->addState(parentId, initial, StateData::Initial);
    std::vector<int> states;
    // At least one state is always made, which the picks from states below need.
    for (int k = 0, count = flat_ ? pick(2, 6) : pick(1, 4); k < count; ++k) {
        if (!flat_ && depth < MaxDepth && chance(35)) {
            states.push_back(addSuperState(parentId, depth));
        } else {
            states.push_back(nextStateId_++);
            addActions(builder_->addState(parentId, states.back(), StateData::Regular));
        }
    }
    // The junction stays out of states, so it is never the initial transition's destination nor
    // picked as an ordinary state. -1 means the level has none.
    int junction = -1;
    if (chance(35)) {
        junction = nextStateId_++;
        builder_->addState(parentId, junction, StateData::Junction);
    }

    addTransition(parentId, initial, states[pick(0, static_cast<int>(states.size()) - 1)]);
    // AND levels have returned above, so a parent id of 0 or more is an OR super state. The top
    // level passes false, as it has no parent state to leave to or enter from.
    addLevelTransitions(parentId, parentId >= 0, states, junction);
}

int RandomMachine::addSuperState(int parentId, int depth)
{
    // The id is taken before the inside is built, so a super state has a lower id than everything
    // within it.
    const int id = nextStateId_++;
    const bool isAnd = chance(30);
    SuperStateData *super = isAnd ? builder_->addAndState(parentId, id) : builder_->addOrState(parentId, id);
    addActions(super);
    buildLevel(id, isAnd, depth + 1);
    return id;
}

void RandomMachine::buildRegions(int andId, int depth)
{
    const int count = pick(2, 3);
    // Regions get the distinct priorities 0 to count - 1 in random order, so their priority order
    // need not match their id order.
    std::vector<int> priorities(count);
    std::iota(priorities.begin(), priorities.end(), 0);
    std::shuffle(priorities.begin(), priorities.end(), random_);
    for (int k = 0; k < count; ++k) {
        const int region = nextStateId_++;
        SuperStateData *super = builder_->addOrState(andId, region);
        super->setPriority(StatePriority(priorities[k]));
        addActions(super);
        buildLevel(region, false, depth + 1);
        // Leaving and entering a region again keeps its siblings as they are.
        if (chance(30))
            addTransition(andId, region, region);
    }
}

void RandomMachine::addLevelTransitions(int parentId, bool parentIsOr, const std::vector<int> &states,
                                        int junction)
{
    auto anyState = [&]() { return states[pick(0, static_cast<int>(states.size()) - 1)]; };
    // With a parent and an allowed junction, the parent is chosen in 15% of cases, the junction in
    // 30% of the remaining 85%, or 25.5%, and a state in the other 59.5%. The state can be the
    // source itself, which gives a self-transition.
    auto destination = [&](bool allowJunction) {
        if (parentIsOr && chance(15))
            return parentId;
        if (allowJunction && junction >= 0 && chance(30))
            return junction;
        return anyState();
    };
    for (int source : states) {
        for (int k = 0, count = pick(0, 2); k < count; ++k)
            addTransition(parentId, source, destination(true));
    }
    if (junction >= 0) {
        // A junction gets at least one way in and one way out. Its outgoing transitions pass
        // false, so they cannot return to it and no path goes through two junctions.
        addTransition(parentId, anyState(), junction);
        for (int k = 0, count = pick(1, 3); k < count; ++k)
            addTransition(parentId, junction, destination(false));
    }
    if (parentIsOr && chance(40))
        addTransition(parentId, parentId, anyState());
}

void RandomMachine::addTransition(int level, int source, int destination)
{
    const int id = nextTransitionId_++;
    // A transition from an initial state never gets a guard, so entering a level does not depend
    // on a condition.
    const bool fromInitial = builder_->state(source)->type() == StateData::Initial;
    TransitionData *transition = builder_->addTransition(level, id, source, destination);
    if (!fromInitial && chance(70))
        transition->setGuard(guard());
    if (chance(60))
        transition->setAction(action());
}

// Each state's transitions get the priorities 1..n in a random order, so
// that the keys of every state are distinct; initial transitions keep none.
void RandomMachine::numberPriorities()
{
    std::vector<StateData *> states;
    // A std::function, because the lambda has to call itself for the inside of each super state.
    // The top state is not collected; no transition starts from it.
    std::function<void(int)> collect = [&](int parentId) {
        std::vector<StateData *> level;
        builder_->level(parentId)->getStates(level);
        for (StateData *state : level) {
            states.push_back(state);
            if (asSuperState(state))
                collect(state->id().value());
        }
    };
    collect(-1);
    for (StateData *state : states) {
        if (state->type() == StateData::Initial)
            continue;
        std::vector<TransitionData *> outgoing(state->outgoing().begin(), state->outgoing().end());
        // Sorting by id makes the result independent of the order in which outgoing() lists the
        // transitions. Three of them may then get 2, 3, 1.
        std::sort(outgoing.begin(), outgoing.end(),
                  [](const TransitionData *a, const TransitionData *b) { return a->id() < b->id(); });
        std::vector<int> priorities(outgoing.size());
        std::iota(priorities.begin(), priorities.end(), 1);
        std::shuffle(priorities.begin(), priorities.end(), random_);
        for (std::size_t k = 0; k < outgoing.size(); ++k)
            outgoing[k]->setPriority(TransitionPriority(priorities[k]));
    }
}

void RandomMachine::addActions(StateData *state)
{
    std::vector<Entry> scratch;
    if (const SuperStateData *super = asSuperState(state)) {
        // A super state's own variable holds a value within one action only.
        if (chance(50)) {
            const std::string name = "w" + std::to_string(state->id().value()) + "_";
            super->localDataModel()->variables.add(1, pick(Int16, Int32), name);
            // The entry is passed only to this state's own actions and never joins readable_, so
            // no other state's text can name the variable.
            scratch.push_back({name, false, false});
        }
    }
    if (chance(60))
        state->setEntryAction(action(scratch));
    if (chance(50))
        state->setExitAction(action(scratch));
    if (chance(60))
        state->setWhileAction(action(scratch));
}

std::string RandomMachine::guard()
{
    std::string text;
    for (int k = 0, count = pick(1, 2); k < count; ++k) {
        if (k > 0)
            text += chance(50) ? " && " : " || ";
        const Entry &entry = readable_[pick(0, static_cast<int>(readable_.size()) - 1)];
        static const char *const comparisons[] = {"==", "!=", "<", ">", "<=", ">="};
        const std::string comparison = comparisons[pick(0, 5)];
        // Each form compares with constants near the values to expect. Real entries use halves
        // such as -1.5 or 2.5, which the quarter steps of real inputs can hit exactly. Integer
        // inputs are compared directly, unsigned ones never with a negative number. Outputs and
        // local variables can reach the hundreds, so their remainder is tested instead: 7 counts
        // as 1.
        if (entry.real)
            text += entry.access + " " + comparison + " " + constant(-4, 4) + ".5";
        else if (entry.access.compare(0, 3, "In(") == 0)
            text += entry.access + " " + comparison + " " + constant(entry.isUnsigned ? 0 : -1, 4);
        else
            text += "(" + entry.access + ") % 3 " + comparison + " " + constant(0, 2);
    }
    return text;
}

std::string RandomMachine::action(const std::vector<Entry> &scratch)
{
    std::string text;
    for (const Entry &variable : scratch) {
        // Every scratch variable is assigned before anything reads it. The empty list keeps its
        // first value from being drawn from a scratch variable that is not set yet.
        text += variable.access + " = " + integerTerm({}) + ";\n";
        text += "Out(h) = Out(h) * 31 + " + variable.access + ";\n";
    }
    for (int k = 0, count = pick(0, 3); k < count; ++k)
        text += statement(writable_[pick(0, static_cast<int>(writable_.size()) - 1)], scratch) + "\n";
    // An action that is still empty always gets this line, so the text returned is never empty.
    // The number is new for each such line, and the factor makes the order count: from 0, running
    // 1 then 2 gives 33, while 2 then 1 gives 63.
    if (text.empty() || chance(80))
        text += "Out(h) = Out(h) * 31 + " + std::to_string(nextHash_++) + ";\n";
    return text;
}

std::string RandomMachine::statement(const Entry &target, const std::vector<Entry> &scratch)
{
    if (target.real) {
        const Entry &term = readable_[pick(0, static_cast<int>(readable_.size()) - 1)];
        // The old value is halved first, so repeating the form with 0.25 approaches 0.5 instead of
        // growing.
        return target.access + " = " + target.access + " * 0.5 + " + (chance(50) ? term.access : "0.25") + ";";
    }
    static const char *const operators[] = {" + ", " - ", " * "};
    // The parentheses apply the remainder to the whole result: 999 * 999 = 998001 is stored as 1.
    return target.access + " = (" + integerTerm(scratch) + operators[pick(0, 2)] + integerTerm(scratch) + ") % 1000;";
}

// An integer operand below 1000 in magnitude: an integer entry other than
// h, a scratch variable or a small constant.
std::string RandomMachine::integerTerm(const std::vector<Entry> &scratch)
{
    // Pointers avoid copying the entries; they stay valid because readable_ and scratch do not
    // change during the call.
    std::vector<const Entry *> candidates;
    for (const Entry &entry : readable_) {
        if (!entry.real)
            candidates.push_back(&entry);
    }
    for (const Entry &entry : scratch)
        candidates.push_back(&entry);
    if (candidates.empty() || chance(25))
        return constant(0, 9);
    return candidates[pick(0, static_cast<int>(candidates.size()) - 1)]->access;
}

// Values continue from the generator's current position, so a second call returns different ones.
// A step is one flat row with arrays spread out: a scalar a0 and an a1 of three elements give four
// values.
std::vector<std::vector<double>> RandomMachine::inputs(int steps)
{
    const AttributeList &list = top()->dataModel()->inputs_;
    std::vector<std::vector<double>> all;
    for (int step = 0; step < steps; ++step) {
        std::vector<double> values;
        for (int k = 0; k < list.size(); ++k) {
            const AttributeData &data = list.at(k);
            for (int i = 0; i < data.multiplicity; ++i) {
                if (data.type == Real)
                    values.push_back(pick(-8, 8) * 0.25);
                else
                    values.push_back(isUnsigned(data.type) ? pick(0, 5) : pick(-3, 5));
            }
        }
        all.push_back(values);
    }
    return all;
}

} // namespace OrvTest
