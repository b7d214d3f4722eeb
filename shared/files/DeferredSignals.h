#ifndef ORV_FILES_DEFERREDSIGNALS_H
#define ORV_FILES_DEFERREDSIGNALS_H

#include <csignal>

// Makes a writer's work one step (a set of files written aside, then put in
// place): while it lives, a SIGINT or SIGTERM that would end the program at
// once (its default action) is only recorded as a stop request
// (StopRequest), which the writer's waits and checks see, and once it goes
// the signal is raised again: the program ends after the writer cleaned up
// or after its last rename, never among the renames. A program that handles
// the signals itself keeps its handler, which records the request too. An
// ignored signal stays ignored; a program already asked to end keeps the
// default action, so that its second signal ends it at once.
class DeferredSignals
{
public:
    DeferredSignals();
    ~DeferredSignals();
    DeferredSignals(const DeferredSignals &) = delete;
    DeferredSignals &operator=(const DeferredSignals &) = delete;

private:
    struct Held
    {
        int signal;
        bool replaced;
        struct sigaction earlier;
    };
    Held held_[2];
};

#endif
