/*
 * Turns an image reference into a loadable path and keeps the default images folder in the program
 * settings. The kind of reference picks the base: the resource root, the given folder or the
 * default one.
 */
#include "Common/ImagePath.h"

#include "Common/PathUtils.h"
#include "Common/ProgramSettings.h"

#include <QCoreApplication>

const QString ImagePath::DefaultImagesPathKey = QStringLiteral("defaultImagesPath");
int ImagePath::MetaType = qRegisterMetaType<ImagePath>("ImagePath");

QString ImagePath::resolvedPath(const QDir &resourcesPath) const
{
    if (kind_ == InternalResource)
        return QStringLiteral(":/%1").arg(path_);
    const QDir base = kind_ == XMLFolder ? resourcesPath : defaultBasePath();
    // absoluteFilePath returns an already absolute path_ as it is, whatever the base.
    return base.absoluteFilePath(path_);
}

QDir ImagePath::defaultBasePath()
{
    QString path = ProgramSettings::value(DefaultImagesPathKey).toString();
    // Without a stored setting, the folder beside the executable is used.
    if (path.isEmpty())
        path = QCoreApplication::applicationDirPath() + QStringLiteral("/default-images");
    return QDir(PathUtils::longPathName(path));
}

bool ImagePath::setDefaultBasePath(const QDir &path)
{
    return ProgramSettings::setValues(defaultBasePathSetting(path));
}

QVariantMap ImagePath::defaultBasePathSetting(const QDir &path)
{
    return {{DefaultImagesPathKey, PathUtils::longPathName(path.absolutePath())}};
}
