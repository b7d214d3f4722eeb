#include "DisplayMouse.h"

#include "WaitFor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace OrvTest {

namespace {

// Inside a drag loop the application's own events steer the drag.
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &point, Qt::MouseButtons held)
{
    QMouseEvent event(type, point, widget->mapToGlobal(point),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

bool dragAndDrop(QWidget *source, const QPoint &from, QWidget *target, const QPoint &to)
{
    auto fed = std::make_shared<bool>(false);
    QTimer::singleShot(100, target, [=] {
        // Inside the drag loop: over the target in a few steps, then let go.
        const QPoint start = target->mapFromGlobal(source->mapToGlobal(from));
        for (int step = 1; step <= 4; ++step) {
            sendMouse(target, QEvent::MouseMove, start + (to - start) * step / 4, Qt::LeftButton);
            QTest::qWait(30);
        }
        sendMouse(target, QEvent::MouseButtonRelease, to, Qt::NoButton);
        *fed = true;
    });
    // The press runs the drag loop and returns when the drop is done.
    QTest::mousePress(source, Qt::LeftButton, Qt::NoModifier, from);
    const bool dropped = *fed;
    if (!dropped) {
        // No drag loop ran: the timer's events go before the caller's next
        // steps.
        QTest::mouseRelease(source, Qt::LeftButton, Qt::NoModifier, from);
        waitFor([fed] { return *fed; }, 1000);
    }
    // The drag loop posts the release it took to the window: delivered
    // later, it would end the next drag at once.
    QCoreApplication::processEvents();
    return dropped;
}

void windowClick(QWidget *widget, const QPoint &point, Qt::MouseButton button)
{
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), button, Qt::NoModifier, widget->mapTo(window, point));
}

} // namespace OrvTest
