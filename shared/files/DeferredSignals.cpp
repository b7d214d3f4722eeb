#include "files/DeferredSignals.h"

#include "files/StopRequest.h"

#include <atomic>

namespace {

std::atomic<int> heldSignal{0};

// Async-signal-safe: atomic stores.
void hold(int signal)
{
    int none = 0;
    heldSignal.compare_exchange_strong(none, signal);
    StopRequest::request(signal);
}

} // namespace

DeferredSignals::DeferredSignals() : held_{{SIGINT, false, {}}, {SIGTERM, false, {}}}
{
    // A program asked to end already ends on a second signal at once.
    if (StopRequest::isRequested())
        return;
    struct sigaction holding = {};
    holding.sa_handler = hold;
    sigemptyset(&holding.sa_mask);
    holding.sa_flags = SA_RESTART;
    for (Held &held : held_) {
        if (sigaction(held.signal, nullptr, &held.earlier) != 0 || held.earlier.sa_handler != SIG_DFL
            || (held.earlier.sa_flags & SA_SIGINFO) != 0)
            continue;
        held.replaced = sigaction(held.signal, &holding, nullptr) == 0;
    }
}

DeferredSignals::~DeferredSignals()
{
    for (const Held &held : held_) {
        if (held.replaced)
            sigaction(held.signal, &held.earlier, nullptr);
    }
    // The default action again: it ends the program now.
    const int signal = heldSignal.exchange(0);
    if (signal != 0)
        std::raise(signal);
}
