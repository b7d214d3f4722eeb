#include "app/TerminationSignals.h"

#include "Common/ApplicationExit.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int HandledSignals[] = {SIGTERM, SIGINT};

int wakeUpPipe[2] = {-1, -1};
struct sigaction previousActions[2];

// Async-signal-safe: an atomic store and a write.
void onSignal(int)
{
    ApplicationExit::requestStop();
    const char byte = 1;
    const ssize_t written = ::write(wakeUpPipe[1], &byte, 1);
    (void)written; // a full pipe already holds a wake-up
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    if (::pipe2(wakeUpPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(wakeUpPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::onWakeUp);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int i = 0; i < 2; ++i)
        sigaction(HandledSignals[i], &action, &previousActions[i]);
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier_)
        return;
    for (int i = 0; i < 2; ++i)
        sigaction(HandledSignals[i], &previousActions[i], nullptr);
    delete notifier_;
    ::close(wakeUpPipe[0]);
    ::close(wakeUpPipe[1]);
    wakeUpPipe[0] = wakeUpPipe[1] = -1;
}

void TerminationSignals::onWakeUp()
{
    char bytes[16];
    while (::read(wakeUpPipe[0], bytes, sizeof bytes) > 0) {
    }
    ApplicationExit::quitLater(0);
}
