#include "codegen/GeneratedFile.h"

#include "files/BoundedRead.h"
#include "files/WholeFile.h"

#include <QFileInfo>
#include <QTextStream>

namespace {

QString writeError(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot write \"%1\": %2").arg(path, reason);
}

} // namespace

bool writeTextFile(const QString &path, const std::function<void(QTextStream &)> &write, QString *error)
{
    QByteArray bytes;
    {
        QTextStream stream(&bytes, QIODevice::WriteOnly);
        write(stream);
    }
    QString reason;
    if (!WholeFile::save(path, bytes, &reason)) {
        *error = writeError(path, reason);
        return false;
    }
    return true;
}

bool copyFileReplacing(const QString &source, const QString &target, QString *error)
{
    QByteArray bytes;
    QString reason;
    if (!BoundedRead::readAll(source, &bytes, &reason)) {
        *error = QStringLiteral("Cannot read \"%1\": %2").arg(source, reason);
        return false;
    }
    // Only a regular file of the same size can be the same copy: a pipe in
    // its place is never opened.
    const QFileInfo old(target);
    QByteArray oldBytes;
    if (old.isFile() && old.size() == bytes.size() && BoundedRead::readAll(target, &oldBytes, &reason)
        && oldBytes == bytes)
        return true;

    if (!WholeFile::save(target, bytes, &reason)) {
        *error = writeError(target, reason);
        return false;
    }
    return true;
}
