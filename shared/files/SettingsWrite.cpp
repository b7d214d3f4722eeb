#include "files/SettingsWrite.h"

#include "files/BoundedRead.h"
#include "files/EarlierFile.h"
#include "files/FolderLock.h"
#include "files/SettingsKeys.h"
#include "files/StopRequest.h"
#include "files/WholeFile.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QSettings>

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

// The keys of the file at path as its bytes hold them; false where it
// cannot be read, or is not all as QSettings writes a file (cut short).
bool fileKeys(const QString &path, QStringList *keys)
{
    QByteArray bytes;
    QString ignored;
    return BoundedRead::readAll(path, &bytes, &ignored) && SettingsKeys::read(bytes, keys);
}

// Whether the file at path is whole and holds each key of the file at kept,
// which may be one that the user wrote: a killed run's change stays where
// it is whole, since it only adds keys or changes their values.
bool holdsKeysOf(const QString &path, const QString &kept)
{
    QStringList held;
    QStringList earlier;
    fileKeys(kept, &earlier);
    if (!fileKeys(path, &held))
        return false;
    const QSet<QString> heldSet(held.cbegin(), held.cend());
    const QStringList earlierWritten = SettingsKeys::written(earlier);
    return std::all_of(earlierWritten.cbegin(), earlierWritten.cend(),
                       [&heldSet](const QString &key) { return heldSet.contains(key); });
}

// Whether the file at path is whole and holds the keys that QSettings
// writes for keys, no more and no fewer.
bool holdsJust(const QString &path, const QStringList &keys)
{
    QStringList held;
    if (!fileKeys(path, &held))
        return false;
    QStringList expected = SettingsKeys::written(keys);
    held.sort();
    expected.sort();
    return held == expected;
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
    EarlierFile::recoverLeftovers(file, holdsKeysOf);
    EarlierFile earlier(file);
    const bool linked = earlier.keep();
    if (!reserve(linked ? 0 : QFileInfo(file).size(), reason)) {
        earlier.drop();
        return false;
    }
    if (!linked && !earlier.copy(reason))
        return false;
    for (auto it = changes_.cbegin(); it != changes_.cend(); ++it)
        settings.setValue(it.key(), it.value());
    settings.sync();
    const bool synced = settings.status() != QSettings::AccessError;
    // What settings means the file to hold, without the keys of the
    // organisation's and the system's files.
    settings.setFallbacksEnabled(false);
    if (synced && holdsJust(path_, settings.allKeys())) {
        earlier.drop();
        return true;
    }
    earlier.putBack();
    // QSettings names no reason: the trial again finds the system's.
    if (reserve(0, reason))
        *reason =
            synced ? QStringLiteral("QSettings wrote it cut short") : QStringLiteral("QSettings could not replace it");
    return false;
}

void SettingsWrite::recoverKilledRun(const QString &path)
{
    const QString file = WholeFile::replacedPath(QFileInfo(path).absoluteFilePath());
    FolderLock lock(QFileInfo(file).absolutePath());
    if (lock.tryLock())
        EarlierFile::recoverLeftovers(file, holdsKeysOf);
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
    // Held at once, as the copy and the sync hold them: the copy of the
    // earlier file, where one is made; the new file, which holds what
    // the file holds now and, for each change, at most entryBound more; and
    // the lock file, whose few bytes take a block as one byte does.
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
