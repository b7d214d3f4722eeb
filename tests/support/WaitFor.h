#ifndef ORV_TESTS_WAITFOR_H
#define ORV_TESTS_WAITFOR_H

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace OrvTest {

// Processes events until condition holds or timeoutMs passed; answers the
// condition. Wakes at once on socket and timer events, at least every 5 ms.
template <typename Condition>
bool waitFor(Condition condition, int timeoutMs = 30000)
{
    const QDeadlineTimer deadline(timeoutMs);
    QTimer tick;
    tick.start(5);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace OrvTest

#endif
