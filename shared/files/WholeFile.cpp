#include "files/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <csignal>
#include <sys/stat.h>

namespace WholeFile {

namespace {

// A failed write sets the system's message; a write that stops short
// without one still says how far it came.
QString writeReason(const QSaveFile &file, qint64 written, qint64 size)
{
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return QStringLiteral("only %1 of %2 bytes written").arg(qMax<qint64>(written, 0)).arg(size);
}

// What path names, followed through links, when it is there and is not a
// regular file; empty otherwise.
QString otherThanFile(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return QString();
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("a folder");
    if (S_ISCHR(status.st_mode))
        return QStringLiteral("a character device");
    if (S_ISBLK(status.st_mode))
        return QStringLiteral("a block device");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("a named pipe");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a file of another kind");
}

} // namespace

bool checkRegular(const QString &path, QString *reason)
{
    const QString kind = otherThanFile(path);
    if (kind.isEmpty())
        return true;
    *reason = QStringLiteral("it is %1, not a regular file").arg(kind);
    return false;
}

bool checkPath(const QString &path, QString *reason)
{
    if (!checkRegular(path, reason))
        return false;
    // QSaveFile's own words, for a refusal before the file is opened.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isWritable()) {
        *reason = QSaveFile::tr("Existing file %1 is not writable").arg(path);
        return false;
    }
    return true;
}

QString replacedPath(const QString &path)
{
    QFileInfo file(path);
    int depth = 128;
    while (--depth && file.isSymLink())
        file.setFile(file.symLinkTarget());
    return depth > 0 ? file.filePath() : path;
}

bool open(QSaveFile &file, QString *reason)
{
    if (!checkPath(file.fileName(), reason))
        return false;
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    *reason = file.errorString();
    return false;
}

bool write(QSaveFile &file, const QByteArray &bytes, QString *reason)
{
    // A write cut short (a file size limit) returns what fitted; the next
    // one fails with the system's reason.
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 piece = file.write(bytes.constData() + written, bytes.size() - written);
        if (piece <= 0)
            break;
        written += piece;
    }
    if (written == bytes.size())
        return true;
    *reason = writeReason(file, written, bytes.size());
    file.cancelWriting();
    return false;
}

bool commit(QSaveFile &file, QString *reason)
{
    if (file.commit())
        return true;
    *reason = file.errorString();
    return false;
}

bool save(const QString &path, const QByteArray &bytes, QString *reason)
{
    QSaveFile file(path);
    return open(file, reason) && write(file, bytes, reason) && commit(file, reason);
}

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace WholeFile
