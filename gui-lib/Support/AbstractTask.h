#ifndef LXGUI_SUPPORT_ABSTRACTTASK_H
#define LXGUI_SUPPORT_ABSTRACTTASK_H

#include <QBasicTimer>
#include <QObject>
#include <QThread>
#include <QTimer>

class Barrier;

// Runs step() every period milliseconds on a thread of its own, starting
// offset milliseconds after start(). init(), step() and end() run only on the
// task's thread; start(), stop() and initialize() may be called from any
// thread, also one without an event loop.
//
// A derived class calls shutdown() in its destructor, so that no step() runs
// on a half-destroyed object; the base destructor calls it only as a last
// resort, when end() can no longer be called.
class AbstractTask : public QObject
{
    Q_OBJECT

public:
    // Priorities 0 to 6 map to Qt's idle to time-critical thread priorities;
    // values outside are taken as the nearest end.
    AbstractTask(int period, int offset, int priority);
    ~AbstractTask() override;

    // Blocks until the timer is stopped (with end() when it was running) and
    // the task's thread has ended. Call it from another thread than the task's.
    void shutdown();

    static QThread::Priority threadPriority(int priority);

public slots:
    void start();
    void stop();
    // Runs init() and then waits on the barrier, which must outlive the call.
    void initialize(Barrier *barrier);

protected:
    virtual void init() = 0;
    virtual void step() = 0;
    virtual void end() = 0;

    void timerEvent(QTimerEvent *event) override;

private slots:
    void doStart();
    void doInit();
    void doStop();

private:
    void finish(bool callEnd);

    QThread thread_;
    int period_;
    int offset_;
    QBasicTimer timer_;
    // The delay of start(); a child, so it lives on the task's thread too.
    QTimer startDelay_{this};
    Barrier *barrier_ = nullptr; // not owned
};

#endif
