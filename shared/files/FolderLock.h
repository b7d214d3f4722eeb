#ifndef ORV_FILES_FOLDERLOCK_H
#define ORV_FILES_FOLDERLOCK_H

#include <QString>

// An exclusive lock on a folder while it lives (flock on the folder
// itself, so no file is made for it): the runs that change the files of
// one folder take it in turn, waiting for each other. A process that ends,
// killed too, lets it go. Where the file system keeps no such locks, or the
// folder cannot be opened, the object holds none.
class FolderLock
{
public:
    explicit FolderLock(const QString &folder);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    bool isLocked() const { return locked_; }

private:
    int fd_ = -1;
    bool locked_ = false;
};

#endif
