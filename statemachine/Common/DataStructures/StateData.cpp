/*
 * Gives a new state its font from the editor preferences and edits its two transition sets; the
 * end pointers inside the transition are not touched here.
 */
#include "Common/DataStructures/StateData.h"

#include "Common/EditorPreferences.h"

#include <QFont>

StateData::StateData()
{
    const QFont font = EditorPreferences::instance()->stateFont_;
    hmi_.fontFamily = font.family().toLatin1().toStdString();
    // QFont returns -1 here when its size was set in pixels.
    hmi_.fontSize = font.pointSize();
}

StateData::~StateData() = default;

bool StateData::addIncomingTransition(TransitionData *transition)
{
    return incoming_.insert(transition).second;
}

bool StateData::addOutgoingTransition(TransitionData *transition)
{
    return outgoing_.insert(transition).second;
}

bool StateData::removeIncomingTransition(TransitionData *transition)
{
    return incoming_.erase(transition) > 0;
}

bool StateData::removeOutgoingTransition(TransitionData *transition)
{
    return outgoing_.erase(transition) > 0;
}
