#include "Common/ApplicationExit.h"

#include "files/StopRequest.h"

#include <QCoreApplication>
#include <QTimer>

#include <atomic>

namespace {

std::atomic<bool> quitRequested_{false};
std::atomic<int> status_{0};

} // namespace

namespace ApplicationExit {

void setStatus(int status)
{
    int expected = 0;
    if (status != 0)
        status_.compare_exchange_strong(expected, status);
}

int status()
{
    return status_;
}

void quit()
{
    quitRequested_ = true;
    QCoreApplication::exit(status_);
}

void quitLater(int delayMs)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    // The application object as context: the call runs in its thread, as a
    // posted event, so that it also reaches a loop that starts later.
    if (delayMs <= 0)
        QMetaObject::invokeMethod(app, [] { quit(); }, Qt::QueuedConnection);
    else
        QTimer::singleShot(delayMs, app, [] { quit(); });
}

bool quitRequested()
{
    return quitRequested_;
}

void requestStop(int signal)
{
    StopRequest::request(signal);
}

bool stopRequested()
{
    return StopRequest::isRequested() || quitRequested_;
}

int run()
{
    if (!quitRequested_)
        QCoreApplication::exec();
    const int cut = StopRequest::cutStatus();
    return cut != 0 ? cut : int(status_);
}

void reset()
{
    quitRequested_ = false;
    StopRequest::reset();
    status_ = 0;
}

} // namespace ApplicationExit
