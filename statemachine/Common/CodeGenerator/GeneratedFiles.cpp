#include "Common/CodeGenerator/GeneratedFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <memory>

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

// Makes the added folders that are missing, and lists them in created. One
// whose parent is missing is left: the files in it then fail in their order.
bool GeneratedFiles::makeFolders(QStringList &created)
{
    for (const QString &folder : qAsConst(folders_)) {
        const QFileInfo info(folder);
        if (info.isDir() || !QFileInfo(info.path()).isDir())
            continue;
        if (!QDir().mkdir(folder))
            return fail(FolderFailure, folder, QStringLiteral("cannot create the folder"));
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
        // A folder in the way would only be found by the final rename.
        if (QFileInfo(file.path).isDir()) {
            ok = fail(OpenFailure, file.path, QStringLiteral("a folder has that name"));
            break;
        }
        pending.push_back(std::make_unique<QSaveFile>(file.path));
        QSaveFile &saveFile = *pending.back();
        // Unbuffered: a write cut short must show in its result.
        if (!saveFile.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            ok = fail(OpenFailure, file.path, saveFile.errorString());
        else if (saveFile.write(file.bytes) != file.bytes.size())
            ok = fail(WriteFailure, file.path, saveFile.errorString());
    }
    for (std::size_t i = 0; ok && i < pending.size(); ++i) {
        if (!pending[i]->commit())
            ok = fail(WriteFailure, files_[i].path, pending[i]->errorString());
    }
    if (ok)
        return true;

    // Files not committed are discarded with their QSaveFile.
    pending.clear();
    for (auto folder = created.crbegin(); folder != created.crend(); ++folder)
        QDir().rmdir(*folder);
    return false;
}
