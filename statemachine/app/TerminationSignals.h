#ifndef ORV_APP_TERMINATIONSIGNALS_H
#define ORV_APP_TERMINATIONSIGNALS_H

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (a closed terminal) end the program through the
// same quit as the termination semaphore, so that every mode cleans up behind
// itself (the simulation host removes its generated folder, a batch run stops
// between two machines). The handler only records the request and wakes the
// event loop through a pipe; a second SIGINT or SIGTERM ends the program at
// once, or, while a set of files is written, once the writer has cleaned up
// or put the last file in place (see DeferredSignals). That second signal
// goes to every running build's compiler too (their process groups, see
// CompilerProcess), so that none outlives the program. A closed terminal
// sends SIGHUP twice, so a repeated SIGHUP is the same request. A signal
// ignored from the start stays ignored: under nohup the run outlives its
// terminal, and a script's "cmd &" keeps its Ctrl+C for the script.
//
// The handlers stay for the rest of the process once installed: a signal that
// comes while the program already ends (its event loop has left, the clean-up
// runs, the objects go) is only recorded, and that end cleans up as it would
// have.
class TerminationSignals : public QObject
{
public:
    // Installs the handlers; main calls it first, so that no moment of the
    // program is left to the default action. Later calls change nothing.
    static void install();

    // Wakes the event loop on a signal, also on one that came before.
    explicit TerminationSignals(QObject *parent = nullptr);

private:
    void onWakeUp();

    QSocketNotifier *notifier_ = nullptr;
};

#endif
