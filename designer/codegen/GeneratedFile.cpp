#include "codegen/GeneratedFile.h"

#include "files/BoundedRead.h"
#include "files/GeneratedFiles.h"

#include <QFileInfo>
#include <QTextStream>

void addTextFile(GeneratedFiles &files, const QString &path, const std::function<void(QTextStream &)> &write)
{
    QByteArray bytes;
    {
        QTextStream stream(&bytes, QIODevice::WriteOnly);
        write(stream);
    }
    files.add(path, bytes);
}

bool addFileCopy(GeneratedFiles &files, const QString &source, const QString &target, QString *error)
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
    files.add(target, bytes);
    return true;
}

bool writeFiles(GeneratedFiles &files, QString *error)
{
    if (files.write())
        return true;
    if (files.failure() == GeneratedFiles::FolderFailure)
        *error = QStringLiteral("Cannot create folder \"%1\": %2").arg(files.failedPath(), files.errorString());
    else
        *error = QStringLiteral("Cannot write \"%1\": %2").arg(files.failedPath(), files.errorString());
    return false;
}

bool copyFileReplacing(const QString &source, const QString &target, QString *error)
{
    GeneratedFiles files;
    return addFileCopy(files, source, target, error) && writeFiles(files, error);
}
