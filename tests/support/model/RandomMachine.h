#ifndef ORV_TESTS_RANDOMMACHINE_H
#define ORV_TESTS_RANDOMMACHINE_H

#include "MachineBuilder.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

class AttributeList;
class DataModel;

namespace OrvTest {

// Valid machines drawn from a seed, for comparing the generators with each
// other: nested OR and AND super states, junctions, priorities, guards and
// actions on inputs, outputs (scalars and arrays of every type) and local
// variables, super-state local variables; no events and no history states,
// which target code does not have. The same seed always gives the same
// machine. Every transition is one the target generators support: on one
// level, from an OR super state into its child, or from a state to its OR
// parent, through at most one junction. Actions keep every value small, so
// no arithmetic overflows; output "h" (UINT32) hashes the actions in the
// order they run.
class RandomMachine
{
public:
    // flat: top-level states only (the flat target generator's machines).
    RandomMachine(unsigned seed, bool flat);

    MachineBuilder &machine() { return *builder_; }
    TopStateData *top() const { return builder_->top(); }

    // Inputs for steps steps: per step one value per input element, inputs
    // in data-model order; integers for integer inputs.
    std::vector<std::vector<double>> inputs(int steps);

private:
    struct Entry
    {
        std::string access; // "In(a0)", "Out(q1)(2)", "Var(v0)", "w5_"
        bool real;
        bool isUnsigned;
    };

    void addDataModel();
    void addEntries(const std::string &word, const AttributeList &list, std::vector<Entry> &entries);
    // Fills the level inside parentId (-1: the top level); depth counts the
    // super states above it.
    void buildLevel(int parentId, bool parentIsAnd, int depth);
    void buildRegions(int andId, int depth);
    int addSuperState(int parentId, int depth);
    void addLevelTransitions(int parentId, bool parentIsOr, const std::vector<int> &states, int junction);
    void addTransition(int level, int source, int destination);
    void numberPriorities();
    void addActions(StateData *state);

    std::string guard();
    std::string action(const std::vector<Entry> &scratch = std::vector<Entry>());
    std::string statement(const Entry &target, const std::vector<Entry> &scratch);
    std::string integerTerm(const std::vector<Entry> &scratch);
    std::string constant(int low, int high);

    int pick(int low, int high);  // inclusive
    bool chance(int percent);

    std::mt19937 random_;
    bool flat_;
    std::unique_ptr<MachineBuilder> builder_;
    int nextStateId_ = 1;
    int nextTransitionId_ = 0;
    int nextHash_ = 1;
    std::vector<Entry> readable_;   // inputs, outputs and local variables
    std::vector<Entry> writable_;   // outputs and local variables
};

} // namespace OrvTest

#endif
