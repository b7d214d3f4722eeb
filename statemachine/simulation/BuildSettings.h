#ifndef ORV_SIMULATION_BUILDSETTINGS_H
#define ORV_SIMULATION_BUILDSETTINGS_H

// Settings of the simulation library build beyond the compiler choice, kept
// in the program's settings store next to it. Like every setting they are
// inert until the store is initialised: reads give the default, writes are
// dropped.
namespace BuildSettings {

// The time a synchronous build may take before the compiler is stopped.
constexpr int DefaultTimeLimitSeconds = 300;

// "CodeGeneration/BuildTimeLimit" in seconds; the default when absent or
// not a positive number.
int buildTimeLimit();
void setBuildTimeLimit(int seconds);

} // namespace BuildSettings

#endif
