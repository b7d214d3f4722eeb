#include "files/EarlierFile.h"

#include "files/BoundedRead.h"
#include "files/LeftoverNames.h"
#include "files/WholeFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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

// The end of a second name after SecondName: the process id in decimal
// digits, then, for the temporary of its copy where QSaveFile makes no
// unnamed file, a dot and six ASCII letters.
const QRegularExpression KeptEnd(QRegularExpression::anchoredPattern(QStringLiteral("([1-9][0-9]*)(\\.[A-Za-z]{6})?")));

} // namespace

EarlierFile::EarlierFile(const QString &path) : path_(path), kept_(path + SecondName + QString::number(::getpid())) {}

bool EarlierFile::recoverLeftovers(const QString &path,
                                   const std::function<bool(const QString &file, const QString &kept)> &isWhole)
{
    bool putBack = false;
    for (const LeftoverNames::Leftover &leftover : LeftoverNames::find(path, SecondName, KeptEnd)) {
        // Under the folder's lock, each is a killed run's, whatever process
        // took its id since; a copy's temporary is never the earlier file.
        const QString &kept = leftover.path;
        if (!leftover.end.captured(2).isEmpty() || sameFile(kept, path) || isWhole(path, kept)) {
            remove(kept);
        } else {
            ::putBack(kept, path);
            putBack = true;
        }
    }
    return putBack;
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
    // Whole or not at all, as every file that the programs write.
    QByteArray bytes;
    QString why;
    QSaveFile copy(kept_);
    if (BoundedRead::readAll(path_, &bytes, &why) && WholeFile::open(copy, &why)) {
        copy.setPermissions(QFile::permissions(path_));
        made_ = WholeFile::write(copy, bytes, &why) && WholeFile::commit(copy, &why);
    }
    if (!made_)
        *reason = QStringLiteral("its earlier file cannot be kept: %1").arg(why);
    return made_;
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
