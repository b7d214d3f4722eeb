/*
 * Picks by the kind of the new state which facts of the level count and returns the first rule
 * broken; kinds without a case are always accepted. The texts are only marked for translation
 * here, so translating them is left to the caller.
 */
#include "editor/PlacementRules.h"

#include "Common/DataStructures/StateData.h"

#include <QtGlobal>

const char *placementViolation(int stateType, const PlacementLevel &level)
{
    switch (stateType) {
    case StateData::History:
        if (level.hasHistoryState)
            return QT_TRANSLATE_NOOP("FsmManager", "History state already present");
        // The top level has an OR owner too, so the type alone would admit a history state there;
        // insideSuperState keeps it out.
        if (!level.insideSuperState || level.ownerType != StateData::SuperOr)
            return QT_TRANSLATE_NOOP("FsmManager", "History states can be only in OR super states");
        return nullptr;
    case StateData::Initial:
        if (level.hasInitialState)
            return QT_TRANSLATE_NOOP("FsmManager", "Initial state already present");
        if (level.ownerType == StateData::SuperAnd)
            return QT_TRANSLATE_NOOP("FsmManager", "Initial states cannot be in AND super states");
        return nullptr;
    case StateData::Junction:
        if (level.ownerType == StateData::SuperAnd)
            return QT_TRANSLATE_NOOP("FsmManager", "Junction states cannot be in AND super states");
        return nullptr;
    default:
        return nullptr;
    }
}
