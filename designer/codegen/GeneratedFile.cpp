/*
 * Builds output files as bytes in memory and hands them to a GeneratedFiles, which writes them to
 * disk later in one go. Text comes from a callback that fills a stream; copies are read in full
 * before they are added. Nothing reaches the disk until writeFiles runs, so a caller can stop
 * after any failed step and leave the old files alone.
 */
#include "codegen/GeneratedFile.h"

#include "files/BoundedRead.h"
#include "files/GeneratedFiles.h"

#include <QFileInfo>
#include <QTextStream>

void addTextFile(GeneratedFiles &files, const QString &path, const std::function<void(QTextStream &)> &write)
{
    QByteArray bytes;
    {
        // The inner scope ends the stream before bytes is used: QTextStream buffers, and its
        // destructor flushes the rest into the array.
        QTextStream stream(&bytes, QIODevice::WriteOnly);
        write(stream);
    }
    files.add(path, bytes);
}

bool readCopySource(const QString &source, QByteArray *bytes, QString *error)
{
    QString reason;
    if (BoundedRead::readAll(source, bytes, &reason))
        return true;
    *error = QStringLiteral("Cannot read \"%1\": %2").arg(source, reason);
    return false;
}

void addCopy(GeneratedFiles &files, const QByteArray &bytes, const QString &target)
{
    // Only a regular file of the same size can be the same copy: a pipe in
    // its place is never opened.
    const QFileInfo old(target);
    QByteArray oldBytes;
    QString reason;
    // The cheap tests come first, so a target of another size is not read at all. A target that
    // cannot be read counts as different and is added.
    if (old.isFile() && old.size() == bytes.size() && BoundedRead::readAll(target, &oldBytes, &reason)
        && oldBytes == bytes)
        return;
    files.add(target, bytes);
}

bool addFileCopy(GeneratedFiles &files, const QString &source, const QString &target, QString *error)
{
    QByteArray bytes;
    if (!readCopySource(source, &bytes, error))
        return false;
    addCopy(files, bytes, target);
    return true;
}

bool writeFiles(GeneratedFiles &files, QString *error)
{
    if (files.write())
        return true;
    if (files.failure() == GeneratedFiles::FolderFailure)
        *error = QStringLiteral("Cannot create output path: \"%1\": %2").arg(files.failedPath(), files.errorString());
    else if (files.failure() == GeneratedFiles::LockFailure)
        *error = files.landingMessage();
    else
        *error = QStringLiteral("Cannot write \"%1\": %2").arg(files.failedPath(), files.errorString());
    return false;
}

bool copyFileReplacing(const QString &source, const QString &target, QString *error)
{
    GeneratedFiles files;
    files.setWaitForLocks(false);
    return addFileCopy(files, source, target, error) && writeFiles(files, error);
}
