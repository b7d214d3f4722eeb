#ifndef ORV_SIMULATION_SIMULATIONRESOURCES_H
#define ORV_SIMULATION_SIMULATIONRESOURCES_H

// Registers the images of the simulation windows (":/Images/...") once; the
// windows call it before their forms load an icon, since a static library's
// resources are not registered by themselves.
void initSimulationResources();

#endif
