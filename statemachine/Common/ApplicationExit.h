#ifndef ORV_COMMON_APPLICATIONEXIT_H
#define ORV_COMMON_APPLICATIONEXIT_H

// How the program ends. Every end goes through quit(), also one asked for
// before the event loop runs: Qt's exec() would forget such a quit, so it is
// latched here and run() does not start the loop at all. The exit status is 0
// unless a failure was recorded; the first failure status stays.
namespace ApplicationExit {

// Records a failure status (non-zero); a status of 0 changes nothing. Work
// that a signal's stop request cut short (a wait that gave way, a batch run
// stopped between two machines) ends the program with that signal's status
// instead (see StopRequest).
void setStatus(int status);
int status();

// Ends every running event loop now and the program's loop once it runs.
void quit();
// quit() from the GUI thread's event loop after delayMs milliseconds; safe
// from any thread.
void quitLater(int delayMs);

bool quitRequested();

// Asks for the end of the program from a signal handler or another thread:
// only an atomic store, so it is async-signal-safe; the asker then posts the
// quit. Work that runs before the event loop checks stopRequested() between
// its steps, and so do the waits of the file writers. A quit asks for it
// too. signal: the signal that asked, 0 for another way.
void requestStop(int signal = 0);
bool stopRequested();

// Runs the application's event loop unless a quit was already asked for, and
// answers the exit status.
int run();

// Forgets every request and status (tests run several starts in one process).
void reset();

} // namespace ApplicationExit

#endif
