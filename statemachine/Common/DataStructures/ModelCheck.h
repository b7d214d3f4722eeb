#ifndef ORV_COMMON_DATASTRUCTURES_MODELCHECK_H
#define ORV_COMMON_DATASTRUCTURES_MODELCHECK_H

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
// (the editor draws junctions without a name), nor are history states, which
// the editor places only inside super states.
bool isNamedInCode(const StateData &state);

// Checks the data model, the external files and every level, that the
// names of the states that generated code names are C identifiers, and that
// those names are unique across the tree. Gathers every record into the top
// state's list (cleared first), leaving the other lists empty; true when
// nothing was found.
bool checkMachine(TopStateData &top);

} // namespace ModelCheck

#endif
