#ifndef ORV_FILES_STAGINGFOLDER_H
#define ORV_FILES_STAGINGFOLDER_H

#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;

// A run's hidden folder inside a folder that it writes, where its files are
// written whole before all of them are renamed into place:
// .orv-staging-<16 hex digits>, made after a lock file of the same name and
// ".lock", which the run holds as long as it lives. A killed run leaves them
// (see RunLock for how they are told from a live run's and from a user's
// files); clearLeftovers() removes them.
class StagingFolder
{
public:
    // folder: where the staged files will land.
    explicit StagingFolder(const QString &folder);
    // Removes the files still in the folder and the folder, and then the
    // lock; a folder that stays (a file in it that cannot go) keeps its lock
    // until the process ends, so that the next run removes both.
    ~StagingFolder();
    StagingFolder(const StagingFolder &) = delete;
    StagingFolder &operator=(const StagingFolder &) = delete;

    // Makes this run's folder; false with the system's reason.
    bool make(QString *reason);
    // Where the staged file number index is written; the folder removes it
    // when it goes.
    QString newFilePath(int index);

    // Removes from folder the staging folders of killed runs with their
    // locks, and the empty locks of runs killed before their folder was
    // made; never a live run's folder nor a user's file. A folder that cannot
    // go keeps its lock.
    static void clearLeftovers(const QString &folder);

private:
    // Removes the folder at path, then its lock, unless the folder stays:
    // its lock is then kept until the process ends (RunLock::keepUntilExit),
    // so that the next run takes both for a killed run's.
    static void remove(const QString &path, std::unique_ptr<QLockFile> lock);

    QString folder_;
    QString path_;
    QStringList files_;
    std::unique_ptr<QLockFile> lock_;
};

#endif
