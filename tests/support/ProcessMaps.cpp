/*
 * Lists the files mapped into a process from its maps in /proc, and picks the graphics drivers and
 * their loaders out of that list by file name.
 */
#include "ProcessMaps.h"

#include <QFile>
#include <QFileInfo>

namespace OrvTest {

QStringList mappedFiles(qint64 processId)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(processId));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList files;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        // address, permissions, offset, device, inode, then the path
        const int path = line.indexOf(" /");
        // Anonymous mappings and names such as [heap] have no " /" and are left out. The first
        // match counts, so a path with spaces stays whole.
        if (path >= 0)
            files << QFile::decodeName(line.mid(path + 1));
    }
    // A library has a line for each of its mapped segments, so its path repeats.
    files.removeDuplicates();
    return files;
}

QStringList mappedGlDrivers(qint64 processId)
{
    QStringList drivers;
    for (const QString &file : mappedFiles(processId)) {
        const QString name = QFileInfo(file).fileName();
        if (name.endsWith(QLatin1String("_dri.so")) || name.startsWith(QLatin1String("libgallium")) ||
            name.startsWith(QLatin1String("libGLX_")) || name.startsWith(QLatin1String("libEGL_")) ||
            name.startsWith(QLatin1String("libqxcb-")))
            drivers << file;
    }
    return drivers;
}

} // namespace OrvTest
