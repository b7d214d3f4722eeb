#include "app/ApplicationDaemonWin32.h"

#include "Common/ApplicationExit.h"

#include <QFile>
#include <QProcessEnvironment>

#include <cerrno>
#include <ctime>
#include <fcntl.h>

namespace {

sem_t *openTerminationSemaphore()
{
    const QString value = QProcessEnvironment::systemEnvironment().value(QStringLiteral("TerminateSignal"));
    if (value.isEmpty())
        return SEM_FAILED;
    // Another process made the semaphore; this one only opens it.
    return sem_open(ApplicationDaemonWin32::semaphoreName(value).constData(), 0);
}

void endProgram()
{
    ApplicationExit::requestStop();
    ApplicationExit::quitLater(0);
}

} // namespace

ApplicationDaemonWin32::ApplicationDaemonWin32(QObject *parent)
    : QThread(parent), semaphore_(openTerminationSemaphore())
{
    if (semaphore_ == SEM_FAILED)
        return;
    if (sem_trywait(semaphore_) == 0)
        endProgram();
    else
        start(QThread::InheritPriority);
}

ApplicationDaemonWin32::~ApplicationDaemonWin32()
{
    stop_ = true;
    wait();
    if (semaphore_ != SEM_FAILED)
        sem_close(semaphore_);
}

QByteArray ApplicationDaemonWin32::semaphoreName(const QString &value)
{
    const QByteArray name = QFile::encodeName(value);
    return name.startsWith('/') ? name : '/' + name;
}

void ApplicationDaemonWin32::run()
{
    while (!stop_) {
        timespec until;
        clock_gettime(CLOCK_REALTIME, &until);
        until.tv_nsec += WaitSliceMs * 1000000L;
        until.tv_sec += until.tv_nsec / 1000000000L;
        until.tv_nsec %= 1000000000L;
        if (sem_timedwait(semaphore_, &until) == 0) {
            endProgram();
            break;
        }
        if (errno != ETIMEDOUT && errno != EINTR)
            break;
    }
}
