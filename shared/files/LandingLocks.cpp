#include "files/LandingLocks.h"

#include "files/BoundedRead.h"
#include "files/PolledWait.h"
#include "files/RunLock.h"
#include "files/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <atomic>
#include <cerrno>
#include <map>

namespace {

const char LockName[] = ".orv-landing.lock";

// Another run holds a lock for its renames only: two minutes are a run that
// hangs.
std::atomic<qint64> boundMs{120 * 1000};

// One name for a folder however the runs reach it.
QString canonicalFolder(const QString &folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// What holds a lock that is taken: another run, named by the process id that
// it wrote into the lock, or a file of that name that is no run's lock.
QString holderOf(const QLockFile &lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application))
        return QStringLiteral("a file that names no process");
    if (application.isEmpty())
        return QStringLiteral("by process %1").arg(pid);
    return QStringLiteral("by %1, process %2").arg(application).arg(pid);
}

// Why a file at path cannot be read as a lock; empty when it can.
QString lockFault(const QString &path)
{
    QString reason;
    if (!WholeFile::checkRegular(path, &reason))
        return reason;
    const QFileInfo lock(path);
    return lock.exists() && lock.size() > BoundedRead::MaxFileBytes ? BoundedRead::tooLarge(lock.size()) : QString();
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
    const QString fault = lockFault(path);
    if (fault.isEmpty())
        return true;
    *reason = QStringLiteral("its lock \"%1\" is refused (%2)").arg(path, fault);
    return false;
}

QString LandingLocks::failureMessage(const QString &folder, const QString &reason)
{
    return QStringLiteral("Cannot put the files in place in \"%1\": %2").arg(folder, reason);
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

void LandingLocks::setWaitBound(qint64 ms)
{
    boundMs = ms;
}

LandingLocks::Outcome LandingLocks::take(const QStringList &folders, bool waitWhileTaken, QString *failedFolder,
                                         QString *reason)
{
    // Sorted by the canonical path; a folder reached by two names is named
    // by the first.
    std::map<QString, QString> named;
    for (const QString &folder : folders)
        named.emplace(canonicalFolder(folder), folder);
    for (const auto &folder : named) {
        const Outcome outcome = takeOne(folder.second, folder.first, waitWhileTaken, reason);
        if (outcome != Taken) {
            *failedFolder = folder.second;
            return outcome;
        }
    }
    return Taken;
}

LandingLocks::Outcome LandingLocks::takeOne(const QString &folder, const QString &canonical, bool waitWhileTaken,
                                            QString *reason)
{
    const QString path = lockPath(canonical);
    const QString named = lockPath(folder);
    std::unique_ptr<QLockFile> lock = RunLock::make(path);
    const qint64 bound = boundMs;
    PolledWait wait(bound, [&] {
        return QStringLiteral("Waiting to put the files in place in \"%1\": its lock \"%2\" is taken (%3)")
            .arg(folder, named, holderOf(*lock));
    });
    while (!lock->tryLock(0)) {
        const int error = errno;
        if (lock->error() != QLockFile::LockFailedError) {
            *reason = QStringLiteral("its lock \"%1\" cannot be taken (%2)").arg(named, qt_error_string(error));
            return Refused;
        }
        if (RunLock::isEmptyAndOld(path)) {
            QFile::remove(path);
            continue;
        }
        if (!waitWhileTaken) {
            *reason = QStringLiteral("its lock \"%1\" is taken (%2)").arg(named, holderOf(*lock));
            return Refused;
        }
        QString gaveUp;
        if (wait.goOn(&gaveUp))
            continue;
        if (wait.stopped())
            return Stopped;
        *reason = QStringLiteral("its lock \"%1\" was still taken after %2 seconds (%3)")
                      .arg(named)
                      .arg(bound / 1000)
                      .arg(holderOf(*lock));
        return Refused;
    }
    locks_.push_back(std::move(lock));
    return Taken;
}
