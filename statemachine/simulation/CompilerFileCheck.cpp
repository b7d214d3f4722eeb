/*
 * Sorts a compiler path into usable, missing or not executable from its file information, without
 * starting the program.
 */
#include "simulation/CompilerFileCheck.h"

#include <QFileInfo>

#ifdef Q_OS_WIN
extern Q_CORE_EXPORT int qt_ntfs_permission_lookup;
#endif

CompilerFileState compilerFileState(const QString &path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return CompilerFileState::Missing;
#ifdef Q_OS_WIN
    // Let the file system's access rights decide, for this check only.
    ++qt_ntfs_permission_lookup;
#endif
    // Must stay between the two counter changes, as Qt on Windows consults NTFS rights only while
    // the counter is above zero.
    const bool executable = file.permission(QFile::ExeUser);
#ifdef Q_OS_WIN
    --qt_ntfs_permission_lookup;
#endif
    return executable ? CompilerFileState::Usable : CompilerFileState::NotExecutable;
}
