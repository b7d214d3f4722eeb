#ifndef LXGUI_SUPPORT_BARRIER_H
#define LXGUI_SUPPORT_BARRIER_H

#include <QMutex>
#include <QSharedPointer>
#include <QWaitCondition>

// The shared state of a Barrier.
class BarrierData
{
public:
    explicit BarrierData(int count) : count(count) {}
    BarrierData(const BarrierData &) = delete;
    BarrierData &operator=(const BarrierData &) = delete;

    // Blocks until count parties have called it.
    void wait();

    int count;
    QMutex mutex;
    QWaitCondition condition;
};

// A one-time meeting point for count threads: each wait() returns once all of
// them have arrived; after that, and for a count of 0 or less, wait() returns
// at once. Copies share one count.
class Barrier
{
public:
    explicit Barrier(int count) : d(new BarrierData(count)) {}

    void wait() { d->wait(); }

private:
    QSharedPointer<BarrierData> d;
};

#endif
