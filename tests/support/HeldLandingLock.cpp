/*
 * Occupies a lock path for a test, with a QLockFile of this process or with a plain file, and
 * keeps the text that describes the holder.
 */
#include "HeldLandingLock.h"

#include "TestFiles.h"

namespace OrvTest {

HeldLandingLock::HeldLandingLock(const QString &path, bool live) : lock_(path)
{
    if (!live) {
        holder_ = QStringLiteral("a file that names no process");
        taken_ = writeFile(path, "the user's\n");
        return;
    }
    qint64 pid = 0;
    QString host;
    QString application;
    // The zero timeout makes a lock that is already held fail at once instead of waiting for it.
    taken_ = lock_.tryLock(0) && lock_.getLockInfo(&pid, &host, &application);
    holder_ = QStringLiteral("by %1, process %2").arg(application).arg(pid);
}

} // namespace OrvTest
