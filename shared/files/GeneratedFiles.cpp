#include "files/GeneratedFiles.h"

#include "files/DeferredSignals.h"
#include "files/LandingLocks.h"
#include "files/StagingFolder.h"
#include "files/StopRequest.h"
#include "files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Errors are ignored, as QSaveFile ignores them for a file: some file systems
// cannot sync a folder.
void syncFolder(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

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

bool GeneratedFiles::stop()
{
    StopRequest::noteWorkCut();
    return fail(Stopped, QString(), QStringLiteral("the program was asked to end"));
}

QString GeneratedFiles::landingMessage() const
{
    if (failure_ == LockFailure)
        return LandingLocks::failureMessage(failedPath_, errorString_);
    if (failure_ == Stopped)
        return QStringLiteral("Generation stopped before the files were put in place: ") + errorString_;
    return QString();
}

void GeneratedFiles::addFolder(const QString &path)
{
    if (!folders_.contains(path))
        folders_.append(path);
}

void GeneratedFiles::addFolderPath(const QString &path)
{
    const QString cleanPath = QDir::cleanPath(path);
    QStringList missing;
    for (QFileInfo folder(cleanPath); !folder.isDir() && !folder.isRoot(); folder.setFile(folder.path()))
        missing.prepend(folder.filePath());
    for (const QString &folder : qAsConst(missing))
        addFolder(folder);
    // A folder of the tree, also when it is there.
    addFolder(cleanPath);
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
        if (::mkdir(QFile::encodeName(folder).constData(), 0777) == 0) {
            created.append(folder);
            continue;
        }
        // Another run writing the same tree may have made it just now.
        const int error = errno;
        if (error != EEXIST || !QFileInfo(folder).isDir())
            return fail(FolderFailure, folder, qt_error_string(error));
    }
    return true;
}

// Where each file lands, in the order of files_: a link to a file stays a
// link, and its target takes the bytes.
QStringList GeneratedFiles::landingPaths() const
{
    QStringList landings;
    for (const File &file : files_)
        landings.append(WholeFile::replacedPath(file.path));
    return landings;
}

QStringList GeneratedFiles::foldersOf(const QStringList &paths)
{
    QStringList folders;
    for (const QString &path : paths)
        folders.append(QFileInfo(path).path());
    folders.removeDuplicates();
    return folders;
}

bool GeneratedFiles::checkPaths(const QStringList &landings)
{
    QSet<QString> checkedFolders;
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const File &file = files_[i];
        QString reason;
        if (!WholeFile::checkPath(file.path, &reason))
            return fail(OpenFailure, file.path, reason);
        const QString folder = QFileInfo(landings[int(i)]).path();
        if (checkedFolders.contains(folder))
            continue;
        checkedFolders.insert(folder);
        if (!LandingLocks::checkPath(folder, &reason))
            return fail(LockFailure, folder, reason);
    }
    return true;
}

// In every folder of the tree, changed or not: a folder whose files a killed
// run put in place before it was killed may get none in the next runs.
void GeneratedFiles::clearLeftovers(const QStringList &landingFolders) const
{
    QStringList folders = folders_ + landingFolders;
    folders.removeDuplicates();
    for (const QString &folder : qAsConst(folders)) {
        if (!QFileInfo(folder).isDir())
            continue;
        StagingFolder::clearLeftovers(folder);
        LandingLocks::clearLeftover(folder);
    }
}

// Each file is written aside whole, synced and closed, in the staging folder
// of the folder where it lands: a run holds few files open however many it
// writes.
bool GeneratedFiles::stageFiles(Staging &staging, const QStringList &landings, QStringList &staged)
{
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (StopRequest::isRequested())
            return stop();
        const File &file = files_[i];
        const QString &landing = landings[int(i)];
        const QString landsIn = QFileInfo(landing).path();
        std::unique_ptr<StagingFolder> &folder = staging[landsIn];
        if (!folder) {
            folder = std::make_unique<StagingFolder>(landsIn);
            QString reason;
            if (!folder->make(&reason))
                return fail(OpenFailure, file.path, reason);
        }
        staged.append(folder->newFilePath(int(i)));
        if (!stage(file, staged.last(), landing))
            return false;
    }
    return true;
}

bool GeneratedFiles::stage(const File &file, const QString &staged, const QString &landing)
{
    QSaveFile saveFile(staged);
    QString reason;
    if (!WholeFile::open(saveFile, &reason))
        return fail(OpenFailure, file.path, reason);
    // As QSaveFile keeps them for the file that it replaces.
    const QFileInfo old(landing);
    if (old.exists())
        saveFile.setPermissions(old.permissions());
    if (!WholeFile::write(saveFile, file.bytes, &reason) || !WholeFile::commit(saveFile, &reason))
        return fail(WriteFailure, file.path, reason);
    return true;
}

// The renames run under the landing locks, released before the folders are
// synced: another run waits only for the renames.
bool GeneratedFiles::landFiles(const QStringList &staged, const QStringList &landings,
                               const QStringList &landingFolders)
{
    LandingLocks locks;
    QString folder;
    QString reason;
    switch (locks.take(landingFolders, waitForLocks_, &folder, &reason)) {
    case LandingLocks::Refused:
        return fail(LockFailure, folder, reason);
    case LandingLocks::Stopped:
        return stop();
    case LandingLocks::Taken:
        break;
    }
    // The last moment to give way to an end asked for: the renames are one
    // step.
    if (StopRequest::isRequested())
        return stop();
    return renameFiles(staged, landings);
}

// Renames only, so that a kill can leave new files beside old ones only here.
bool GeneratedFiles::renameFiles(const QStringList &staged, const QStringList &landings)
{
    for (int i = 0; i < staged.size(); ++i) {
        if (::rename(QFile::encodeName(staged[i]).constData(), QFile::encodeName(landings[i]).constData()) != 0)
            return fail(WriteFailure, files_[std::size_t(i)].path, qt_error_string(errno));
    }
    return true;
}

bool GeneratedFiles::write()
{
    // A signal ends the program only after what is written aside is gone
    // again, or after the last rename.
    const DeferredSignals oneStep;
    failure_ = NoFailure;
    failedPath_.clear();
    errorString_.clear();
    const QStringList landings = landingPaths();
    if (!checkPaths(landings))
        return false;

    const QStringList landingFolders = foldersOf(landings);
    QStringList created;
    bool ok = makeFolders(created);
    if (ok) {
        clearLeftovers(landingFolders);
        // The staging folders go with the files still in them.
        Staging staging;
        QStringList staged;
        ok = stageFiles(staging, landings, staged) && landFiles(staged, landings, landingFolders);
    }
    if (!ok) {
        for (auto folder = created.crbegin(); folder != created.crend(); ++folder)
            QDir().rmdir(*folder);
        return false;
    }
    // The new names, and the new folders in their parents, outlast a crash
    // only once the folders that hold them are synced.
    QStringList folders = landingFolders + foldersOf(created);
    folders.removeDuplicates();
    for (const QString &folder : qAsConst(folders))
        syncFolder(folder);
    return true;
}
