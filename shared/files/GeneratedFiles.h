#ifndef ORV_FILES_GENERATEDFILES_H
#define ORV_FILES_GENERATEDFILES_H

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class StagingFolder;

// Files that belong together (one machine's files, a generated panel tree),
// held in memory until they are complete, then written together: a
// generation that fails leaves no file behind. Every path is checked through
// WholeFile before any file is written, so a path that names something other
// than a regular file, or a file that is not writable, is refused first. Each
// file is then written whole and synced aside, in a staging folder beside
// the file that it replaces, and closed; only when all of them are there are
// they renamed into place, one after the other with nothing between, under
// the landing lock of each folder where they land, so that another run's
// files never land among them. A killed run leaves the earlier files, unless
// it is killed among those renames, and the next run removes what it left in
// every folder of the tree: those of its files and those added.
class GeneratedFiles
{
public:
    // Where writing stopped. LockFailure: the landing lock of a folder was
    // refused or still taken at the bound; failedPath() is the folder, and
    // errorString() names its lock and why. Stopped: the program was asked
    // to end (StopRequest) before the files were put in place.
    enum Failure { NoFailure, FolderFailure, OpenFailure, WriteFailure, LockFailure, Stopped };

    // Adds the file at path, or replaces the content already added for it.
    // Its folder must exist, unless it was added with addFolder.
    void add(const QString &path, const QByteArray &bytes);
    // A folder of the tree, which write() creates when it is missing and its
    // parent exists.
    void addFolder(const QString &path);
    // Adds path, also when it is there, and the folders above it that are
    // missing now, outermost first, as mkpath would make them.
    void addFolderPath(const QString &path);
    bool contains(const QString &path) const;
    void clear()
    {
        files_.clear();
        folders_.clear();
    }

    // Creates the missing folders that were added, clears what killed runs
    // left in every folder of the tree, writes every file aside and only then
    // puts them in place, then syncs the folders. A file whose
    // folder is missing fails to open; a folder whose place holds a file is
    // not made. On failure no new file is in place (a failure of the final
    // renames, which is rare, may leave the files before it), and the files
    // written aside and the folders made for them are removed again;
    // failure(), failedPath() and errorString() tell what failed. Asked to
    // end before its renames (StopRequest), it stops so, at once also in a
    // wait for a lock; the renames are one step, which a signal does not
    // cut (see DeferredSignals).
    bool write();

    // Whether write() waits while another run holds a folder's landing
    // lock, as it does unless set, or is refused at once (a LockFailure
    // that names the holder): a user at a window is not kept waiting.
    void setWaitForLocks(bool wait) { waitForLocks_ = wait; }

    Failure failure() const { return failure_; }
    // The folder or file that failed.
    const QString &failedPath() const { return failedPath_; }
    const QString &errorString() const { return errorString_; }
    // What the programs say for a LockFailure ("Cannot put the files in
    // place in "<folder>": its lock ...") and for Stopped ("Generation
    // stopped before the files were put in place: the program was asked to
    // end"); each caller says the other failures in its own words.
    QString landingMessage() const;

private:
    struct File
    {
        QString path;
        QByteArray bytes;
    };

    // A staging folder for each folder that files land in.
    using Staging = std::map<QString, std::unique_ptr<StagingFolder>>;

    QStringList landingPaths() const;
    // The folders of paths, each once.
    static QStringList foldersOf(const QStringList &paths);
    bool checkPaths(const QStringList &landings);
    bool makeFolders(QStringList &created);
    void clearLeftovers(const QStringList &landingFolders) const;
    bool stageFiles(Staging &staging, const QStringList &landings, QStringList &staged);
    bool stage(const File &file, const QString &staged, const QString &landing);
    bool landFiles(const QStringList &staged, const QStringList &landings, const QStringList &landingFolders);
    bool renameFiles(const QStringList &staged, const QStringList &landings);
    bool fail(Failure failure, const QString &path, const QString &reason);
    bool stop();

    std::vector<File> files_;
    QStringList folders_;
    bool waitForLocks_ = true;
    Failure failure_ = NoFailure;
    QString failedPath_;
    QString errorString_;
};

#endif
