/*
 * Takes a new transition's label font from the preferences and lets its ends be freed.
 */
#include "Common/DataStructures/TransitionData.h"

#include "Common/EditorPreferences.h"

#include <QFont>

TransitionData::TransitionData()
{
    const QFont font = EditorPreferences::instance()->transitionFont_;
    hmi_.fontFamily = font.family().toLatin1().toStdString();
    hmi_.fontSize = font.pointSize();
}

bool TransitionData::clearSource()
{
    if (!source_)
        return false;
    // Clears only this side of the link, not the state's transition set.
    source_ = nullptr;
    return true;
}

bool TransitionData::clearDestination()
{
    if (!destination_)
        return false;
    destination_ = nullptr;
    return true;
}
