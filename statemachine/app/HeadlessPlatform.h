#ifndef ORV_APP_HEADLESSPLATFORM_H
#define ORV_APP_HEADLESSPLATFORM_H

#include <QByteArray>

// The batch generators and the simulation host open no window of their own
// (the host's dialog mode excepted), and tool chains start them where there is
// no display (build servers, terminal sessions). Without a display and without
// an explicit platform choice these modes run on Qt's offscreen platform
// instead of aborting at start-up. Call before the application object exists.
void selectPlatformForHeadlessModes(int argc, char *argv[]);

// The window modes (no argument, "-editor", "-install") cannot run where
// there is no display and no platform choice: the line that main prints on
// stderr before Qt would abort, else empty. Call before the application
// object exists.
QByteArray windowModeWithoutDisplayMessage(int argc, char *argv[]);

// True when selectPlatformForHeadlessModes chose the offscreen platform for
// lack of a display: no window can be shown to anyone.
bool displayMissing();

// True when no one can see or close a window, so nothing may wait for the
// user: selectPlatformForHeadlessModes chose the offscreen platform, or the
// caller chose the offscreen or minimal platform. Call once the application
// object exists.
bool runsWithoutDisplay();

#endif
