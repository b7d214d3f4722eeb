#ifndef DESIGNER_CODEGEN_GENERATEDFILE_H
#define DESIGNER_CODEGEN_GENERATEDFILE_H

#include <QByteArray>
#include <QString>

#include <functional>

class GeneratedFiles;
class QTextStream;

// Adds to files, at path, the text that write puts into a text stream (the
// stream's default encoding).
void addTextFile(GeneratedFiles &files, const QString &path, const std::function<void(QTextStream &)> &write);

// The bytes of source, read through the bounded read; false with error set
// when source cannot be read.
bool readCopySource(const QString &source, QByteArray *bytes, QString *error);

// Adds to files bytes as the copy at target; an equal copy already at target
// is left alone.
void addCopy(GeneratedFiles &files, const QByteArray &bytes, const QString &target);

// Adds to files a copy of source at target, as the two above do.
bool addFileCopy(GeneratedFiles &files, const QString &source, const QString &target, QString *error);

// Writes files together: on failure none of them replaces its old copy, and
// error names the file or folder and the reason.
bool writeFiles(GeneratedFiles &files, QString *error);

// The copy of addFileCopy, written at once: for a user at a window, who is
// told at once, never kept waiting, when another run holds the folder's
// landing lock.
bool copyFileReplacing(const QString &source, const QString &target, QString *error);

#endif
