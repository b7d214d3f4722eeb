/*
 * Stores an absolute path, so the working directory no longer matters.
 */
#include "app/LibraryPathSetting.h"

#include <QDir>
#include <QSettings>

void setLibraryPath(const QDir &folder)
{
    QSettings().setValue(QStringLiteral("libraryPath"), folder.absolutePath());
}
