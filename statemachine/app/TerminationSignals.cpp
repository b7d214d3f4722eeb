#include "app/TerminationSignals.h"

#include "Common/ApplicationExit.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Open for the whole process: the handler may write at any moment, from any
// thread, so the descriptors are never closed or reused.
int wakeUpPipe[2] = {-1, -1};

// Async-signal-safe: an atomic store and a write.
void onSignal(int signal)
{
    ApplicationExit::requestStop(signal);
    const char byte = 1;
    const ssize_t written = ::write(wakeUpPipe[1], &byte, 1);
    (void)written; // a full pipe already holds a wake-up
}

} // namespace

void TerminationSignals::install()
{
    if (wakeUpPipe[0] >= 0 || ::pipe2(wakeUpPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // The first signal puts the default action back: the second one ends
    // the program at once.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction earlier;
        if (signal == SIGHUP && sigaction(signal, nullptr, &earlier) == 0 && earlier.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
    }
}

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    install();
    if (wakeUpPipe[0] < 0)
        return;
    // A byte written before the notifier existed wakes it at once.
    notifier_ = new QSocketNotifier(wakeUpPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::onWakeUp);
}

void TerminationSignals::onWakeUp()
{
    char bytes[16];
    while (::read(wakeUpPipe[0], bytes, sizeof bytes) > 0) {
    }
    ApplicationExit::quitLater(0);
}
