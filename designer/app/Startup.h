#ifndef DESIGNER_APP_STARTUP_H
#define DESIGNER_APP_STARTUP_H

// The designer's start-up on an existing application object: identity,
// command line, type registration, then the one mode that the command line
// chose. Returns the program's exit code.
int startDesigner();

#endif
