#ifndef DESIGNER_APP_SETPATHMODE_H
#define DESIGNER_APP_SETPATHMODE_H

class AppParameters;

// Records the installation folder's "default-images" and "gui-lib"
// sub-folders in the settings: 0 when both were recorded, else -1 with the
// settings left as they were. A "gui-lib" that lacks a file that generated
// projects include is refused, naming every missing file.
int runSetPathMode(const AppParameters &parameters);

#endif
