#include "codegen/LibraryPath.h"

#include "codegen/GeneratedFile.h"

#include "Common/PathUtils.h"
#include "Common/ProgramSettings.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

const char LibraryPathKey[] = "libraryPath";

bool copyTree(const QDir &source, const QString &target, QString *error)
{
    if (!QDir().mkpath(target)) {
        *error = QStringLiteral("Cannot create folder \"%1\"").arg(target);
        return false;
    }
    const QDir targetDir(target);
    for (const QString &name : source.entryList(QDir::Files | QDir::NoSymLinks, QDir::NoSort)) {
        if (!copyFileReplacing(source.filePath(name), targetDir.filePath(name), error))
            return false;
    }
    const QDir::Filters folders = QDir::AllDirs | QDir::NoDotAndDotDot | QDir::NoSymLinks;
    for (const QString &name : source.entryList(folders, QDir::NoSort)) {
        const QString subTarget = targetDir.filePath(name);
        if (QFileInfo(subTarget).isFile())
            QFile::remove(subTarget);
        if (!copyTree(QDir(source.filePath(name)), subTarget, error))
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
    return ProgramSettings::setValue(QLatin1String(LibraryPathKey), PathUtils::longPathName(folder.absolutePath()));
}

bool canCopyLibrary(const QDir &library, const QDir &output, QString *error)
{
    return canCopyDirectory(library, libraryCopyPath(output), error);
}

bool copyLibrary(const QDir &library, const QDir &output, QString *error)
{
    return copyDirectory(library, libraryCopyPath(output), error);
}

bool canCopyDirectory(const QDir &source, const QString &target, QString *error)
{
    const QString sourcePath = source.canonicalPath();
    if (sourcePath.isEmpty()) {
        *error = QStringLiteral("Folder not found: \"%1\"").arg(source.path());
        return false;
    }
    QString targetPath = QFileInfo(target).absoluteFilePath();
    // The nearest existing folder tells through links where the target lies.
    QFileInfo existing(targetPath);
    QString rest;
    while (!existing.exists() && !existing.isRoot()) {
        rest = QLatin1Char('/') + existing.fileName() + rest;
        existing.setFile(existing.absolutePath());
    }
    targetPath = QDir::cleanPath(existing.canonicalFilePath() + rest);
    if (targetPath == sourcePath || targetPath.startsWith(sourcePath + QLatin1Char('/'))) {
        *error = QStringLiteral("Cannot copy \"%1\" into itself: \"%2\"").arg(source.path(), target);
        return false;
    }
    return true;
}

bool copyDirectory(const QDir &source, const QString &target, QString *error)
{
    return canCopyDirectory(source, target, error) && copyTree(source, target, error);
}
