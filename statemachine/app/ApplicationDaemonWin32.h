#ifndef ORV_APP_APPLICATIONDAEMONWIN32_H
#define ORV_APP_APPLICATIONDAEMONWIN32_H

#include <QThread>

#include <atomic>

#include <semaphore.h>

// The termination thread: waits on the existing POSIX named semaphore named
// by the environment variable "TerminateSignal" and, once it is posted, ends
// the program through a quit in the GUI thread. Without the variable or the
// semaphore no thread starts. It waits in short slices, so destroying it (at
// the program's end) stops and joins it.
class ApplicationDaemonWin32 : public QThread
{
public:
    // A post made before ends the program here, in the caller's thread, as a
    // signal's handler does: the start-up's check of an end sees it before
    // the mode begins. Else starts the thread.
    explicit ApplicationDaemonWin32(QObject *parent = nullptr);
    ~ApplicationDaemonWin32() override;

    // The semaphore name that sem_open takes for a variable's value.
    static QByteArray semaphoreName(const QString &value);

    static constexpr int WaitSliceMs = 100;

protected:
    void run() override;

private:
    sem_t *const semaphore_;
    std::atomic<bool> stop_{false};
};

#endif
