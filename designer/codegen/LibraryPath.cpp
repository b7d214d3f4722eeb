/*
 * Finds the folder of the panel library and adds copies of whole folders to a set of generated
 * files. The location comes from the program settings, with a folder beside the program as the
 * fallback. A copy is first checked for landing inside its own source, then gathered by walking
 * the tree; writing the files is left to the caller.
 */
#include "codegen/LibraryPath.h"

#include "codegen/GeneratedFile.h"

#include "Common/PathUtils.h"
#include "Common/ProgramSettings.h"

#include "files/GeneratedFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

const char LibraryPathKey[] = "libraryPath";

// The library exists and the copy would not land inside it.
bool canCopyDirectory(const QDir &source, const QString &target, QString *error)
{
    // The canonical path resolves links and is empty when the folder does not exist.
    const QString sourcePath = source.canonicalPath();
    if (sourcePath.isEmpty()) {
        *error = QStringLiteral("Folder not found: \"%1\"").arg(source.path());
        return false;
    }
    QString targetPath = QFileInfo(target).absoluteFilePath();
    // The nearest existing folder tells through links where the target lies.
    QFileInfo existing(targetPath);
    QString rest;
    // With target /out/a/b and only /out existing, rest grows to "/b" and then "/a/b". If /out
    // links to /lib, the result is /lib/a/b, and a copy of /lib is refused.
    while (!existing.exists() && !existing.isRoot()) {
        rest = QLatin1Char('/') + existing.fileName() + rest;
        existing.setFile(existing.absolutePath());
    }
    targetPath = QDir::cleanPath(existing.canonicalFilePath() + rest);
    // The added slash keeps /lib2 from counting as a place inside /lib.
    if (targetPath == sourcePath || targetPath.startsWith(sourcePath + QLatin1Char('/'))) {
        *error = QStringLiteral("Cannot copy \"%1\" into itself: \"%2\"").arg(source.path(), target);
        return false;
    }
    return true;
}

bool addTree(const QDir &source, const QString &target, GeneratedFiles &files, QString *error)
{
    files.addFolderPath(target);
    const QDir targetDir(target);
    // Links are skipped here and for folders below, so a link back to a parent cannot make the
    // recursion endless.
    for (const QString &name : source.entryList(QDir::Files | QDir::NoSymLinks, QDir::NoSort)) {
        if (!addFileCopy(files, source.filePath(name), targetDir.filePath(name), error))
            return false;
    }
    const QDir::Filters folders = QDir::AllDirs | QDir::NoDotAndDotDot | QDir::NoSymLinks;
    for (const QString &name : source.entryList(folders, QDir::NoSort)) {
        if (!addTree(QDir(source.filePath(name)), targetDir.filePath(name), files, error))
            return false;
    }
    return true;
}

QString libraryCopyPath(const QDir &output)
{
    return output.filePath(QStringLiteral("gui-lib"));
}

} // namespace

QDir libraryPath()
{
    QString path = ProgramSettings::value(QLatin1String(LibraryPathKey)).toString();
    if (path.isEmpty())
        path = QCoreApplication::applicationDirPath() + QLatin1String("/LxGUILib");
    return QDir(PathUtils::longPathName(path));
}

bool setLibraryPath(const QDir &folder)
{
    return ProgramSettings::setValues(libraryPathSetting(folder));
}

// Returned as a map so that a caller can store it together with other settings in one call.
QVariantMap libraryPathSetting(const QDir &folder)
{
    return {{QLatin1String(LibraryPathKey), PathUtils::longPathName(folder.absolutePath())}};
}

bool addLibraryCopy(const QDir &library, const QDir &output, GeneratedFiles &files, QString *error)
{
    return addDirectoryCopy(library, libraryCopyPath(output), files, error);
}

bool addDirectoryCopy(const QDir &source, const QString &target, GeneratedFiles &files, QString *error)
{
    // A refused target adds nothing. If a file fails during the walk, files already holds the
    // copies before it, so the caller should not write them.
    return canCopyDirectory(source, target, error) && addTree(source, target, files, error);
}
