#include "files/SettingsFile.h"

#include "files/BoundedRead.h"
#include "files/WholeFile.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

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

// Writes bytes zero bytes beside path and drops them; false with the
// system's reason when they do not fit (a file size limit, a full disk) or
// the file cannot be replaced.
bool tryWrite(const QString &path, qint64 bytes, QString *reason)
{
    QSaveFile trial(path);
    if (!WholeFile::open(trial, reason) || !WholeFile::write(trial, QByteArray(int(bytes), '\0'), reason))
        return false;
    trial.cancelWriting();
    return true;
}

} // namespace

SettingsFile::SettingsFile(const QString &organisation, const QString &application)
    : organisation_(organisation), application_(application), path_(userPath(organisation, application))
{
    // QSettings reads, under the user's file, the organisation's beside it
    // and the application's and the organisation's in each system folder.
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    if (!folders.isEmpty())
        folders.removeFirst(); // the user's
    others_.append(QFileInfo(path_).absolutePath() + QStringLiteral(".conf"));
    for (const QString &folder : qAsConst(folders)) {
        others_.append(QStringLiteral("%1/%2/%3.conf").arg(folder, organisation, application));
        others_.append(QStringLiteral("%1/%2.conf").arg(folder, organisation));
    }
}

SettingsFile::SettingsFile(const QString &path) : path_(path), alone_(true)
{
}

SettingsFile::~SettingsFile() = default;

QString SettingsFile::userPath(const QString &organisation, const QString &application)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.config");
    return QStringLiteral("%1/%2/%3.conf").arg(folder, organisation, application);
}

SettingsFile &SettingsFile::application()
{
    static SettingsFile file(QCoreApplication::organizationName(), QCoreApplication::applicationName());
    return file;
}

QVariant SettingsFile::value(const QString &key, const QVariant &defaultValue) const
{
    const auto unsaved = unsaved_.constFind(key);
    if (unsaved != unsaved_.cend())
        return *unsaved;
    const std::unique_ptr<QSettings> settings = open();
    return settings ? settings->value(key, defaultValue) : defaultValue;
}

bool SettingsFile::setValue(const QString &key, const QVariant &value)
{
    unsaved_.insert(key, value);
    const std::unique_ptr<QSettings> settings = open();
    if (!settings)
        return false;
    QString reason;
    if (!save(*settings, &reason)) {
        say(path_, QStringLiteral("Cannot save the settings file %1 (%2)").arg(path_, reason));
        return false;
    }
    unsaved_.clear();
    return true;
}

std::unique_ptr<QSettings> SettingsFile::open() const
{
    if (!checkFiles())
        return nullptr;
    if (alone_)
        return std::make_unique<QSettings>(path_, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisation_, application_);
}

bool SettingsFile::checkFiles() const
{
    const QString refusal = QStringLiteral("Cannot read the settings file %1 (%2): the defaults are used, and the "
                                           "file is left as it is");
    if (unreadable_)
        return false;
    QString reason;
    if (!readable(path_, &reason)) {
        unreadable_ = true;
        say(path_, refusal.arg(path_, reason));
        return false;
    }
    for (const QString &other : qAsConst(others_)) {
        if (!readable(other, &reason)) {
            say(other, refusal.arg(other, reason));
            alone_ = true;
            others_.clear();
            break;
        }
    }
    return true;
}

bool SettingsFile::readable(const QString &path, QString *reason)
{
    // An absent file reads as empty, and the first change makes it.
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 && errno == ENOENT)
        return true;
    return BoundedRead::checkFile(path, reason);
}

bool SettingsFile::save(QSettings &settings, QString *reason)
{
    // The trial writes as many bytes as the file can come to with this
    // run's changes: what it holds now and, for each change, more than
    // QSettings writes for it.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    qint64 bytes = QFileInfo(path_).size();
    for (auto it = unsaved_.cbegin(); it != unsaved_.cend(); ++it)
        bytes += entryBound(it.key(), it.value());
    if (!tryWrite(path_, bytes, reason))
        return false;
    for (auto it = unsaved_.cbegin(); it != unsaved_.cend(); ++it)
        settings.setValue(it.key(), it.value());
    settings.sync();
    if (settings.status() != QSettings::AccessError)
        return true;
    // QSettings names no reason: the trial again finds the system's.
    if (tryWrite(path_, bytes, reason))
        *reason = QStringLiteral("QSettings could not replace it");
    return false;
}

void SettingsFile::say(const QString &path, const QString &text) const
{
    if (said_.contains(path))
        return;
    said_.insert(path);
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(text));
    std::fflush(stderr);
}
