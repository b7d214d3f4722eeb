#ifndef ORV_TESTS_PROCESSRUNS_H
#define ORV_TESTS_PROCESSRUNS_H

#include <QList>

namespace OrvTest {

// Whether one of the processes still runs (/proc). An ended process that
// nobody collected does not count: where the system's first process does not
// reap orphans, their ends stay listed for good.
bool anyProcessRuns(const QList<qint64> &processIds);

// Whether the process's main thread sleeps in a poll of the system
// (/proc/<id>/syscall): a Qt program does so in its event loop, once it waits
// for something to happen.
bool waitsForEvents(qint64 processId);

} // namespace OrvTest

#endif
