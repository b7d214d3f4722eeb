#include "files/EarlierFile.h"

#include "files/BoundedRead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const QString SecondName = QStringLiteral(".orv-earlier-");

bool status(const QString &path, struct stat *result)
{
    return ::lstat(QFile::encodeName(path).constData(), result) == 0;
}

// Whether both names name one file.
bool sameFile(const QString &one, const QString &other)
{
    struct stat first;
    struct stat second;
    return status(one, &first) && status(other, &second) && first.st_dev == second.st_dev
           && first.st_ino == second.st_ino;
}

void remove(const QString &path)
{
    ::unlink(QFile::encodeName(path).constData());
}

// Renaming one name of a file over another of the same file does nothing:
// the second name goes instead.
void putBack(const QString &kept, const QString &path)
{
    if (sameFile(kept, path))
        remove(kept);
    else
        std::rename(QFile::encodeName(kept).constData(), QFile::encodeName(path).constData());
}

// Whether the process of a second name is gone: this process's id was
// another's before.
bool isGone(const QString &process)
{
    bool number = false;
    const pid_t id = process.toInt(&number);
    if (!number || id <= 0 || QString::number(id) != process)
        return false;
    return id == ::getpid() || (::kill(id, 0) != 0 && errno == ESRCH);
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool writeAll(int fd, const QByteArray &bytes)
{
    for (qint64 done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno != EINTR)
            return false;
        done += written > 0 ? written : 0;
    }
    return true;
}

} // namespace

EarlierFile::EarlierFile(const QString &path) : path_(path), kept_(path + SecondName + QString::number(::getpid())) {}

void EarlierFile::recoverLeftovers(const QString &path,
                                   const std::function<bool(const QString &file, const QString &kept)> &isWhole)
{
    const QFileInfo file(path);
    const QString prefix = file.fileName() + SecondName;
    const QStringList names = QDir(file.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QString kept = file.dir().filePath(name);
        struct stat keptStatus;
        if (!name.startsWith(prefix) || !isGone(name.mid(prefix.size())) || !status(kept, &keptStatus) ||
            !S_ISREG(keptStatus.st_mode))
            continue;
        if (!sameFile(kept, path) && isWhole(path, kept))
            remove(kept);
        else
            ::putBack(kept, path);
    }
}

bool EarlierFile::keep()
{
    if (::link(QFile::encodeName(path_).constData(), QFile::encodeName(kept_).constData()) == 0) {
        made_ = true;
        return true;
    }
    struct stat file;
    absent_ = errno == ENOENT && !status(path_, &file);
    return absent_;
}

bool EarlierFile::copy(QString *reason)
{
    QByteArray bytes;
    struct stat file;
    QString why;
    if (!status(path_, &file) || !BoundedRead::readAll(path_, &bytes, &why)) {
        *reason = QStringLiteral("its earlier file cannot be kept: %1").arg(why.isEmpty() ? systemReason(errno) : why);
        return false;
    }
    const int fd =
        ::open(QFile::encodeName(kept_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, file.st_mode & 07777);
    bool copied = fd >= 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (fd >= 0 && ::close(fd) != 0 && copied) {
        copied = false;
        error = errno;
    }
    made_ = copied;
    if (copied)
        return true;
    *reason = QStringLiteral("its earlier file cannot be kept: %1").arg(systemReason(error));
    if (fd >= 0)
        remove(kept_);
    return false;
}

void EarlierFile::drop()
{
    if (made_)
        remove(kept_);
    made_ = absent_ = false;
}

void EarlierFile::putBack()
{
    if (made_)
        ::putBack(kept_, path_);
    else if (absent_)
        remove(path_);
    made_ = absent_ = false;
}
