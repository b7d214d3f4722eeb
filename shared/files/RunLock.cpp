#include "files/RunLock.h"

#include "files/BoundedRead.h"

#include <QFile>
#include <QLockFile>

#include <sys/stat.h>
#include <time.h>

#include <vector>

namespace RunLock {

namespace {

// A live run writes its id into its lock at once: a minute is far longer.
const time_t EmptyLockAge = 60;

bool lockFileStatus(const QString &path, struct stat *status)
{
    return ::lstat(QFile::encodeName(path).constData(), status) == 0 && S_ISREG(status->st_mode) &&
           status->st_size <= BoundedRead::MaxFileBytes;
}

} // namespace

std::unique_ptr<QLockFile> make(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path);
    // Stale at once when its process is gone; a lock that names no process
    // (not a lock at all) never is.
    lock->setStaleLockTime(0);
    return lock;
}

std::unique_ptr<QLockFile> takeFromGoneProcess(const QString &path)
{
    struct stat status;
    if (!lockFileStatus(path, &status))
        return nullptr;
    std::unique_ptr<QLockFile> lock = make(path);
    return lock->tryLock(0) ? std::move(lock) : nullptr;
}

bool isEmptyAndOld(const QString &path)
{
    struct stat status;
    return lockFileStatus(path, &status) && status.st_size == 0 && ::time(nullptr) - status.st_mtime > EmptyLockAge;
}

void keepUntilExit(std::unique_ptr<QLockFile> lock)
{
    // Never destroyed.
    static auto *const kept = new std::vector<std::unique_ptr<QLockFile>>;
    kept->push_back(std::move(lock));
}

} // namespace RunLock
