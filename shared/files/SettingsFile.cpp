#include "files/SettingsFile.h"

#include "files/BoundedRead.h"
#include "files/IniText.h"
#include "files/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The bytes of the file at path, none when there is no file; stamp tells
// that file from another or a changed one. A file whose stamp equals stamp
// is not read again. The path is checked before it is opened: opening a
// FIFO waits for a writer.
bool readFile(const QString &path, QByteArray *stamp, bool *unchanged, QByteArray *bytes, QString *reason)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        if (errno != ENOENT) {
            *reason = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        *unchanged = stamp->isEmpty();
        stamp->clear();
        bytes->clear();
        return true;
    }
    if (!S_ISREG(status.st_mode)) {
        *reason = QStringLiteral("not a regular file");
        return false;
    }
    const QByteArray now = QByteArray::number(qulonglong(status.st_dev)) + ':' +
                           QByteArray::number(qulonglong(status.st_ino)) + ':' +
                           QByteArray::number(qlonglong(status.st_size)) + ':' +
                           QByteArray::number(qlonglong(status.st_mtim.tv_sec)) + '.' +
                           QByteArray::number(qlonglong(status.st_mtim.tv_nsec));
    *unchanged = now == *stamp;
    if (*unchanged)
        return true;
    if (!BoundedRead::readAll(path, bytes, reason))
        return false;
    *stamp = now;
    return true;
}

} // namespace

SettingsFile::SettingsFile(const QString &path) : path_(path)
{
}

QString SettingsFile::userPath(const QString &organisation, const QString &application)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.config");
    return QStringLiteral("%1/%2/%3.conf").arg(folder, organisation, application);
}

SettingsFile &SettingsFile::application()
{
    static SettingsFile file(userPath(QCoreApplication::organizationName(), QCoreApplication::applicationName()));
    return file;
}

QVariant SettingsFile::value(const QString &key, const QVariant &defaultValue) const
{
    read();
    return values_.value(key, defaultValue);
}

bool SettingsFile::setValue(const QString &key, const QVariant &value)
{
    unsaved_.insert(key, value);
    read();
    if (unreadable_) {
        values_.insert(key, value);
        return false;
    }
    // A folder that cannot be made fails the save, with the reason.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QString reason;
    if (!WholeFile::save(path_, IniText::write(values_), &reason)) {
        say(QStringLiteral("Cannot save the settings file %1 (%2)").arg(path_, reason));
        return false;
    }
    unsaved_.clear();
    return true;
}

void SettingsFile::read() const
{
    if (unreadable_)
        return;
    QByteArray bytes;
    QString reason;
    bool unchanged = false;
    if (!readFile(path_, &readStamp_, &unchanged, &bytes, &reason)) {
        unreadable_ = true;
        say(QStringLiteral("Cannot read the settings file %1 (%2): the defaults are used, and the file is left "
                           "as it is")
                .arg(path_, reason));
        return;
    }
    if (!unchanged)
        values_ = IniText::parse(bytes);
    for (auto it = unsaved_.cbegin(); it != unsaved_.cend(); ++it)
        values_.insert(it.key(), it.value());
}

void SettingsFile::say(const QString &text) const
{
    if (said_)
        return;
    said_ = true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(text));
    std::fflush(stderr);
}
