#include "files/SettingsWrite.h"

#include "files/BoundedRead.h"
#include "files/EarlierFile.h"
#include "files/FolderLock.h"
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

// More bytes than QSettings writes for key and value: a character takes at
// most six as an escape, a byte of the value's stream at most four.
qint64 entryBound(const QString &key, const QVariant &value)
{
    QByteArray streamed;
    QDataStream stream(&streamed, QIODevice::WriteOnly);
    stream << value;
    return 6 * qint64(key.size()) + 4 * qint64(streamed.size()) + 64;
}

// The lines of a file that QSettings wrote that hold a key. It writes each
// key on a line of its own ("key=value", key and value escaped, so that
// neither breaks the line nor starts with '['), under a line for each
// section ("[section]"), with an empty line between sections.
int keyLines(const QByteArray &bytes)
{
    int keys = 0;
    for (const QByteArray &line : bytes.split('\n'))
        keys += !line.isEmpty() && !line.startsWith('[') ? 1 : 0;
    return keys;
}

// The keys of the settings file at path alone.
QStringList fileKeys(const QString &path)
{
    return QSettings(path, QSettings::IniFormat).allKeys();
}

// Whether the file at path, as QSettings writes one, is whole (not cut
// short: each of its lines ends, and each line of a key was read as one)
// and holds every key of keys.
bool holdsKeys(const QString &path, const QStringList &keys)
{
    QByteArray bytes;
    QString ignored;
    if (!BoundedRead::readAll(path, &bytes, &ignored) || !bytes.endsWith('\n'))
        return false;
    const QStringList held = fileKeys(path);
    if (keyLines(bytes) != held.size())
        return false;
    const QSet<QString> heldSet(held.cbegin(), held.cend());
    return std::all_of(keys.cbegin(), keys.cend(), [&heldSet](const QString &key) { return heldSet.contains(key); });
}

} // namespace

SettingsWrite::SettingsWrite(const QString &path, const QVariantMap &changes)
    : path_(QFileInfo(path).absoluteFilePath()), changes_(changes)
{
}

bool SettingsWrite::save(QSettings &settings, QString *reason) const
{
    if (!checkLockPaths(reason))
        return false;
    const QString folder = QFileInfo(path_).absolutePath();
    QDir().mkpath(folder);
    const FolderLock lock(folder);
    EarlierFile earlier(WholeFile::replacedPath(path_));
    // A killed run's change stays where it is whole: it only adds keys or
    // changes their values.
    if (lock.isLocked())
        earlier.recoverLeftover(
            [](const QString &file, const QString &kept) { return holdsKeys(file, fileKeys(kept)); });
    if (!reserve(reason))
        return false;
    // Without the folder's lock, putting the earlier file back could undo
    // another run's change.
    const bool kept = lock.isLocked() && earlier.keep();
    for (auto it = changes_.cbegin(); it != changes_.cend(); ++it)
        settings.setValue(it.key(), it.value());
    settings.sync();
    const bool synced = settings.status() != QSettings::AccessError;
    // What settings means the file to hold, without the keys of the
    // organisation's and the system's files.
    settings.setFallbacksEnabled(false);
    if (synced && holdsKeys(path_, settings.allKeys())) {
        earlier.drop();
        return true;
    }
    if (kept)
        earlier.putBack();
    // QSettings names no reason: the trial again finds the system's.
    if (reserve(reason))
        *reason =
            synced ? QStringLiteral("QSettings wrote it cut short") : QStringLiteral("QSettings could not replace it");
    if (synced && !kept)
        *reason += QStringLiteral("; the earlier file could not be kept");
    return false;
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

bool SettingsWrite::reserve(QString *reason) const
{
    // Held at once, as the sync holds them: the new file, which holds what
    // the file holds now and, for each change, at most entryBound more; and
    // the lock file, whose few bytes take a block as one byte does.
    qint64 bytes = QFileInfo(path_).size();
    for (auto it = changes_.cbegin(); it != changes_.cend(); ++it)
        bytes += entryBound(it.key(), it.value());
    QSaveFile file(path_);
    QSaveFile lock(path_);
    const bool fit = WholeFile::open(file, reason) && WholeFile::write(file, QByteArray(int(bytes), '\0'), reason)
                     && WholeFile::open(lock, reason) && WholeFile::write(lock, QByteArray(1, '\0'), reason);
    // Written beside the file, and dropped.
    file.cancelWriting();
    lock.cancelWriting();
    return fit;
}
