#ifndef ORV_APP_WINDOW_WINDOWRESOURCES_H
#define ORV_APP_WINDOW_WINDOWRESOURCES_H

// Registers the images of the editor window (":/Images/..."): its own and
// those of the dialogs and the editor core that its actions share. Call it
// before a form loads an icon; a static library's resources are not
// registered by themselves.
void initWindowResources();

#endif
