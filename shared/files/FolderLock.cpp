#include "files/FolderLock.h"

#include <QFile>

#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

FolderLock::FolderLock(const QString &folder)
{
    fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0)
        return;
    int result;
    do
        result = ::flock(fd_, LOCK_EX);
    while (result != 0 && errno == EINTR);
    locked_ = result == 0;
}

FolderLock::~FolderLock()
{
    // Closing the folder lets the lock go.
    if (fd_ >= 0)
        ::close(fd_);
}
