#include "files/GeneratedFiles.h"

#include "files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <sys/stat.h>

void GeneratedFiles::add(const QString &path, const QByteArray &bytes)
{
    const auto found =
        std::find_if(files_.begin(), files_.end(), [&path](const File &file) { return file.path == path; });
    if (found != files_.end())
        found->bytes = bytes;
    else
        files_.push_back(File{path, bytes});
}

bool GeneratedFiles::contains(const QString &path) const
{
    return std::any_of(files_.begin(), files_.end(), [&path](const File &file) { return file.path == path; });
}

bool GeneratedFiles::fail(Failure failure, const QString &path, const QString &reason)
{
    failure_ = failure;
    failedPath_ = path;
    errorString_ = reason;
    return false;
}

void GeneratedFiles::addFolder(const QString &path)
{
    if (!folders_.contains(path))
        folders_.append(path);
}

void GeneratedFiles::addFolderPath(const QString &path)
{
    QStringList missing;
    for (QFileInfo folder(QDir::cleanPath(path)); !folder.isDir() && !folder.isRoot();
         folder.setFile(folder.path()))
        missing.prepend(folder.filePath());
    for (const QString &folder : qAsConst(missing))
        addFolder(folder);
}

// Makes the added folders that are missing, and lists them in created. One
// whose parent is missing is left: the files in it then fail in their order.
// A file in a folder's place stays: removing it would change the old files
// before the new ones are complete.
bool GeneratedFiles::makeFolders(QStringList &created)
{
    for (const QString &folder : qAsConst(folders_)) {
        const QFileInfo info(folder);
        if (info.isDir() || !QFileInfo(info.path()).isDir())
            continue;
        if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0)
            return fail(FolderFailure, folder, qt_error_string(errno));
        created.append(folder);
    }
    return true;
}

bool GeneratedFiles::write()
{
    failure_ = NoFailure;
    failedPath_.clear();
    errorString_.clear();

    QStringList created;
    bool ok = makeFolders(created);
    std::vector<std::unique_ptr<QSaveFile>> pending;
    for (std::size_t i = 0; ok && i < files_.size(); ++i) {
        const File &file = files_[i];
        pending.push_back(std::make_unique<QSaveFile>(file.path));
        QSaveFile &saveFile = *pending.back();
        QString reason;
        if (!WholeFile::open(saveFile, &reason))
            ok = fail(OpenFailure, file.path, reason);
        else if (!WholeFile::write(saveFile, file.bytes, &reason))
            ok = fail(WriteFailure, file.path, reason);
    }
    for (std::size_t i = 0; ok && i < pending.size(); ++i) {
        QString reason;
        if (!WholeFile::commit(*pending[i], &reason))
            ok = fail(WriteFailure, files_[i].path, reason);
    }
    if (ok)
        return true;

    // Files not committed are discarded with their QSaveFile.
    pending.clear();
    for (auto folder = created.crbegin(); folder != created.crend(); ++folder)
        QDir().rmdir(*folder);
    return false;
}
