#include "DisplayMouse.h"

#include "WaitFor.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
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

const int PopupWaitMs = 20;
const int PopupTimeoutMs = 3000;

// The answer to one popup menu, shared with the timers that give it.
struct PopupAnswer
{
    QString entry;
    QStringList shown; // the enabled entries' texts
    bool done = false;
};

// Clicks the entry in the popup menu once it is open (inside its event
// loop), else looks again a little later.
void answerPopup(const std::shared_ptr<PopupAnswer> &answer, int attempts)
{
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible()) {
        if (attempts > 0)
            QTimer::singleShot(PopupWaitMs, [answer, attempts] { answerPopup(answer, attempts - 1); });
        else
            answer->done = true;
        return;
    }
    QAction *chosen = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator() || !action->isEnabled())
            continue;
        answer->shown.append(action->text());
        if (action->text() == answer->entry)
            chosen = action;
    }
    if (chosen)
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(chosen).center());
    else
        menu->close();
    answer->done = true;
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

QStringList chooseFromContextMenu(QWidget *widget, const QPoint &point, const QString &entry)
{
    auto answer = std::make_shared<PopupAnswer>();
    answer->entry = entry;
    QTimer::singleShot(PopupWaitMs, [answer] { answerPopup(answer, PopupTimeoutMs / PopupWaitMs); });
    QWidget *window = widget->window();
    // The press opens the menu and runs it; the release follows its end.
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier, widget->mapTo(window, point));
    waitFor([answer] { return answer->done; }, PopupTimeoutMs * 2);
    return answer->shown;
}

} // namespace OrvTest
