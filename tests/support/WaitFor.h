#ifndef ORV_TESTS_WAITFOR_H
#define ORV_TESTS_WAITFOR_H

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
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

// Processes events until process no longer runs or timeoutMs passed; answers
// whether it ended. QProcess::waitForFinished answers false at once for a
// process whose end an earlier event wait took already. collect runs on
// every turn, before the state is read: it takes the output that a process
// would otherwise block on.
template <typename Collect>
bool waitForEnd(const QProcess &process, int timeoutMs, Collect collect)
{
    return waitFor([&process, &collect] {
        collect();
        return process.state() == QProcess::NotRunning;
    }, timeoutMs);
}

inline bool waitForEnd(const QProcess &process, int timeoutMs = 30000)
{
    return waitForEnd(process, timeoutMs, [] {});
}

} // namespace OrvTest

#endif
