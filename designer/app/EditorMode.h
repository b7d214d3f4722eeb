#ifndef DESIGNER_APP_EDITORMODE_H
#define DESIGNER_APP_EDITORMODE_H

class AppParameters;

// Opens the panel file of the command line in the designer window behind
// the splash; returns the event loop's result when the window is closed.
// Where there is no display it says so and returns -1, touching no file.
int runEditorMode(const AppParameters &parameters);

#endif
