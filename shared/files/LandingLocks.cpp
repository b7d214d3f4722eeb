#include "files/LandingLocks.h"

#include "files/BoundedRead.h"
#include "files/PolledWait.h"
#include "files/RunLock.h"
#include "files/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>

namespace {

const char LockName[] = ".orv-landing.lock";

// Another run holds a lock for its renames only: two minutes are a run that
// hangs.
const qint64 BoundMs = 120 * 1000;

// One name for a folder however the runs reach it.
QString canonicalFolder(const QString &folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

LandingLocks::LandingLocks() = default;

LandingLocks::~LandingLocks() = default;

QString LandingLocks::lockPath(const QString &folder)
{
    return folder + QLatin1Char('/') + QLatin1String(LockName);
}

bool LandingLocks::checkPath(const QString &folder, QString *reason)
{
    const QString path = lockPath(folder);
    if (!WholeFile::checkRegular(path, reason))
        return false;
    const QFileInfo lock(path);
    if (lock.exists() && lock.size() > BoundedRead::MaxFileBytes) {
        *reason = BoundedRead::tooLarge(lock.size());
        return false;
    }
    return true;
}

void LandingLocks::clearLeftover(const QString &folder)
{
    const QString path = lockPath(folder);
    // Taken over, it is released at once, and its file goes.
    if (RunLock::takeFromGoneProcess(path))
        return;
    if (RunLock::isEmptyAndOld(path))
        QFile::remove(path);
}

bool LandingLocks::take(const QStringList &folders, QString *failedPath, QString *reason)
{
    QStringList canonical;
    for (const QString &folder : folders)
        canonical.append(canonicalFolder(folder));
    canonical.sort();
    canonical.removeDuplicates();
    for (const QString &folder : qAsConst(canonical)) {
        if (!takeOne(folder, reason)) {
            *failedPath = lockPath(folder);
            return false;
        }
    }
    return true;
}

bool LandingLocks::takeOne(const QString &folder, QString *reason)
{
    const QString path = lockPath(folder);
    std::unique_ptr<QLockFile> lock = RunLock::make(path);
    PolledWait wait(BoundMs, [&folder, &path] {
        return QStringLiteral("Waiting for another run to put its files in place in \"%1\" (\"%2\" is taken)")
            .arg(folder, path);
    });
    while (!lock->tryLock(0)) {
        const int error = errno;
        if (lock->error() != QLockFile::LockFailedError) {
            *reason = qt_error_string(error);
            return false;
        }
        if (RunLock::isEmptyAndOld(path)) {
            QFile::remove(path);
            continue;
        }
        if (!wait.goOn(reason))
            return false;
    }
    locks_.push_back(std::move(lock));
    return true;
}
