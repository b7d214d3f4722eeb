/*
 * Keeps the stop request in process-wide atomics, so that a signal handler can set what other
 * threads read.
 */
#include "files/StopRequest.h"

#include <atomic>

namespace {

std::atomic<bool> requested_{false};
std::atomic<int> signal_{0};
std::atomic<bool> workCut_{false};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler records the request");

} // namespace

namespace StopRequest {

void request(int signal)
{
    int none = 0;
    if (signal != 0)
        signal_.compare_exchange_strong(none, signal);
    // Stored after the signal, so that whoever sees the request also sees its signal.
    requested_ = true;
}

bool isRequested()
{
    return requested_;
}

void noteWorkCut()
{
    workCut_ = true;
}

int cutStatus()
{
    // Requests with 0 alone give 0, even after work was cut.
    return workCut_ && signal_ != 0 ? 128 + signal_ : 0;
}

void reset()
{
    requested_ = false;
    signal_ = 0;
    workCut_ = false;
}

} // namespace StopRequest
