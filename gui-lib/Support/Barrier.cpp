/*
 * Counts arrivals down under one mutex; the last wakes all, and spurious wakeups sleep again.
 */
#include "Support/Barrier.h"

#include <QMutexLocker>

void BarrierData::wait()
{
    QMutexLocker locker(&mutex);
    --count;
    if (count < 1) {
        condition.wakeAll();
        return;
    }
    while (count >= 1)
        condition.wait(&mutex);
}
