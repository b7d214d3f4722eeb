#ifndef ORV_TESTS_SCENEMOUSE_H
#define ORV_TESTS_SCENEMOUSE_H

#include <QPointF>
#include <Qt>

class QGraphicsScene;

namespace OrvTest {

// Real scene mouse events, as a view would deliver them: the scene finds
// the item under the point, gives it the press, keeps it as the mouse
// grabber for the moves and hands it the release. Points are scene points;
// the screen point is the same point rounded.
class SceneMouse
{
public:
    explicit SceneMouse(QGraphicsScene *scene) : scene_(scene) {}

    void press(const QPointF &point, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A move with the buttons pressed since the last press still held;
    // without a held button it is a hover.
    void move(const QPointF &point);
    void release(const QPointF &point);
    void doubleClick(const QPointF &point, Qt::MouseButton button = Qt::LeftButton);

    // Press at from, moves in steps, release at to.
    void drag(const QPointF &from, const QPointF &to, int steps = 4, Qt::MouseButton button = Qt::LeftButton);
    void click(const QPointF &point, Qt::MouseButton button = Qt::LeftButton);

private:
    void send(int type, const QPointF &point, Qt::MouseButton button);

    QGraphicsScene *scene_;
    Qt::MouseButtons held_ = Qt::NoButton;
    Qt::MouseButton pressedButton_ = Qt::NoButton;
    Qt::KeyboardModifiers modifiers_ = Qt::NoModifier;
    QPointF pressPoint_;
    QPointF lastPoint_;
};

} // namespace OrvTest

#endif
