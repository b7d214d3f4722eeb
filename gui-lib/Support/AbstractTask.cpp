/*
 * Runs a periodic task by moving the object itself to a private thread and posting requests to
 * that thread's event queue. start arms the single-shot delay, whose timeout starts the repeating
 * timer; each tick calls step. Requests run in posting order, so calling initialize before start
 * lets init finish before the first step.
 */
#include "Support/AbstractTask.h"

#include "Support/Barrier.h"

#include <QTimerEvent>
#include <QtGlobal>

AbstractTask::AbstractTask(int period, int offset, int priority)
    : QObject(nullptr), period_(period), offset_(offset)
{
    startDelay_.setSingleShot(true);
    connect(&startDelay_, &QTimer::timeout, this, &AbstractTask::doStart);
    // Qt refuses to move an object that has a parent, hence the null parent above.
    moveToThread(&thread_);
    thread_.start(threadPriority(priority));
}

AbstractTask::~AbstractTask()
{
    finish(false);
}

QThread::Priority AbstractTask::threadPriority(int priority)
{
    static const QThread::Priority priorities[] = {
        QThread::IdlePriority, QThread::LowestPriority, QThread::LowPriority, QThread::NormalPriority,
        QThread::HighPriority, QThread::HighestPriority, QThread::TimeCriticalPriority};
    return priorities[qBound(0, priority, 6)];
}

void AbstractTask::shutdown()
{
    finish(true);
}

void AbstractTask::finish(bool callEnd)
{
    // After shutdown in a derived destructor, the base destructor finds the thread ended and
    // returns here.
    if (!thread_.isRunning())
        return;
    auto stopHere = [this, callEnd] {
        startDelay_.stop();
        if (callEnd)
            doStop();
        else
            timer_.stop();
        thread_.quit();
    };
    // A blocking queued call to the own thread would deadlock, so there the work runs directly and
    // nothing waits.
    if (QThread::currentThread() == &thread_) {
        stopHere();
        return;
    }
    QMetaObject::invokeMethod(this, stopHere, Qt::BlockingQueuedConnection);
    thread_.wait();
}

void AbstractTask::start()
{
    // The delay is started on the task's thread, so the calling thread needs
    // no event loop.
    QMetaObject::invokeMethod(this, [this] { startDelay_.start(offset_); }, Qt::QueuedConnection);
}

void AbstractTask::stop()
{
    QMetaObject::invokeMethod(this, "doStop", Qt::QueuedConnection);
}

void AbstractTask::initialize(Barrier *barrier)
{
    QMetaObject::invokeMethod(this, [this, barrier] {
        barrier_ = barrier;
        doInit();
    }, Qt::QueuedConnection);
}

void AbstractTask::doStart()
{
    if (!timer_.isActive())
        timer_.start(period_, this);
}

void AbstractTask::doInit()
{
    init();
    if (barrier_)
        barrier_->wait();
}

void AbstractTask::doStop()
{
    // A start still waiting for its offset is dropped as well.
    startDelay_.stop();
    // A stop before the offset has elapsed, or a second stop, does not call end.
    if (!timer_.isActive())
        return;
    timer_.stop();
    end();
}

void AbstractTask::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == timer_.timerId())
        step();
    else
        QObject::timerEvent(event);
}
