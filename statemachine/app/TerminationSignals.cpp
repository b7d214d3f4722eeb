#include "app/TerminationSignals.h"

#include "Common/ApplicationExit.h"

#include "simulation/CompilerProcess.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Open for the whole process: the handler may write at any moment, from any
// thread, so the descriptors are never closed or reused.
int wakeUpPipe[2] = {-1, -1};

// Per signal number: whether the program took one of that kind already.
std::atomic<bool> taken[NSIG];

// A second signal of a kind: the program ends by it at once, and its build
// with it.
void endAtOnce(int signal)
{
    CompilerProcess::signalRunningGroups(signal);
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signal, &defaultAction, nullptr);
    // Held until the handler returns, then the default action.
    raise(signal);
}

// Async-signal-safe: atomic stores, a write, kill, sigaction and raise.
void onSignal(int signal)
{
    const int savedErrno = errno;
    if (taken[signal].exchange(true)) {
        // A closed terminal sends SIGHUP twice, the shell's and the
        // kernel's, a moment apart: one request.
        if (signal != SIGHUP)
            endAtOnce(signal);
    } else {
        ApplicationExit::requestStop(signal);
        const char byte = 1;
        const ssize_t written = ::write(wakeUpPipe[1], &byte, 1);
        (void)written; // a full pipe already holds a wake-up
    }
    errno = savedErrno;
}

} // namespace

void TerminationSignals::install()
{
    if (wakeUpPipe[0] >= 0 || ::pipe2(wakeUpPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // What ignored a signal (nohup, a script's "cmd &") meant the run
        // to outlive it.
        struct sigaction earlier;
        if (sigaction(signal, nullptr, &earlier) == 0 && earlier.sa_handler == SIG_IGN)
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
