/*
 * Picks compiler sources by file name suffix and compares the modification times of two files.
 */
#include "simulation/CompilerFiles.h"

#include <QDateTime>
#include <QFileInfo>

bool isSourceFile(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    for (const char *suffix : {".cpp", ".cxx", ".cc", ".c"}) {
        if (name.endsWith(QLatin1String(suffix), Qt::CaseSensitive))
            return true;
    }
    return false;
}

bool isUpToDate(const QString &first, const QString &second)
{
    const QDateTime firstTime = QFileInfo(first).lastModified();
    const QDateTime secondTime = QFileInfo(second).lastModified();
    // A missing file has no valid time and gives false; equal times count as up to date.
    return firstTime.isValid() && secondTime.isValid() && secondTime >= firstTime;
}
