#ifndef ORV_CODEGENERATOR_TRANSITIONORDER_H
#define ORV_CODEGENERATOR_TRANSITIONORDER_H

#include <vector>

class StateData;
class SuperStateData;
class TransitionData;

// The order in which every generator tries the outgoing transitions of a
// state or a junction: lowest priority first; a transition from a state into
// one of its own children after all the state's other transitions.

// The key that orders transition among the outgoing transitions of its
// source. A transition without destination keeps its plain priority.
int transitionOrderKey(const TransitionData *transition);

// The outgoing transitions of state by ascending key, one per key: of two
// transitions with the same key only one is tried (the pre-generation check
// refuses such a machine).
std::vector<const TransitionData *> transitionsInOrder(const StateData *state);

// The regions of an AND super state (its inner states but initial, history
// and junction states) in the order they are entered: ascending priority, one
// per priority.
std::vector<const StateData *> regionsInOrder(const SuperStateData *andState);

#endif
