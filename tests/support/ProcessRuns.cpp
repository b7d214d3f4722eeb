#include "ProcessRuns.h"

#include "TestFiles.h"

#include <QString>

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

} // namespace OrvTest
