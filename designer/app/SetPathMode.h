#ifndef DESIGNER_APP_SETPATHMODE_H
#define DESIGNER_APP_SETPATHMODE_H

class AppParameters;

// Records the installation folder's "default-images" and "gui-lib"
// sub-folders in the settings: 0 when both were recorded, else -1 (a
// missing "gui-lib" leaves "default-images" recorded).
int runSetPathMode(const AppParameters &parameters);

#endif
