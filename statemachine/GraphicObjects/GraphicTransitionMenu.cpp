// The transition's context menu and its preferences dialog.

#include "GraphicObjects/GraphicTransition.h"

void GraphicTransition::showContextMenu(const QPoint &)
{
}

void GraphicTransition::editPreferences()
{
}
