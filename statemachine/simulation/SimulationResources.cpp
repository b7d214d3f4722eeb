/*
 * Registers the images of the simulation windows on the first call only.
 */
#include "simulation/SimulationResources.h"

#include "prompts/DialogResources.h"

#include <QtGlobal>

static void registerSimulationResources()
{
    Q_INIT_RESOURCE(Simulation);
}

void initSimulationResources()
{
    // A local static is initialised once, so later calls skip the registration.
    static const bool registered = (registerSimulationResources(), true);
    Q_UNUSED(registered);
    initDialogResources(); // the program icon
}
