#ifndef DESIGNER_CODEGEN_GENERATEDFILE_H
#define DESIGNER_CODEGEN_GENERATEDFILE_H

#include <QString>

#include <functional>

class GeneratedFiles;
class QTextStream;

// Adds to files, at path, the text that write puts into a text stream (the
// stream's default encoding).
void addTextFile(GeneratedFiles &files, const QString &path, const std::function<void(QTextStream &)> &write);

// Adds to files a copy of source, read through the bounded read, at target;
// an equal copy already at target is left alone. False with error set when
// source cannot be read.
bool addFileCopy(GeneratedFiles &files, const QString &source, const QString &target, QString *error);

// Writes files together: on failure none of them replaces its old copy, and
// error names the file or folder and the reason.
bool writeFiles(GeneratedFiles &files, QString *error);

// The copy of addFileCopy, written at once.
bool copyFileReplacing(const QString &source, const QString &target, QString *error);

#endif
