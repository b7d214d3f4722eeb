#include "files/SettingsReadBack.h"

#include "files/BoundedRead.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <atomic>

namespace {

// A name that no QSettings of this process has held, in folder.
QString freshPath(const QTemporaryDir &folder)
{
    static std::atomic<int> taken{0};
    return folder.filePath(QStringLiteral("settings-%1.conf").arg(++taken));
}

bool copyTo(const QString &path, const QByteArray &bytes, QString *reason)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush())
        return true;
    *reason = QStringLiteral("cannot read it back: %1").arg(file.errorString());
    return false;
}

bool makeFolder(const QTemporaryDir &folder, QString *reason)
{
    if (folder.isValid())
        return true;
    *reason = QStringLiteral("cannot read it back: %1").arg(folder.errorString());
    return false;
}

} // namespace

namespace SettingsReadBack {

bool read(const QByteArray &bytes, QVariantMap *values, QString *reason)
{
    const QTemporaryDir folder;
    const QString path = freshPath(folder);
    if (!makeFolder(folder, reason) || !copyTo(path, bytes, reason))
        return false;
    const QSettings settings(path, QSettings::IniFormat);
    values->clear();
    // A key of no name is read, and has no value that QSettings gives.
    for (const QString &key : settings.allKeys())
        values->insert(key, key.isEmpty() ? QVariant() : settings.value(key));
    return true;
}

bool readAfterChange(const QByteArray &bytes, const QVariantMap &changes, QVariantMap *values, QString *reason)
{
    const QTemporaryDir folder;
    const QString path = freshPath(folder);
    if (!makeFolder(folder, reason) || !copyTo(path, bytes, reason))
        return false;
    {
        QSettings settings(path, QSettings::IniFormat);
        // A copy of its own: written in place, without a sync to the disk.
        settings.setAtomicSyncRequired(false);
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            settings.setValue(it.key(), it.value());
        settings.sync();
        // A file that it reads in part (a byte order mark, a line of
        // another form) is a FormatError, and written all the same.
        if (settings.status() == QSettings::AccessError) {
            *reason = QStringLiteral("cannot read it back: QSettings could not write its copy");
            return false;
        }
    }
    QByteArray written;
    return BoundedRead::readAll(path, &written, reason) && read(written, values, reason);
}

QString name(const QString &key)
{
    QStringList parts = key.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() > 1 && parts.constFirst().compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
        parts.first() = QStringLiteral("General");
    return parts.join(QLatin1Char('/'));
}

} // namespace SettingsReadBack
