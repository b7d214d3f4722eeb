#ifndef ORV_FILES_STAGINGFOLDER_H
#define ORV_FILES_STAGINGFOLDER_H

#include <QString>

#include <memory>

class QLockFile;

// A run's hidden folder inside a folder that it writes, where its files are
// written whole before all of them are renamed into place:
// .orv-staging-<16 hex digits>, made after a lock file of the same name and
// ".lock", which the run holds as long as it lives. Only a folder whose lock
// names a process that is gone is a killed run's: make() removes those in its
// folder first, and never a live run's folder nor a user's file.
class StagingFolder
{
public:
    // folder: where the staged files will land.
    explicit StagingFolder(const QString &folder);
    // Removes the folder, the files still in it, and then the lock.
    ~StagingFolder();
    StagingFolder(const StagingFolder &) = delete;
    StagingFolder &operator=(const StagingFolder &) = delete;

    // Removes what killed runs left in the folder and makes this run's;
    // false with the system's reason.
    bool make(QString *reason);
    // Where the staged file number index is written.
    QString filePath(int index) const;

private:
    static void removeLeftovers(const QString &folder);
    static void removeStaged(const QString &path);

    QString folder_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

#endif
