#ifndef ORV_COMMON_DATASTRUCTURES_MODELCHECK_H
#define ORV_COMMON_DATASTRUCTURES_MODELCHECK_H

#include <vector>

class OrvErrorList;
class StateData;
class StateMachineData;
class TopStateData;

// The examination of a machine before code is generated from it. Every rule
// runs and every problem is recorded; nothing but the error lists changes.
namespace ModelCheck {

// The rules of one level: its initial state (inside OR super states only) and
// the transitions without source or destination. Clears the level's error
// list first; true when it stays empty. The level must have an owner.
bool checkLevel(StateMachineData &level);

// Whether generated code names the state after its name, which must then be
// a unique C identifier. Initial states and junctions are never named there
// (the editor draws junctions without a name). History states are named only
// by the flat target generator, which gives each state of a flat machine a
// case, history states too (they can only lie on its top level there).
bool isNamedInCode(const StateData &state, bool flatMachine);

// The states of the machine that generated code names, in tree order: each
// level's own states in id order, then the subtrees of its super states.
std::vector<const StateData *> statesNamedInCode(TopStateData &top);

// The name rules: every state that generated code names has a C identifier
// for a name, unique across the tree (the first in tree order keeps it).
// Adds one record per finding to errors; true when none was found.
bool checkStateNames(TopStateData &top, OrvErrorList &errors);

// Checks the data model, the external files, every level and the name
// rules. Gathers every record into the top state's list (cleared first),
// leaving the other lists empty; true when nothing was found.
bool checkMachine(TopStateData &top);

} // namespace ModelCheck

#endif
