#include "SettingsFaults.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace OrvTest {

namespace {

// Above the bounded read's limit of 64 MiB.
constexpr qint64 TooLargeBytes = 64 * 1024 * 1024 + 1;

} // namespace

bool makeSettingsFault(SettingsFault fault, const QString &path, const QByteArray &earlier)
{
    switch (fault) {
    case SettingsFault::FileSizeLimit:
        return writeFile(path, earlier);
    case SettingsFault::ReadOnlyFile:
        return writeFile(path, earlier) && QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup
                                                                           | QFile::ReadOther);
    case SettingsFault::Fifo:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case SettingsFault::Device:
        return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    case SettingsFault::Folder:
        return QDir().mkdir(path);
    case SettingsFault::TooLarge: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(TooLargeBytes);
    }
    }
    return false;
}

QByteArray pathState(const QString &path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return "none";
    if (S_ISFIFO(status.st_mode))
        return "fifo";
    if (S_ISDIR(status.st_mode))
        return "folder";
    if (!S_ISREG(status.st_mode))
        return "other";
    if (status.st_size >= TooLargeBytes)
        return "file of " + QByteArray::number(qint64(status.st_size)) + " bytes";
    return "file " + readFile(path);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &earlier_);
    const rlimit lowered = {bytes, earlier_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &lowered);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &earlier_);
}

} // namespace OrvTest
