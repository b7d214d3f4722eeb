#ifndef DESIGNER_APP_DISPLAYPLATFORM_H
#define DESIGNER_APP_DISPLAYPLATFORM_H

// The designer is also started where there is no display: by the simulation
// side on a build server, by tool chains that generate panel code. There,
// unless a platform is chosen explicitly, it runs on Qt's offscreen platform
// instead of aborting at start-up; its boxes then print on stderr. Call
// before the application object exists.
void selectOffscreenWithoutDisplay();

// Whether selectOffscreenWithoutDisplay() found no display: the windows of
// this process are seen by no one.
bool runsWithoutDisplay();

#endif
