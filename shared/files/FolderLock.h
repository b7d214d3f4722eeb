#ifndef ORV_FILES_FOLDERLOCK_H
#define ORV_FILES_FOLDERLOCK_H

#include <QString>

#include <functional>

// An exclusive lock on a folder while it lives (flock on the folder
// itself, so no file is made for it): the runs that change the files of
// one folder take it in turn. A process that ends, killed too, lets it go;
// one that is stopped keeps it, so that the others wait within a bound.
class FolderLock
{
public:
    explicit FolderLock(const QString &folder);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // Takes the lock where nothing holds it, without waiting.
    bool tryLock();
    // Takes the lock, waiting while another process holds it (PolledWait:
    // said once after a second as notice(holder), given up at boundMs and
    // on a stop request). False with the reason: "process 123 holds its
    // folder's lock: it was still taken after 30 seconds", or "its folder
    // cannot be locked: No locks available" where the folder cannot be
    // opened or its file system keeps no such locks.
    bool lock(qint64 boundMs, const std::function<QString(const QString &holder)> &notice, QString *reason);
    bool isLocked() const { return locked_; }
    // Whether the last try found the lock held by another process.
    bool wasHeld() const { return held_; }

private:
    enum Attempt { Taken, HeldByAnother, Impossible };

    Attempt attempt(QString *reason);
    // Who holds the folder's lock, as /proc/locks tells: "process 123", or
    // "a process" where it does not.
    QString holder() const;

    QString folder_;
    int fd_ = -1;
    bool locked_ = false;
    bool held_ = false;
};

#endif
