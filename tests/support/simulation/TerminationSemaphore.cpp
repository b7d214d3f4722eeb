/*
 * Creates a named semaphore with the count 0, so a process waiting on it blocks until post().
 */
#include "TerminationSemaphore.h"

#include <QAtomicInt>

#include <fcntl.h>
#include <unistd.h>

namespace OrvTest {

TerminationSemaphore::TerminationSemaphore()
{
    static QAtomicInt counter;
    name_ = "/orv-terminate-" + QByteArray::number(getpid()) + "-" + QByteArray::number(counter.fetchAndAddRelaxed(1));
    // A name left behind by an earlier process with the same id would make the exclusive
    // sem_open() fail.
    sem_unlink(name_.constData());
    semaphore_ = sem_open(name_.constData(), O_CREAT | O_EXCL, 0600, 0);
}

TerminationSemaphore::~TerminationSemaphore()
{
    if (isValid()) {
        sem_close(semaphore_);
        sem_unlink(name_.constData());
    }
}

QByteArray TerminationSemaphore::variableValue() const
{
    return name_.mid(1);
}

void TerminationSemaphore::post()
{
    if (isValid())
        sem_post(semaphore_);
}

} // namespace OrvTest
