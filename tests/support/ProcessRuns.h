#ifndef ORV_TESTS_PROCESSRUNS_H
#define ORV_TESTS_PROCESSRUNS_H

#include <QList>

namespace OrvTest {

// Whether one of the processes still runs (/proc). An ended process that
// nobody collected does not count: where the system's first process does not
// reap orphans, their ends stay listed for good.
bool anyProcessRuns(const QList<qint64> &processIds);

} // namespace OrvTest

#endif
