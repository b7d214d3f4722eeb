#ifndef ORV_FILES_DEFERREDSIGNALS_H
#define ORV_FILES_DEFERREDSIGNALS_H

// Makes a writer's work one step (a set of files written aside, then put in
// place): while it lives, a SIGINT, SIGTERM or SIGHUP is only recorded as a
// stop request (StopRequest), which the writer's waits and checks see,
// whatever the program does with it otherwise (the default action, a
// handler of its own). Once it goes, the earlier actions are back and the
// signals that came meanwhile are delivered again in their order, the first
// and a later one: the program ends, or its handler takes them, after the
// writer cleaned up or after its last rename, never among the renames. An
// ignored signal stays ignored. A program already asked to end holds
// nothing: it lands nothing anyway, and a second signal ends it as its
// handler says.
//
// Writers in several threads hold the signals together: the first to start
// takes them, the last to end gives them back.
class DeferredSignals
{
public:
    DeferredSignals();
    ~DeferredSignals();
    DeferredSignals(const DeferredSignals &) = delete;
    DeferredSignals &operator=(const DeferredSignals &) = delete;
};

#endif
