#ifndef ORV_TESTS_DISPLAYMOUSE_H
#define ORV_TESTS_DISPLAYMOUSE_H

#include <QPoint>
#include <Qt>

class QWidget;

namespace OrvTest {

// The mouse of the display tests (ORV_DISPLAY_TEST_MAIN, under Xvfb): events
// that go through the window system's own paths, which the offscreen
// platform does not take. Widgets must be shown and exposed.

// A left-button drag that source starts with a QDrag when pressed at from,
// dropped at the point to of target: the press starts the window system's
// drag loop, which the moves and the release feed. Answers whether the drop
// was fed (false: no drag loop ran).
bool dragAndDrop(QWidget *source, const QPoint &from, QWidget *target, const QPoint &to);

// A click at point of widget delivered through its window, as the window
// system delivers it: a right click also gives the widget its context menu
// event, and returns once the menu that opens has closed (answer it with
// DialogTest::MenuScript).
void windowClick(QWidget *widget, const QPoint &point, Qt::MouseButton button = Qt::LeftButton);

} // namespace OrvTest

#endif
