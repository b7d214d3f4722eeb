#ifndef ORV_SIMULATION_CONFIGUREDCOMPILER_H
#define ORV_SIMULATION_CONFIGUREDCOMPILER_H

class DetectedCompilers;

// Whether the compiler that the settings name can build the simulation
// library: its kind is known, its executable (the stored path, else the one
// detected for the kind) can be run by this user, and its environment can be
// prepared. Only the stored kind is tried, never another detected one.
bool isConfiguredCompilerUsable(const DetectedCompilers &compilers);

#endif
