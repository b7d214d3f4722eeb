#ifndef ORV_EDITOR_PLACEMENTRULES_H
#define ORV_EDITOR_PLACEMENTRULES_H

// Where a new state may stand, as a pure function of the level it is added
// to. The rules keep the hierarchy well formed: one initial and one history
// state per level, history states only inside OR super states, no initial
// or junction state directly inside an AND super state.

// What the rules read of the level that receives the new state.
struct PlacementLevel
{
    bool hasInitialState = false;
    bool hasHistoryState = false;
    // The type of the super state whose content the level is; the top
    // level belongs to the top state, an OR super state.
    int ownerType = 2;
    // The level is the content of an opened super state, not the top level.
    bool insideSuperState = false;
};

// The warning that refuses a new state of stateType on the level, untranslated
// (translation context "FsmManager"); null when the state may be added.
const char *placementViolation(int stateType, const PlacementLevel &level);

#endif
