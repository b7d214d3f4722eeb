#ifndef ORV_TESTS_DISPLAYMOUSE_H
#define ORV_TESTS_DISPLAYMOUSE_H

#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

namespace OrvTest {

// The mouse of the display tests (ORV_DISPLAY_TEST_MAIN, under Xvfb): events
// that go through the window system's own paths, which the offscreen
// platform does not take. Widgets must be shown and exposed.

// A left-button drag that source starts with a QDrag when pressed at from,
// dropped at the point to of target: the presses start the window system's
// drag loop, which the moves and the release feed. Answers whether the drop
// was fed (false: no drag loop ran).
bool dragAndDrop(QWidget *source, const QPoint &from, QWidget *target, const QPoint &to);

// A right click at point of widget, delivered through its window as the
// window system delivers it, so that the widget gets its context menu event;
// the popup menu that opens is answered by clicking its entry with the text
// entry. Answers the texts of the popup's enabled entries (empty when no
// popup opened); the entry was clicked when it is among them.
QStringList chooseFromContextMenu(QWidget *widget, const QPoint &point, const QString &entry);

} // namespace OrvTest

#endif
