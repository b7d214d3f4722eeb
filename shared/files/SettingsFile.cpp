/*
 * Reads and saves a program's settings through a short-lived QSettings for each access, with
 * changes that are not on disk yet taking precedence over it. Reads that unsaved_ cannot answer,
 * and every save, go through open(): it checks the files, then tries once to put right a killed
 * run's change, and only then builds the QSettings. The mutable flags remember what an earlier
 * access found, so even a const read can change how later ones behave.
 */
#include "files/SettingsFile.h"

#include "files/BoundedRead.h"
#include "files/SettingsReadBack.h"
#include "files/SettingsWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

SettingsFile::SettingsFile(const QString &organisation, const QString &application)
    : organisation_(organisation), application_(application), path_(userPath(organisation, application))
{
    // QSettings reads, under the user's file, the organisation's beside it
    // and the application's and the organisation's in each system folder.
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // standardLocations() puts the writable folder first; the check keeps removeFirst() off an
    // empty list.
    if (!folders.isEmpty())
        folders.removeFirst(); // the user's
    // For /home/u/.config/Org/App.conf this gives /home/u/.config/Org.conf.
    others_.append(QFileInfo(path_).absolutePath() + QStringLiteral(".conf"));
    for (const QString &folder : qAsConst(folders)) {
        others_.append(QStringLiteral("%1/%2/%3.conf").arg(folder, organisation, application));
        others_.append(QStringLiteral("%1/%2.conf").arg(folder, organisation));
    }
}

// With alone_ set, open() goes by the path, so organisation_ and application_ can stay empty.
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
    // Each key by the name that QSettings reads back, as it is written.
    const QString name = SettingsReadBack::name(key);
    const auto unsaved = unsaved_.constFind(name);
    // An unsaved change wins over the file, even where its value is an invalid QVariant:
    // defaultValue is then not used.
    if (unsaved != unsaved_.cend())
        return *unsaved;
    const std::unique_ptr<QSettings> settings = open();
    return settings ? settings->value(name, defaultValue) : defaultValue;
}

bool SettingsFile::setValue(const QString &key, const QVariant &value)
{
    return setValues({{key, value}});
}

bool SettingsFile::setValues(const QVariantMap &values)
{
    // Stored before open(), so that the values can be read in this run even where the file is
    // refused. "General/a" and "general/a" become one entry, and the later in the map's order,
    // "general/a", wins.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        unsaved_.insert(SettingsReadBack::name(it.key()), it.value());
    const std::unique_ptr<QSettings> settings = open();
    if (!settings)
        return false;
    // Changes that an earlier write could not save go with this one.
    QString reason;
    SettingsWrite write(path_, unsaved_, !lockWasHeld_);
    const bool saved = write.save(*settings, &reason);
    if (write.leftoverPutBack())
        sayLeftoverPutBack();
    if (!saved) {
        // A failure for another reason does not clear the flag; only a save does.
        lockWasHeld_ = lockWasHeld_ || write.lockWasHeld();
        say(path_, QStringLiteral("Cannot save the settings file %1 (%2)").arg(path_, reason));
        return false;
    }
    lockWasHeld_ = false;
    unsaved_.clear();
    return true;
}

std::unique_ptr<QSettings> SettingsFile::open() const
{
    if (!checkFiles())
        return nullptr;
    // After checkFiles(), so that recovery does not run on a user file refused there. The flag is
    // set before the attempt, which is made once even where another run holds the lock.
    if (!recovered_) {
        recovered_ = true;
        if (SettingsWrite::recoverKilledRun(path_))
            sayLeftoverPutBack();
    }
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
            // other refers into others_, so it is used before clear(), and the break is needed
            // because clear() invalidates the loop's iterators.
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
    // stat() follows links, so a link to a missing target counts as absent too. Any other error is
    // left to checkFile().
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 && errno == ENOENT)
        return true;
    return BoundedRead::checkFile(path, reason);
}

void SettingsFile::sayLeftoverPutBack() const
{
    // Said apart from a failure to save, which may follow.
    say(path_ + QStringLiteral(" put back"),
        QStringLiteral("Put back the settings file %1 as it was before a run that was killed while it changed it "
                       "(the file was missing, cut short or lacked a key of it): values written to it since are "
                       "undone")
            .arg(path_));
}

void SettingsFile::say(const QString &what, const QString &text) const
{
    if (said_.contains(what))
        return;
    said_.insert(what);
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(text));
    std::fflush(stderr);
}
