#ifndef ORV_APP_TERMINATIONSIGNALS_H
#define ORV_APP_TERMINATIONSIGNALS_H

#include <QObject>

class QSocketNotifier;

// SIGTERM and SIGINT end the program through the same quit as the termination
// semaphore, so that every mode cleans up behind itself (the simulation host
// removes its generated folder, a batch run stops between two machines). The
// handler only records the request and wakes the event loop through a pipe;
// a second signal of the same kind ends the program at once. The previous
// handlers come back when the object is destroyed.
class TerminationSignals : public QObject
{
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

private:
    void onWakeUp();

    QSocketNotifier *notifier_ = nullptr;
};

#endif
