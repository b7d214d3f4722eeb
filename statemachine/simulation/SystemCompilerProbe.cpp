#include "simulation/SystemCompilerProbe.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

QString SystemCompilerProbe::registryValue(const QString &key) const
{
#ifdef Q_OS_WIN
    QSettings registry(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft"), QSettings::NativeFormat);
    return registry.value(key, QVariant()).toString();
#else
    Q_UNUSED(key);
    return QString();
#endif
}

QStringList SystemCompilerProbe::driveRoots() const
{
    QStringList roots;
#ifdef Q_OS_WIN
    const QFileInfoList drives = QDir::drives();
    for (const QFileInfo &drive : drives)
        roots << drive.absoluteFilePath();
#endif
    return roots;
}

bool SystemCompilerProbe::exists(const QString &path) const
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

QStringList SystemCompilerProbe::subFolders(const QString &path) const
{
    return QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QString SystemCompilerProbe::executableOnPath(const QString &name) const
{
    return QStandardPaths::findExecutable(name);
}

QProcessEnvironment SystemCompilerProbe::systemEnvironment() const
{
    return QProcessEnvironment::systemEnvironment();
}
