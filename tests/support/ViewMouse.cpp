/*
 * Builds mouse events and sends them straight to the view's viewport, so the handlers have run by
 * the time a call returns. press and release keep the held buttons that send puts into the events,
 * and drag and click are made of these calls.
 */
#include "ViewMouse.h"

#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>

namespace OrvTest {

QPoint ViewMouse::viewPoint(const QPointF &scenePoint) const
{
    return view_->mapFromScene(scenePoint);
}

void ViewMouse::send(int type, const QPointF &point, Qt::MouseButton button)
{
    QWidget *viewport = view_->viewport();
    const QPoint local = viewPoint(point);
    QMouseEvent event(static_cast<QEvent::Type>(type), local, viewport->mapToGlobal(local), button, held_,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

void ViewMouse::press(const QPointF &point, Qt::MouseButton button)
{
    pressedButton_ = button;
    held_ |= button;
    send(QEvent::MouseButtonPress, point, button);
}

void ViewMouse::move(const QPointF &point)
{
    send(QEvent::MouseMove, point, Qt::NoButton);
}

void ViewMouse::release(const QPointF &point)
{
    const Qt::MouseButton button = pressedButton_;
    // Cleared before sending, since a release event reports the buttons still down without the one
    // released. One pressed button is remembered, so release it before pressing another.
    held_ &= ~button;
    pressedButton_ = Qt::NoButton;
    send(QEvent::MouseButtonRelease, point, button);
}

void ViewMouse::drag(const QPointF &from, const QPointF &to, int steps, Qt::MouseButton button)
{
    press(from, button);
    // With 4 steps from x 0 to 100 the moves land at 25, 50, 75 and 100, the last one already at
    // the release point.
    for (int i = 1; i <= steps; ++i)
        move(from + (to - from) * (double(i) / steps));
    release(to);
}

void ViewMouse::click(const QPointF &point, Qt::MouseButton button)
{
    press(point, button);
    release(point);
}

} // namespace OrvTest
