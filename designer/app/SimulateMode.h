#ifndef DESIGNER_APP_SIMULATEMODE_H
#define DESIGNER_APP_SIMULATEMODE_H

#include <memory>

class AppParameters;
class Communicator;
class Console;
class GUI;

// Plays the panel file of the command line against the simulation that
// serves the channel, until the link closes; returns the event loop's result.
// A panel file that cannot be loaded is reported to the simulation side in
// answer to its first frame.
int runSimulateMode(const AppParameters &parameters);

// The shown debug console of a played panel: the values its input ports
// receive, the link's errors, and first the port bindings that carry nothing.
std::unique_ptr<Console> createDebugConsole(GUI *gui, Communicator *link);

#endif
