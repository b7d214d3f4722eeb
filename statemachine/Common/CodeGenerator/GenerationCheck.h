#ifndef ORV_CODEGENERATOR_GENERATIONCHECK_H
#define ORV_CODEGENERATOR_GENERATIONCHECK_H

#include <string>
#include <vector>

class AttributeList;
class OrvErrorList;
class StateData;
class StateMachineData;
class TopStateData;

// What every generator checks of a machine before it writes anything: the
// model check's rules that generated code relies on (the state names and the
// data model's own check, which refuses a name given twice in one list and an
// entry of fewer than one element, which the generators would size apart),
// names that reach generated C and C++ and file names, the width of the event
// words, and the constructs for which generated code would not compile or
// would silently drop behaviour. The target generators run nothing else.
class GenerationCheck
{
public:
    // Events are passed as bits of one 32-bit word.
    static const int MaxEvents = 32;

    explicit GenerationCheck(TopStateData *machine);

    // Runs the name check, the data model check, the event limit and the
    // structure check in this order, adding one located error per finding to
    // errors. True when none was found.
    bool run(OrvErrorList &errors) const;

    bool checkNames(OrvErrorList &errors) const;
    bool checkDataModel(OrvErrorList &errors) const;
    bool checkEventCounts(OrvErrorList &errors) const;
    bool checkStructure(OrvErrorList &errors) const;

    // A C identifier that is neither a C nor a C++ keyword.
    static bool isValidName(const std::string &name);

private:
    // Every state of every level, top level first, each level in id order.
    std::vector<const StateData *> allStates() const;
    void collectStates(const StateMachineData *level, std::vector<const StateData *> &states) const;

    void checkOutgoingTransitions(const StateData *state, OrvErrorList &errors) const;
    void checkRegions(const StateData *andState, OrvErrorList &errors) const;
    void checkTransitionEnds(const StateMachineData *level, OrvErrorList &errors) const;

    TopStateData *machine_;
};

#endif
