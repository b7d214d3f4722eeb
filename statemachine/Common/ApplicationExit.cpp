#include "Common/ApplicationExit.h"

#include <QCoreApplication>
#include <QTimer>

#include <atomic>

namespace {

std::atomic<bool> quitRequested_{false};
std::atomic<bool> stopRequested_{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler sets the stop request");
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

void requestStop()
{
    stopRequested_ = true;
}

bool stopRequested()
{
    return stopRequested_ || quitRequested_;
}

int run()
{
    if (!quitRequested_)
        QCoreApplication::exec();
    return status_;
}

void reset()
{
    quitRequested_ = false;
    stopRequested_ = false;
    status_ = 0;
}

} // namespace ApplicationExit
