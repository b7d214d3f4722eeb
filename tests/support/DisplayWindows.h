#ifndef ORV_TESTS_DISPLAYWINDOWS_H
#define ORV_TESTS_DISPLAYWINDOWS_H

#include <QString>
#include <QStringList>

namespace OrvTest {

// The windows of a real X display, seen and driven with xdotool, for the
// display tests that run a program of their own.

// The names of the windows that are shown on the display.
QStringList shownWindows();

// Presses key (an xdotool key name such as "Return") in the first shown
// window whose name matches the regular expression namePattern. There is no
// window manager: the focus is set directly.
bool pressKeyIn(const QString &namePattern, const QString &key);

} // namespace OrvTest

#endif
