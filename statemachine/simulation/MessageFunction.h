#ifndef ORV_SIMULATION_MESSAGEFUNCTION_H
#define ORV_SIMULATION_MESSAGEFUNCTION_H

#include "prompts/Prompts.h"

// How the simulation's windows show a message box: the window that owns them
// passes its message seam, tests pass their answers; without one they go
// through Prompts::message. Answers the button that closed the box.
using MessageFunction = Prompts::MessageFunction;

#endif
