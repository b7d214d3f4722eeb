#ifndef ORV_TESTS_VIEWMOUSE_H
#define ORV_TESTS_VIEWMOUSE_H

#include <QPoint>
#include <QPointF>
#include <Qt>

class QGraphicsView;

namespace OrvTest {

// Real mouse events on a graphics view's viewport, as the window system
// delivers them: the view's own handlers run first (rubber band, drags, its
// menus) and hand the events on to the scene. Points are scene points,
// mapped through the view's current transform.
class ViewMouse
{
public:
    explicit ViewMouse(QGraphicsView *view) : view_(view) {}

    void press(const QPointF &point, Qt::MouseButton button = Qt::LeftButton);
    // A move with the buttons pressed since the last press still held.
    void move(const QPointF &point);
    void release(const QPointF &point);

    // Press at from, moves in steps, release at to.
    void drag(const QPointF &from, const QPointF &to, int steps = 4, Qt::MouseButton button = Qt::LeftButton);
    void click(const QPointF &point, Qt::MouseButton button = Qt::LeftButton);

    QPoint viewPoint(const QPointF &scenePoint) const;

private:
    void send(int type, const QPointF &point, Qt::MouseButton button);

    QGraphicsView *view_;
    Qt::MouseButtons held_ = Qt::NoButton;
    Qt::MouseButton pressedButton_ = Qt::NoButton;
};

} // namespace OrvTest

#endif
