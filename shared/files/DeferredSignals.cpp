#include "files/DeferredSignals.h"

#include "files/StopRequest.h"

#include <atomic>
#include <csignal>
#include <mutex>

namespace {

const int Covered[] = {SIGINT, SIGTERM, SIGHUP};
const int CoveredCount = int(sizeof Covered / sizeof Covered[0]);

// Guards the writers' count and the actions that they replaced.
std::mutex guard;
int writers = 0;
struct sigaction earlier[CoveredCount];
bool replaced[CoveredCount];

// The signals that came, in their order: a second one ends a program whose
// handler takes only the first.
std::atomic<int> held[2];

bool isIgnored(const struct sigaction &action)
{
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

// Async-signal-safe: reads and atomic stores. A signal that the program
// ignored stays ignored, also in the moment before its action is back.
void hold(int signal)
{
    for (int i = 0; i < CoveredCount; ++i) {
        if (Covered[i] == signal && isIgnored(earlier[i]))
            return;
    }
    for (std::atomic<int> &slot : held) {
        int none = 0;
        if (slot.compare_exchange_strong(none, signal))
            break;
    }
    StopRequest::request(signal);
}

void takeSignals()
{
    // A program already asked to end lands nothing anyway.
    const bool holding = !StopRequest::isRequested();
    struct sigaction holder = {};
    holder.sa_handler = hold;
    sigemptyset(&holder.sa_mask);
    holder.sa_flags = SA_RESTART;
    for (int i = 0; i < CoveredCount; ++i) {
        // Taken over in one call: a signal that comes meanwhile meets one
        // action or the other, and a handler that reset itself on it is
        // not brought back afterwards.
        replaced[i] = holding && sigaction(Covered[i], &holder, &earlier[i]) == 0;
        if (replaced[i] && isIgnored(earlier[i])) {
            sigaction(Covered[i], &earlier[i], nullptr);
            replaced[i] = false;
        }
    }
}

void giveSignalsBack()
{
    for (int i = 0; i < CoveredCount; ++i) {
        if (replaced[i])
            sigaction(Covered[i], &earlier[i], nullptr);
    }
    for (std::atomic<int> &slot : held) {
        const int signal = slot.exchange(0);
        if (signal != 0)
            std::raise(signal);
    }
}

} // namespace

DeferredSignals::DeferredSignals()
{
    const std::lock_guard<std::mutex> lock(guard);
    if (writers++ == 0)
        takeSignals();
}

DeferredSignals::~DeferredSignals()
{
    const std::lock_guard<std::mutex> lock(guard);
    if (--writers == 0)
        giveSignalsBack();
}
