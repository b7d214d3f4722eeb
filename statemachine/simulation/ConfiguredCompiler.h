#ifndef ORV_SIMULATION_CONFIGUREDCOMPILER_H
#define ORV_SIMULATION_CONFIGUREDCOMPILER_H

#include <QString>

class DetectedCompilers;

// Whether the settings name a compiler kind that Orvane knows; after the
// compiler selection was skipped they name none.
bool isCompilerChosen();

// How a user chooses the compiler, to follow "choose one" or "choose
// another": with "Orvane -install" or in the settings.
QString compilerChoiceHint();

// Whether the compiler that the settings name can build the simulation
// library: its kind is known, its executable (the stored path, else the one
// detected for the kind) can be run by this user, and its environment can be
// prepared. Only the stored kind is tried, never another detected one.
bool isConfiguredCompilerUsable(const DetectedCompilers &compilers);

#endif
