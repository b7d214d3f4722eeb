#ifndef ORV_TESTS_STATEMENTMACHINE_H
#define ORV_TESTS_STATEMENTMACHINE_H

#include "MachineBuilder.h"
#include "RandomStatements.h"

#include <QString>

#include <set>
#include <string>
#include <vector>

class StateData;
class TransitionData;

namespace OrvTest {

// Where a machine holds one statement of the grammar.
struct StatementPlace
{
    enum Slot { Entry, Exit, While, Action, Guard };

    int index = 0; // from 1; the value of output "place" while it runs
    Slot slot = Entry;
    RandomStatement statement;
    StateData *state = nullptr;           // Entry, Exit, While; Guard: the guard's source
    TransitionData *transition = nullptr; // Action, Guard
    std::string owner;                    // as target code warnings name it: "State Q3", "Transition 7"
    std::string kind;                     // "entry action", ..., "guard"

    // "entry action of state Q3"
    std::string where() const;
};

// A machine that runs one statement per step (states are named S<id>, as
// MachineTraces reads them from target C): chains of states, each state
// or transition between two empty states holding one statement, inside OR
// super states (hierarchical machines, two levels) whose own entry, exit or
// while action may hold one too. Every action that holds a statement first
// sets every output and variable from the inputs and "place" to its index,
// and after the statement copies the local variables and the user's own
// names into outputs, so that each step shows what its statement did and no
// difference carries over into the next statement. A guard's state is
// entered by a transition that does the same setting; its guarded
// transition sets "path" to 1, the one below it to 2. Input "go" lets a
// state with a while action go on after it has run once.
class StatementMachine
{
public:
    // places: about that many statements, drawn from grammar.
    StatementMachine(RandomStatements &grammar, bool flat, int places, const QString &namesHeader,
                     const QString &namesSource);

    TopStateData *top() const { return builder_.top(); }
    const std::vector<StatementPlace> &places() const { return places_; }
    // Every place's index but index: the statements to leave out for that
    // one alone.
    std::set<int> allBut(int index) const;
    // The place that warning names, or null.
    const StatementPlace *namedBy(const std::string &warning) const;

    // Writes every place's code, leaving out the statements of cleared
    // (indices), which then keep only their settings and copies.
    void write(const std::set<int> &cleared);

    // The values of one step's inputs: a, b, g[3], go.
    static std::vector<double> inputs(RandomStatements &grammar);

private:
    void addDataModel(const QString &namesHeader, const QString &namesSource);
    // Each adds its unit after state from and returns the empty state that
    // ends it.
    int addUnit(int parentId, int depth, int from);
    int addPlaceUnit(int parentId, int from);
    int addSuperUnit(int parentId, int depth, int from);
    void addChain(int parentId, int depth, int units, int leave);
    StatementPlace &addPlace(StatementPlace::Slot slot, StateData *state, TransitionData *transition);
    int addEmpty(int parentId);
    TransitionData *link(int parentId, int from, int to, int priority = 1, const std::string &guard = std::string(),
                         const std::string &action = std::string());

    RandomStatements &grammar_;
    MachineBuilder builder_;
    bool flat_;
    int nextId_ = 1;
    int nextTransition_ = 1;
    std::vector<StatementPlace> places_;
};

} // namespace OrvTest

#endif
