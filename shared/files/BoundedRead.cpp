#include "files/BoundedRead.h"

#include <QFile>
#include <QFileInfo>

namespace BoundedRead {

namespace {

QString tooLarge(qint64 size)
{
    return QStringLiteral("the file holds %1 bytes, more than the %2 bytes allowed").arg(size).arg(MaxFileBytes);
}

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

bool checkSize(const QString &path, QString *reason)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() <= MaxFileBytes)
        return true;
    *reason = tooLarge(info.size());
    return false;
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
    if (file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        return false;
    }
    if (bytes->size() > MaxFileBytes) {
        *reason = tooLarge(bytes->size());
        bytes->clear();
        return false;
    }
    return true;
}

} // namespace BoundedRead
