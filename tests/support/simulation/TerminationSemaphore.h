#ifndef ORV_TESTS_TERMINATIONSEMAPHORE_H
#define ORV_TESTS_TERMINATIONSEMAPHORE_H

#include <QByteArray>

#include <semaphore.h>

namespace OrvTest {

// A POSIX named semaphore made for one test, as the process that may end
// Orvane makes it; removed again by the destructor.
class TerminationSemaphore
{
public:
    TerminationSemaphore();
    ~TerminationSemaphore();
    TerminationSemaphore(const TerminationSemaphore &) = delete;
    TerminationSemaphore &operator=(const TerminationSemaphore &) = delete;

    bool isValid() const { return semaphore_ != SEM_FAILED; }
    // The value for the variable "TerminateSignal" (without the leading "/").
    QByteArray variableValue() const;
    void post();

private:
    QByteArray name_;
    sem_t *semaphore_;
};

} // namespace OrvTest

#endif
