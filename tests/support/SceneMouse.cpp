/*
 * Sends made-up mouse events straight to a graphics scene, without a view. press, move, release
 * and doubleClick update the remembered buttons and points, and send() builds an event from them;
 * click and drag are sequences of these. The state carries over between calls, so a press needs
 * its release before the next gesture.
 */
#include "SceneMouse.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

namespace OrvTest {

void SceneMouse::send(int type, const QPointF &point, Qt::MouseButton button)
{
    QGraphicsSceneMouseEvent event(static_cast<QEvent::Type>(type));
    event.setScenePos(point);
    event.setScreenPos(point.toPoint());
    event.setLastScenePos(lastPoint_);
    event.setLastScreenPos(lastPoint_.toPoint());
    event.setButton(button);
    event.setButtons(held_);
    event.setModifiers(modifiers_);
    if (pressedButton_ != Qt::NoButton) {
        event.setButtonDownScenePos(pressedButton_, pressPoint_);
        event.setButtonDownScreenPos(pressedButton_, pressPoint_.toPoint());
    }
    event.setAccepted(false);
    QApplication::sendEvent(scene_, &event);
    // Updated after sending, so that the next event reports this point as its last one.
    lastPoint_ = point;
}

void SceneMouse::press(const QPointF &point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    modifiers_ = modifiers;
    pressedButton_ = button;
    pressPoint_ = point;
    lastPoint_ = point;
    // The button counts as held before the event goes out, as buttons() of a press includes the
    // button pressed.
    held_ |= button;
    send(QEvent::GraphicsSceneMousePress, point, button);
}

void SceneMouse::move(const QPointF &point)
{
    send(QEvent::GraphicsSceneMouseMove, point, Qt::NoButton);
}

void SceneMouse::release(const QPointF &point)
{
    const Qt::MouseButton button = pressedButton_;
    // A release reports the buttons still down, without its own. pressedButton_ is cleared after
    // sending, because send() needs it to give the press point.
    held_ &= ~button;
    send(QEvent::GraphicsSceneMouseRelease, point, button);
    pressedButton_ = Qt::NoButton;
    modifiers_ = Qt::NoModifier;
}

void SceneMouse::doubleClick(const QPointF &point, Qt::MouseButton button)
{
    // As a view delivers it: press, release, double click, release.
    click(point, button);
    pressedButton_ = button;
    pressPoint_ = point;
    held_ |= button;
    send(QEvent::GraphicsSceneMouseDoubleClick, point, button);
    release(point);
}

void SceneMouse::drag(const QPointF &from, const QPointF &to, int steps, Qt::MouseButton button)
{
    press(from, button);
    // With 4 steps from x = 0 to x = 8 the moves go to 2, 4, 6 and 8, so the last move already
    // reaches the release point.
    for (int i = 1; i <= steps; ++i)
        move(from + (to - from) * (double(i) / steps));
    release(to);
}

void SceneMouse::click(const QPointF &point, Qt::MouseButton button)
{
    press(point, button);
    release(point);
}

} // namespace OrvTest
