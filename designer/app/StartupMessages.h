#ifndef DESIGNER_APP_STARTUPMESSAGES_H
#define DESIGNER_APP_STARTUPMESSAGES_H

#include <QString>

// The messages of the designer's start-up and of its modes that run without
// a window of their own. They go to stderr, as "<title>: <text>", display or
// not: scripts, build jobs and the simulation side start the designer, and
// a box would hold them until someone clicks.
namespace StartupMessages {

void print(const QString &title, const QString &text);

} // namespace StartupMessages

#endif
