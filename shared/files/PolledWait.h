#ifndef ORV_FILES_POLLEDWAIT_H
#define ORV_FILES_POLLEDWAIT_H

#include <QElapsedTimer>
#include <QString>

#include <functional>

// A writer's wait for something that another run holds (a folder's lock):
// polled every few milliseconds, said once on stderr when it lasts more
// than a second, given up at its bound, and at once when the program is
// asked to end (StopRequest).
class PolledWait
{
public:
    // notice: what the wait is for, said once with the program's name
    // before it; asked for only when the wait lasts.
    PolledWait(qint64 boundMs, std::function<QString()> notice);

    // Called each time the thing is still held: sleeps a moment and answers
    // true; or gives up and answers false with the reason ("it was still
    // taken after 30 seconds", "the program was asked to end").
    bool goOn(QString *reason);
    // Whether goOn() gave up because the program was asked to end.
    bool stopped() const { return stopped_; }

private:
    qint64 boundMs_;
    std::function<QString()> notice_;
    QElapsedTimer waited_;
    bool said_ = false;
    bool stopped_ = false;
};

#endif
