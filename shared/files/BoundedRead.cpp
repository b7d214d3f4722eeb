/*
 * Reads a file whole under a fixed size limit, or tells beforehand whether it could be. Both entry
 * points return false with a reason in the caller's string, and tooLarge words the size refusal
 * for both. checkFile asks the system by path alone, while readAll opens the file and measures it.
 */
#include "files/BoundedRead.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace BoundedRead {

QString tooLarge(qint64 size)
{
    const QString held = size < 0 ? QString() : QStringLiteral(" %1 bytes,").arg(size);
    return QStringLiteral("the file holds%1 more than the %2 bytes allowed").arg(held).arg(MaxFileBytes);
}

namespace {

// After 64 full pieces of 1 MiB the bound leaves 1 byte to ask for, so bytes ends at 67108865 at
// most, which readAll refuses.
void readPieces(QFile &file, QByteArray *bytes)
{
    bytes->clear();
    while (bytes->size() <= MaxFileBytes) {
        const QByteArray piece = file.read(qMin<qint64>(1 << 20, MaxFileBytes + 1 - bytes->size()));
        if (piece.isEmpty())
            return;
        bytes->append(piece);
    }
}

} // namespace

bool checkFile(const QString &path, QString *reason)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    if (::stat(name.constData(), &status) != 0) {
        *reason = qt_error_string(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        *reason = QStringLiteral("not a regular file");
        return false;
    }
    if (status.st_size > MaxFileBytes) {
        *reason = tooLarge(status.st_size);
        return false;
    }
    if (::access(name.constData(), R_OK) != 0) {
        *reason = qt_error_string(errno);
        return false;
    }
    return true;
}

bool readAll(const QString &path, QByteArray *bytes, QString *reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return false;
    }
    if (!file.isSequential()) {
        if (file.size() > MaxFileBytes) {
            *reason = tooLarge(file.size());
            return false;
        }
        *bytes = file.readAll();
    } else {
        // A pipe or device tells no size: it is read until one byte above
        // the limit.
        readPieces(file, bytes);
    }
    // A failed read also ends in an empty or short result, so only error() tells it from the
    // file's end.
    if (file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        return false;
    }
    // Catches streams, and files that grew after size() was asked.
    if (bytes->size() > MaxFileBytes) {
        *reason = tooLarge(file.isSequential() ? -1 : bytes->size());
        bytes->clear();
        return false;
    }
    return true;
}

} // namespace BoundedRead
