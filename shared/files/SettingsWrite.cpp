#include "files/SettingsWrite.h"

#include "files/BoundedRead.h"
#include "files/EarlierFile.h"
#include "files/FolderLock.h"
#include "files/SettingsReadBack.h"
#include "files/StopRequest.h"
#include "files/WholeFile.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

namespace {

// As long as QSettings' own lock waits before it takes over a lock that it
// finds stale (QLockFile's stale time).
const qint64 LockBoundMs = 30000;

// More bytes than QSettings writes for key and value: a character takes at
// most six as an escape, a byte of the value's stream at most four.
qint64 entryBound(const QString &key, const QVariant &value)
{
    QByteArray streamed;
    QDataStream stream(&streamed, QIODevice::WriteOnly);
    stream << value;
    return 6 * qint64(key.size()) + 4 * qint64(streamed.size()) + 64;
}

// The bytes of the file at path, none where there is no file; false where
// it cannot be read.
bool readIfThere(const QString &path, QByteArray *bytes, QString *reason)
{
    bytes->clear();
    return !QFileInfo::exists(path) || BoundedRead::readAll(path, bytes, reason);
}

// Whether the file at path is whole and holds each key of the file at kept,
// which may be one that the user wrote, both as QSettings reads them: a
// killed run's change stays where it is whole, since it only adds keys or
// changes their values. A file that QSettings writes ends with a line end.
bool holdsKeysOf(const QString &path, const QString &kept)
{
    QByteArray bytes;
    QByteArray earlierBytes;
    QString ignored;
    if (!BoundedRead::readAll(path, &bytes, &ignored) || !BoundedRead::readAll(kept, &earlierBytes, &ignored))
        return false;
    if (bytes == earlierBytes)
        return true;
    const SettingsReadBack readBack(path);
    QVariantMap held;
    QVariantMap earlier;
    if (!bytes.endsWith('\n') || !readBack.read(path, bytes, &held, &ignored)
        || !readBack.read(kept, earlierBytes, &earlier, &ignored))
        return false;
    const QStringList keys = earlier.keys();
    return std::all_of(keys.cbegin(), keys.cend(), [&held](const QString &key) { return held.contains(key); });
}

// QSettings writes a change over what its process last read or wrote of
// the file while the file keeps its size and modification time, and that
// memory of its own write may name a user's keys otherwise than its reading
// of the file does: another time makes it read the file as it is now, as a
// run that starts now would, and as the check after the sync does.
void makeQSettingsReadAgain(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat file;
    if (::stat(name.constData(), &file) != 0)
        return;
    // QSettings tells times apart by the millisecond.
    struct timespec times[2] = {{0, UTIME_OMIT}, file.st_mtim};
    times[1].tv_nsec -= 1000000;
    if (times[1].tv_nsec < 0) {
        times[1].tv_nsec += 1000000000;
        --times[1].tv_sec;
    }
    ::utimensat(AT_FDCWD, name.constData(), times, 0);
}

// Writes bytes zeros into file; false with the system's reason.
bool fill(QSaveFile &file, qint64 bytes, QString *reason)
{
    return WholeFile::open(file, reason) && WholeFile::write(file, QByteArray(int(bytes), '\0'), reason);
}

QString waitNotice(const QString &path, const QString &holder)
{
    return QStringLiteral("Waiting for another run to save the settings file %1 (%2 holds its folder's lock)")
        .arg(path, holder);
}

} // namespace

SettingsWrite::SettingsWrite(const QString &path, const QVariantMap &changes, bool waitForLock)
    : path_(QFileInfo(path).absoluteFilePath()), changes_(changes), waitForLock_(waitForLock)
{
}

bool SettingsWrite::save(QSettings &settings, QString *reason)
{
    if (changes_.isEmpty())
        return true;
    if (!checkLockPaths(reason))
        return false;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // Without the lock of the folder where the second names are made,
    // putting the earlier file back could undo another run's change.
    const QString file = WholeFile::replacedPath(path_);
    FolderLock lock(QFileInfo(file).absolutePath());
    const auto notice = [this](const QString &holder) { return waitNotice(path_, holder); };
    if (!lock.lock(waitForLock_ ? LockBoundMs : 0, notice, reason)) {
        lockWasHeld_ = lock.wasHeld() && !StopRequest::isRequested();
        return false;
    }
    leftoverPutBack_ = putRightKilledRuns(file);
    QByteArray before;
    if (!readIfThere(path_, &before, reason))
        return false;
    EarlierFile earlier(file);
    const bool linked = earlier.keep();
    // The check's write beside the file takes what the sync takes, and is
    // gone before it.
    const qint64 copyBytes = linked ? 0 : QFileInfo(file).size();
    QByteArray written;
    if (!reserve(copyBytes, reason) || !askQSettings(file, before, copyBytes, &written, reason)) {
        earlier.drop();
        return false;
    }
    if (!linked && !earlier.copy(reason))
        return false;
    makeQSettingsReadAgain(path_);
    for (auto it = changes_.cbegin(); it != changes_.cend(); ++it)
        settings.setValue(it.key(), it.value());
    settings.sync();
    const bool synced = settings.status() != QSettings::AccessError;
    QString failure = synced ? QStringLiteral("QSettings wrote it cut short")
                             : QStringLiteral("QSettings could not replace it");
    if (synced && holds(written, &failure)) {
        earlier.drop();
        return true;
    }
    earlier.putBack();
    // QSettings names no reason: the trial again finds the system's.
    if (reserve(0, reason))
        *reason = failure;
    return false;
}

bool SettingsWrite::askQSettings(const QString &file, const QByteArray &before, qint64 copyBytes,
                                 QByteArray *written, QString *reason) const
{
    if (SettingsReadBack(file).readAfterChange(before, changes_, written, reason))
        return true;
    // Where the space went since the trial, the same trial fails now, and
    // names the system's reason.
    const QString failure = *reason;
    if (reserve(copyBytes, reason))
        *reason = failure;
    return false;
}

bool SettingsWrite::holds(const QByteArray &written, QString *reason) const
{
    // Under the folder's lock, QSettings wrote the change over the file
    // that the check wrote it over, and wrote it alike: a sync cut short is
    // not that.
    QByteArray bytes;
    return BoundedRead::readAll(path_, &bytes, reason) && bytes == written;
}

bool SettingsWrite::recoverKilledRun(const QString &path)
{
    const QString file = WholeFile::replacedPath(QFileInfo(path).absoluteFilePath());
    FolderLock lock(QFileInfo(file).absolutePath());
    return lock.tryLock() && putRightKilledRuns(file);
}

bool SettingsWrite::putRightKilledRuns(const QString &file)
{
    // Before this run makes names of its own: a killed run of its process
    // id may have left them.
    SettingsReadBack::removeLeftovers(file);
    return EarlierFile::recoverLeftovers(file, holdsKeysOf);
}

bool SettingsWrite::checkLockPaths(QString *reason) const
{
    // QSettings locks <file>.lock, and QLockFile takes a stale lock through
    // <file>.lock.rmlock.
    const QString lock = path_ + QStringLiteral(".lock");
    for (const QString &path : {lock, lock + QStringLiteral(".rmlock")}) {
        struct stat status;
        if (::lstat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode)) {
            *reason = QStringLiteral("its lock file %1 is not a regular file").arg(path);
            return false;
        }
    }
    return true;
}

bool SettingsWrite::reserve(qint64 copyBytes, QString *reason) const
{
    // Held at once, as the check's write beside the file and then the
    // earlier file's copy and the sync hold them: a copy of the file, where
    // one is made; the new file, which holds what the file holds now and,
    // for each change, at most entryBound more; and the lock file, whose few
    // bytes take a block as one byte does.
    qint64 bytes = QFileInfo(path_).size();
    for (auto it = changes_.cbegin(); it != changes_.cend(); ++it)
        bytes += entryBound(it.key(), it.value());
    QSaveFile copy(path_);
    QSaveFile file(path_);
    QSaveFile lock(path_);
    const bool fit =
        (copyBytes == 0 || fill(copy, copyBytes, reason)) && fill(file, bytes, reason) && fill(lock, 1, reason);
    // Written beside the file, and dropped.
    copy.cancelWriting();
    file.cancelWriting();
    lock.cancelWriting();
    return fit;
}
