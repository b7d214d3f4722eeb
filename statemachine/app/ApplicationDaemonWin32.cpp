#include "app/ApplicationDaemonWin32.h"

#include "Common/ApplicationExit.h"

#include <QFile>
#include <QProcessEnvironment>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <semaphore.h>

ApplicationDaemonWin32::ApplicationDaemonWin32(QObject *parent)
    : QThread(parent)
{
    start(QThread::InheritPriority);
}

ApplicationDaemonWin32::~ApplicationDaemonWin32()
{
    stop_ = true;
    wait();
}

QByteArray ApplicationDaemonWin32::semaphoreName(const QString &value)
{
    const QByteArray name = QFile::encodeName(value);
    return name.startsWith('/') ? name : '/' + name;
}

void ApplicationDaemonWin32::run()
{
    const QString value = QProcessEnvironment::systemEnvironment().value(QStringLiteral("TerminateSignal"));
    if (value.isEmpty())
        return;
    // Another process made the semaphore; this one only opens it.
    sem_t *semaphore = sem_open(semaphoreName(value).constData(), 0);
    if (semaphore == SEM_FAILED)
        return;
    while (!stop_) {
        timespec until;
        clock_gettime(CLOCK_REALTIME, &until);
        until.tv_nsec += WaitSliceMs * 1000000L;
        until.tv_sec += until.tv_nsec / 1000000000L;
        until.tv_nsec %= 1000000000L;
        if (sem_timedwait(semaphore, &until) == 0) {
            ApplicationExit::requestStop();
            ApplicationExit::quitLater(0);
            break;
        }
        if (errno != ETIMEDOUT && errno != EINTR)
            break;
    }
    sem_close(semaphore);
}
