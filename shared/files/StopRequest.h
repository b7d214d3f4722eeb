#ifndef ORV_FILES_STOPREQUEST_H
#define ORV_FILES_STOPREQUEST_H

// Whether the program was asked to end, for the waits of the file writers:
// a wait that sees the request gives way at once, and the program then ends
// with the status of the signal that asked (128 + its number: 129 for
// SIGHUP, 130 for SIGINT, 143 for SIGTERM). A program whose signals keep
// their default action ends at once anyway, but for a set's write, which
// records the request here (DeferredSignals); one that handles them
// (Orvane) records it here always.
namespace StopRequest {

// Asks for the end of the program: signal is the signal that asked, 0 for
// another way (a termination semaphore). Async-signal-safe (atomic stores
// only); the first signal stays.
void request(int signal);
bool isRequested();

// Work that gives up because of the request (a wait, the rest of a run)
// notes it.
void noteWorkCut();
// 128 + the signal when work was cut for a signal's request; 0 otherwise.
int cutStatus();

// Forgets every request (tests run several starts in one process).
void reset();

} // namespace StopRequest

#endif
