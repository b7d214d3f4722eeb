/*
 * Registers the window's images, then has the dialogs, editor and simulation register theirs.
 */
#include "app/window/WindowResources.h"

#include "prompts/DialogResources.h"

#include "GraphicItems/EditorResources.h"

#include "simulation/SimulationResources.h"

#include <QtGlobal>

static void registerWindowResources()
{
    Q_INIT_RESOURCE(Window);
}

void initWindowResources()
{
    // The static's initialiser runs on the first call, so repeated calls register once.
    static const bool registered = (registerWindowResources(), true);
    Q_UNUSED(registered);
    initDialogResources();
    initEditorResources();
    initSimulationResources(); // the toolbar's up and build images
}
