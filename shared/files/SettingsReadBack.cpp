#include "files/SettingsReadBack.h"

#include "files/BoundedRead.h"
#include "files/LeftoverNames.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>

#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace {

const QString Infix = QStringLiteral(".orv-readback-");

const QString CopyFailure = QStringLiteral("cannot read it back: QSettings could not write its copy");

// A name's end after Infix: the process id and a count in decimal digits,
// then, for QSettings' lock file of the name or QSaveFile's new file beside
// it (the temporary, or the link that it renames into place), ".lock" or a
// dot and six ASCII letters.
const QRegularExpression End(
    QRegularExpression::anchoredPattern(QStringLiteral("([1-9][0-9]*)-[1-9][0-9]*(\\.lock|\\.[A-Za-z]{6})?")));

void remove(const QString &path)
{
    ::unlink(QFile::encodeName(path).constData());
}

bool link(const QString &source, const QString &name)
{
    return ::link(QFile::encodeName(source).constData(), QFile::encodeName(name).constData()) == 0;
}

// Where the file system makes no hard links: a new file of bytes at name,
// never one that was there; false with the system's reason.
bool copy(const QString &name, const QByteArray &bytes, QString *reason)
{
    QFile file(name);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(bytes) == bytes.size() && file.flush())
        return true;
    *reason = QStringLiteral("cannot read it back: %1").arg(file.errorString());
    if (file.isOpen())
        file.remove();
    return false;
}

// Whether QSettings wrote changes over the file at path: its new file
// replaces the name.
bool writeChanges(const QString &path, const QVariantMap &changes)
{
    QSettings settings(path, QSettings::IniFormat);
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        settings.setValue(it.key(), it.value());
    settings.sync();
    // A file that it reads in part (a byte order mark, a line of another
    // form) is a FormatError, and written all the same.
    return settings.status() != QSettings::AccessError;
}

// What QSettings reads at path, a name that no QSettings of the process
// has read.
QVariantMap readAt(const QString &path)
{
    const QSettings settings(path, QSettings::IniFormat);
    QVariantMap values;
    // A key of no name is read, and has no value that QSettings gives.
    for (const QString &key : settings.allKeys())
        values.insert(key, key.isEmpty() ? QVariant() : settings.value(key));
    return values;
}

} // namespace

SettingsReadBack::SettingsReadBack(const QString &file) : file_(file) {}

bool SettingsReadBack::read(const QString &source, const QByteArray &bytes, QVariantMap *values, QString *reason) const
{
    const QString name = freshName();
    if (!link(source, name) && !copy(name, bytes, reason))
        return false;
    *values = readAt(name);
    remove(name);
    return true;
}

bool SettingsReadBack::readAfterChange(const QByteArray &bytes, const QVariantMap &changes, QByteArray *written,
                                       QString *reason) const
{
    const QString name = freshName();
    if (!link(file_, name) && !copy(name, bytes, reason))
        return false;
    const bool synced = writeChanges(name, changes);
    // QSettings keeps what it wrote of the name: its reading goes through
    // another, a hard link, or a copy once this one is gone, so that the
    // folder never holds two.
    const QString again = freshName();
    const bool read = synced && BoundedRead::readAll(name, written, reason);
    const bool linked = read && link(name, again);
    remove(name);
    if (!read || (!linked && !copy(again, *written, reason))) {
        if (!synced)
            *reason = CopyFailure;
        return false;
    }
    const QVariantMap values = readAt(again);
    remove(again);
    // A write that a full disk cut short looks whole to QSettings: it lacks
    // a line end or a changed key.
    const QStringList keys = changes.keys();
    const auto isRead = [&values](const QString &key) { return values.contains(SettingsReadBack::name(key)); };
    if (written->endsWith('\n') && std::all_of(keys.cbegin(), keys.cend(), isRead))
        return true;
    *reason = CopyFailure;
    return false;
}

void SettingsReadBack::removeLeftovers(const QString &file)
{
    for (const LeftoverNames::Leftover &leftover : LeftoverNames::find(file, Infix, End))
        remove(leftover.path);
}

QString SettingsReadBack::name(const QString &key)
{
    QStringList parts = key.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() > 1 && parts.constFirst().compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
        parts.first() = QStringLiteral("General");
    return parts.join(QLatin1Char('/'));
}

QString SettingsReadBack::freshName() const
{
    // No QSettings of the process has read a name of a later count.
    static std::atomic<int> made{0};
    return QStringLiteral("%1%2%3-%4").arg(file_, Infix).arg(qint64(::getpid())).arg(++made);
}
