#include "files/FolderLock.h"

#include "files/PolledWait.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The system's table of locks is a few lines a lock; far more than a
// machine holds.
const qint64 LocksTableBytes = 1024 * 1024;

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The process of the FLOCK line of /proc/locks on the file of dev:inode
// ("1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"); 0 when none is.
qint64 flockHolder(const QByteArray &table, const QByteArray &file)
{
    for (const QByteArray &line : table.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // A process waiting for the lock is listed under it, after "->".
        if (fields.size() >= 6 && fields.at(1) == "FLOCK" && fields.at(5) == file)
            return fields.at(4).toLongLong();
    }
    return 0;
}

// The system's table of locks, which tells no size: read up to the bound.
QByteArray locksTable()
{
    QFile table(QStringLiteral("/proc/locks"));
    QByteArray bytes;
    if (!table.open(QIODevice::ReadOnly))
        return bytes;
    while (bytes.size() < LocksTableBytes) {
        const QByteArray part = table.read(LocksTableBytes - bytes.size());
        if (part.isEmpty())
            break;
        bytes += part;
    }
    return bytes;
}

} // namespace

FolderLock::FolderLock(const QString &folder) : folder_(folder) {}

FolderLock::~FolderLock()
{
    // Closing the folder lets the lock go.
    if (fd_ >= 0)
        ::close(fd_);
}

bool FolderLock::tryLock()
{
    QString ignored;
    return attempt(&ignored) == Taken;
}

bool FolderLock::lock(qint64 boundMs, const std::function<QString(const QString &holder)> &notice, QString *reason)
{
    Attempt attempted = attempt(reason);
    PolledWait wait(boundMs, [&] { return notice(holder()); });
    while (attempted == HeldByAnother) {
        QString given;
        if (!wait.goOn(&given)) {
            *reason = QStringLiteral("%1 holds its folder's lock: %2").arg(holder(), given);
            return false;
        }
        attempted = attempt(reason);
    }
    return attempted == Taken;
}

FolderLock::Attempt FolderLock::attempt(QString *reason)
{
    if (locked_)
        return Taken;
    if (fd_ < 0)
        fd_ = ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int result = -1;
    if (fd_ >= 0) {
        do
            result = ::flock(fd_, LOCK_EX | LOCK_NB);
        while (result != 0 && errno == EINTR);
    }
    if (result == 0) {
        locked_ = true;
        return Taken;
    }
    held_ = fd_ >= 0 && errno == EWOULDBLOCK;
    if (held_)
        return HeldByAnother;
    *reason = QStringLiteral("its folder cannot be locked: %1").arg(systemReason(errno));
    return Impossible;
}

QString FolderLock::holder() const
{
    struct stat folder;
    qint64 process = 0;
    if (fd_ >= 0 && ::fstat(fd_, &folder) == 0) {
        const QByteArray file = QString::asprintf("%02x:%02x:%llu", major(folder.st_dev), minor(folder.st_dev),
                                                  static_cast<unsigned long long>(folder.st_ino))
                                    .toLatin1();
        process = flockHolder(locksTable(), file);
    }
    return process > 0 ? QStringLiteral("process %1").arg(process) : QStringLiteral("a process");
}
