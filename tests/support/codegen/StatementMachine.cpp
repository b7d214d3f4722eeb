/*
 * Builds a state machine that runs statements drawn from a random grammar, one place at a time,
 * and writes the code around them. The constructor declares the data model, lets addChain, addUnit
 * and their helpers lay out states and transitions while recording each place, and then calls
 * write to fill in the code. The layout is fixed from then on: write only replaces action and
 * guard texts through the pointers kept in places_, so it can be called again with other
 * statements left out. State ids and transition ids come from two counters shared by all levels.
 */
#include "StatementMachine.h"

#include "Common/DataModel.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"

#include <QRegularExpression>

namespace OrvTest {

namespace {

const int Int32 = 2;
// addUnit nests only while depth is below this, so the leave variables in use are leave1 and
// leave2. A greater depth needs another variable in addDataModel.
const int MaxDepth = 2;

// Every output and variable that a statement may change, set from the
// inputs (small values, none equal to another on every step), and the
// copies cleared.
const char *const Settings = "Out(y) = In(a);\n"
                             "Out(z) = In(b);\n"
                             "Out(v)(0) = In(g)(0);\n"
                             "Out(v)(1) = In(g)(1);\n"
                             "Out(v)(2) = In(a) - In(b);\n"
                             "Var(k) = In(b) + In(g)(2);\n"
                             "Var(m)(0) = In(g)(1);\n"
                             "Var(m)(1) = In(a) + 1;\n"
                             "Var(m)(2) = In(g)(0) - In(b);\n"
                             "counter = In(g)(2);\n"
                             "table[0] = In(a) - 1;\n"
                             "table[1] = In(b);\n"
                             "table[2] = In(g)(1);\n"
                             "Out(path) = 0;\n"
                             "Var(ticks) = 1;\n"
                             "Out(n) = 0;\n"
                             "Out(tb)(0) = 0;\n"
                             "Out(tb)(1) = 0;\n"
                             "Out(tb)(2) = 0;\n"
                             "Out(ck) = 0;\n"
                             "Out(cm)(0) = 0;\n"
                             "Out(cm)(1) = 0;\n"
                             "Out(cm)(2) = 0;\n";

const char *const Copies = "Out(n) = counter;\n"
                           "Out(tb)(0) = table[0];\n"
                           "Out(tb)(1) = table[1];\n"
                           "Out(tb)(2) = table[2];\n"
                           "Out(ck) = Var(k);\n"
                           "Out(cm)(0) = Var(m)(0);\n"
                           "Out(cm)(1) = Var(m)(1);\n"
                           "Out(cm)(2) = Var(m)(2);";

std::string settings(int index)
{
    return Settings + std::string("Out(place) = ") + std::to_string(index) + ";";
}

// Used both as the target of an assignment and in a guard: depth 1 gives "Var(leave1)".
std::string leaveVariable(int depth)
{
    return "Var(leave" + std::to_string(depth) + ")";
}

} // namespace

std::string StatementPlace::where() const
{
    std::string owner_ = owner;
    // Only the first letter changes, so a state's name keeps its case. The owner must not be
    // empty, which addPlace ensures.
    owner_[0] = static_cast<char>(std::tolower(owner_[0]));
    return kind + " of " + owner_;
}

StatementMachine::StatementMachine(RandomStatements &grammar, bool flat, int places, const QString &namesHeader,
                                   const QString &namesSource)
    : grammar_(grammar),
      builder_(std::string(), flat ? "Flat" : "Nested"),
      flat_(flat)
{
    addDataModel(namesHeader, namesSource);
    // Here places counts units, not statements. Each unit holds at least one statement and a super
    // state can hold several, so places_ may end up longer than asked.
    addChain(-1, 0, places, 0);
    write({});
}

void StatementMachine::addDataModel(const QString &namesHeader, const QString &namesSource)
{
    DataModel &model = *top()->dataModel();
    // Order and sizes must match inputs(): a, b, the three of g and go make the six values of a
    // step.
    model.inputs_.add(1, Int32, "a");
    model.inputs_.add(1, Int32, "b");
    model.inputs_.add(3, Int32, "g");
    model.inputs_.add(1, Int32, "go");
    // "place" first: a trace line names its step's place in its first value.
    for (const char *name : {"place", "path", "y", "z"})
        model.outputs_.add(1, Int32, name);
    model.outputs_.add(3, Int32, "v");
    model.outputs_.add(1, Int32, "n");
    model.outputs_.add(3, Int32, "tb");
    model.outputs_.add(1, Int32, "ck");
    model.outputs_.add(3, Int32, "cm");
    model.localVariables_.add(1, Int32, "k");
    model.localVariables_.add(3, Int32, "m");
    // One leave variable for each level of super states, so that an inner one does not disturb the
    // outer one's.
    for (const char *name : {"ticks", "leave1", "leave2"})
        model.localVariables_.add(1, Int32, name);

    ExternalFiles &files = *top()->externalFiles();
    files.headerFiles.push_back({namesHeader, namesHeader, true, true});
    files.sourceFiles.push_back({namesSource, namesSource, true, false});
}

int StatementMachine::addEmpty(int parentId)
{
    const int id = nextId_++;
    builder_.addState(parentId, id, StateData::Regular);
    return id;
}

TransitionData *StatementMachine::link(int parentId, int from, int to, int priority, const std::string &guard,
                                       const std::string &action)
{
    return builder_.addTransition(parentId, nextTransition_++, from, to, priority, guard, action);
}

// The top level goes round; a super state's level ends in a state that
// tells its super state to leave.
void StatementMachine::addChain(int parentId, int depth, int units, int leave)
{
    // With one unit that holds an entry action, the flat chain is state 1 (initial), 2 (first), 3
    // (the place) and 4 (empty), joined by transitions 1 to 2, 2 to 3, 3 to 4 and 4 back to 2.
    const int initial = nextId_++;
    builder_.addState(parentId, initial, StateData::Initial);
    const int first = addEmpty(parentId);
    link(parentId, initial, first);
    int last = first;
    for (int k = 0; k < units; ++k)
        last = addUnit(parentId, depth, last);
    if (leave == 0) {
        // Back to the first empty state, not to the initial one, which only starts the level.
        link(parentId, last, first);
        return;
    }
    const int done = addEmpty(parentId);
    // No transition goes out of this state: the level rests here until the super state's own
    // transition sees the variable at 1.
    builder_.state(done)->setEntryAction(leaveVariable(leave) + " = 1;");
    link(parentId, last, done);
}

int StatementMachine::addUnit(int parentId, int depth, int from)
{
    // chance is asked only where a super state is possible, so a flat machine draws nothing from
    // the grammar here.
    if (!flat_ && depth < MaxDepth && grammar_.chance(20))
        return addSuperUnit(parentId, depth, from);
    return addPlaceUnit(parentId, from);
}

// Draws the statement and records where it goes; write puts it into the machine later. The
// returned reference holds only until the next call, as the vector may move its elements.
StatementPlace &StatementMachine::addPlace(StatementPlace::Slot slot, StateData *state, TransitionData *transition)
{
    // In the order of StatementPlace::Slot, which indexes it.
    static const char *const kinds[] = {"entry action", "exit action", "while action", "action", "guard"};
    StatementPlace place;
    place.index = static_cast<int>(places_.size()) + 1;
    place.slot = slot;
    place.statement = slot == StatementPlace::Guard ? grammar_.guard() : grammar_.action();
    place.state = state;
    place.transition = transition;
    // A guard's place has both a state and a transition; the transition is then the owner.
    place.owner = transition ? "Transition " + std::to_string(transition->id().rawValue()) : "State " + state->name();
    place.kind = kinds[slot];
    places_.push_back(place);
    return places_.back();
}

int StatementMachine::addPlaceUnit(int parentId, int from)
{
    const int id = nextId_++;
    builder_.addState(parentId, id, StateData::Regular);
    StateData *state = builder_.state(id);
    const int next = addEmpty(parentId);
    switch (grammar_.pick(StatementPlace::Entry, StatementPlace::Guard)) {
    case StatementPlace::Entry:
        link(parentId, from, id);
        link(parentId, id, next);
        addPlace(StatementPlace::Entry, state, nullptr);
        break;
    case StatementPlace::Exit:
        link(parentId, from, id);
        link(parentId, id, next);
        addPlace(StatementPlace::Exit, state, nullptr);
        break;
    case StatementPlace::While:
        // The while action's settings put ticks to 1, so the guard below passes only after that
        // action has run. Without this reset, ticks would still be 1 from an earlier place and the
        // state could be left too early.
        link(parentId, from, id, 1, std::string(), "Var(ticks) = 0;");
        link(parentId, id, next, 1, "Var(ticks) == 1 && In(go) != 0");
        addPlace(StatementPlace::While, state, nullptr);
        break;
    case StatementPlace::Action:
        link(parentId, from, id);
        addPlace(StatementPlace::Action, nullptr, link(parentId, id, next));
        break;
    default: {
        // The index that addPlace gives below, needed already for the entering transition. No
        // other place may be added in between.
        const int index = static_cast<int>(places_.size()) + 1;
        link(parentId, from, id, 1, std::string(), settings(index));
        // The guard stays empty here until write sets it. The second transition has none, so the
        // state is left whether the guard holds or not, and path tells which way was taken.
        TransitionData *guarded = link(parentId, id, next, 1, std::string(), "Out(path) = 1;");
        link(parentId, id, next, 2, std::string(), "Out(path) = 2;");
        addPlace(StatementPlace::Guard, state, guarded);
        break;
    }
    }
    return next;
}

// The super state's own entry, exit or while action may hold a statement;
// with a while action its level holds none, as that runs in every step of
// the level.
int StatementMachine::addSuperUnit(int parentId, int depth, int from)
{
    const int id = nextId_++;
    // A super state at depth 0 uses leave1, one inside it at depth 1 uses leave2.
    const int leave = depth + 1;
    // Action stands here for a super state without a statement of its own.
    const int slot = grammar_.pick(StatementPlace::Entry, StatementPlace::Action);
    SuperStateData *super = builder_.addOrState(parentId, id);
    const int next = addEmpty(parentId);
    // The top level goes round, so the variable may still be 1 from the last visit. Without
    // clearing it, the super state could be left before its level has run.
    link(parentId, from, id, 1, std::string(), leaveVariable(leave) + " = 0;");
    link(parentId, id, next, 1, leaveVariable(leave) + " == 1");
    if (slot != StatementPlace::Action)
        addPlace(static_cast<StatementPlace::Slot>(slot), super, nullptr);
    if (slot != StatementPlace::While) {
        addChain(id, depth + 1, grammar_.pick(1, 3), leave);
        return next;
    }
    const int initial = nextId_++;
    builder_.addState(id, initial, StateData::Initial);
    const int waiting = addEmpty(id);
    const int done = addEmpty(id);
    builder_.state(done)->setEntryAction(leaveVariable(leave) + " = 1;");
    link(id, initial, waiting);
    // The level waits while go is 0, and the super state's while action repeats meanwhile.
    link(id, waiting, done, 1, "In(go) != 0");
    return next;
}

// Each call writes every place anew from its stored statement, so calls do not add up: write({2})
// leaves out the second statement, and write({}) brings it back.
void StatementMachine::write(const std::set<int> &cleared)
{
    for (const StatementPlace &place : places_) {
        const std::string statement = cleared.count(place.index) ? std::string() : place.statement.text;
        const std::string code = settings(place.index) + "\n" + statement + "\n" + Copies;
        switch (place.slot) {
        case StatementPlace::Entry: place.state->setEntryAction(code); break;
        case StatementPlace::Exit: place.state->setExitAction(code); break;
        case StatementPlace::While: place.state->setWhileAction(code); break;
        case StatementPlace::Action: place.transition->setAction(code); break;
        // A guard takes the bare statement, without settings or copies; addPlaceUnit has put its
        // settings on the transition that enters the state.
        case StatementPlace::Guard: place.transition->setGuard(statement); break;
        }
    }
}

// With three places, allBut(2) gives 1 and 3.
std::set<int> StatementMachine::allBut(int index) const
{
    std::set<int> others;
    for (const StatementPlace &place : places_)
        others.insert(place.index);
    others.erase(index);
    return others;
}

const StatementPlace *StatementMachine::namedBy(const std::string &warning) const
{
    for (const StatementPlace &place : places_) {
        // The colon after the owner keeps "State Q3" from matching a warning about "State Q31".
        // That owner has 8 characters, so the kind is compared from position 10, which surely
        // exists once the first comparison has matched.
        if (warning.compare(0, place.owner.size() + 2, place.owner + ": ") == 0 &&
            warning.compare(place.owner.size() + 2, place.kind.size() + 2, place.kind + " \"") == 0)
            return &place;
    }
    return nullptr;
}

std::vector<double> StatementMachine::inputs(RandomStatements &grammar)
{
    // The braces evaluate from left to right, so the same state of the grammar gives the same
    // values in the same order.
    return {double(grammar.pick(-5, 5)), double(grammar.pick(-5, 5)), double(grammar.pick(-5, 5)),
            double(grammar.pick(-5, 5)), double(grammar.pick(-5, 5)), double(grammar.chance(50))};
}

} // namespace OrvTest
