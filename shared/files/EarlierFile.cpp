#include "files/EarlierFile.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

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

} // namespace

EarlierFile::EarlierFile(const QString &path) : path_(path), kept_(path + QStringLiteral(".earlier"))
{
}

void EarlierFile::recoverLeftover(const std::function<bool(const QString &file, const QString &kept)> &isWhole)
{
    struct stat kept;
    if (!status(kept_, &kept) || !S_ISREG(kept.st_mode))
        return;
    if (!sameFile(kept_, path_) && isWhole(path_, kept_))
        remove(kept_);
    else
        ::putBack(kept_, path_);
}

bool EarlierFile::keep()
{
    // Something that this writer did not leave stands there: it stays.
    struct stat kept;
    if (status(kept_, &kept))
        return false;
    if (::link(QFile::encodeName(path_).constData(), QFile::encodeName(kept_).constData()) == 0) {
        made_ = true;
        return true;
    }
    struct stat file;
    absent_ = errno == ENOENT && !status(path_, &file);
    return absent_;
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
