#include "files/SettingsReadBack.h"

#include "files/BoundedRead.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <atomic>

namespace {

// Writes bytes to a name in folder that no QSettings of this process has
// held; that name, or none with the reason.
QString freshCopy(const QTemporaryDir &folder, const QByteArray &bytes, QString *reason)
{
    static std::atomic<int> taken{0};
    if (!folder.isValid()) {
        *reason = QStringLiteral("cannot read it back: %1").arg(folder.errorString());
        return QString();
    }
    QFile file(folder.filePath(QStringLiteral("settings-%1.conf").arg(++taken)));
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush())
        return file.fileName();
    *reason = QStringLiteral("cannot read it back: %1").arg(file.errorString());
    return QString();
}

bool readIn(const QTemporaryDir &folder, const QByteArray &bytes, QVariantMap *values, QString *reason)
{
    const QString path = freshCopy(folder, bytes, reason);
    if (path.isEmpty())
        return false;
    const QSettings settings(path, QSettings::IniFormat);
    values->clear();
    // A key of no name is read, and has no value that QSettings gives.
    for (const QString &key : settings.allKeys())
        values->insert(key, key.isEmpty() ? QVariant() : settings.value(key));
    return true;
}

} // namespace

namespace SettingsReadBack {

bool read(const QByteArray &bytes, QVariantMap *values, QString *reason)
{
    const QTemporaryDir folder;
    return readIn(folder, bytes, values, reason);
}

bool readAfterChange(const QByteArray &bytes, const QVariantMap &changes, QVariantMap *values, QString *reason)
{
    const QTemporaryDir folder;
    const QString path = freshCopy(folder, bytes, reason);
    if (path.isEmpty())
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
    // QSettings keeps what it wrote of path: its reading goes through
    // another name.
    QByteArray written;
    return BoundedRead::readAll(path, &written, reason) && readIn(folder, written, values, reason);
}

QString name(const QString &key)
{
    QStringList parts = key.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() > 1 && parts.constFirst().compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
        parts.first() = QStringLiteral("General");
    return parts.join(QLatin1Char('/'));
}

} // namespace SettingsReadBack
