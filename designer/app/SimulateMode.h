#ifndef DESIGNER_APP_SIMULATEMODE_H
#define DESIGNER_APP_SIMULATEMODE_H

class AppParameters;

// Plays the panel file of the command line against the simulation that
// serves the channel, until the link closes; returns the event loop's result.
// A panel file that cannot be loaded is reported to the simulation side in
// answer to its first frame.
int runSimulateMode(const AppParameters &parameters);

#endif
