#ifndef DESIGNER_APP_GENERATEMODE_H
#define DESIGNER_APP_GENERATEMODE_H

class AppParameters;

// Generates the panel project of the command line's functional model: 0 on
// success, -1 after the generator's messages on stderr. No window opens.
int runGenerateMode(const AppParameters &parameters);

#endif
