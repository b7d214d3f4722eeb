/*
 * Registers the dialogs' images on the first call only, through a function-local static.
 */
#include "prompts/DialogResources.h"

#include <QtGlobal>

static void registerDialogResources()
{
    Q_INIT_RESOURCE(Dialogs);
}

void initDialogResources()
{
    static const bool registered = (registerDialogResources(), true);
    Q_UNUSED(registered);
}
