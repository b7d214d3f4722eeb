#include "ProcessRuns.h"

#include "TestFiles.h"

#include <QString>

#include <sys/syscall.h>

namespace OrvTest {

bool anyProcessRuns(const QList<qint64> &processIds)
{
    for (const qint64 id : processIds) {
        // "pid (name) state ...": the name may hold anything.
        const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(id));
        const int nameEnd = stat.lastIndexOf(')');
        if (nameEnd >= 0 && stat.mid(nameEnd + 2, 1) != "Z")
            return true;
    }
    return false;
}

bool waitsForEvents(qint64 processId)
{
    // "<number> <arguments>" while it is in a system call, else "running".
    const QByteArray call = readFile(QStringLiteral("/proc/%1/syscall").arg(processId));
    bool isNumber = false;
    const long number = call.left(call.indexOf(' ')).toLong(&isNumber);
#ifdef SYS_poll
    if (isNumber && number == SYS_poll)
        return true;
#endif
    return isNumber && number == SYS_ppoll;
}

} // namespace OrvTest
