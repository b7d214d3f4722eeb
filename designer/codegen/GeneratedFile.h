#ifndef DESIGNER_CODEGEN_GENERATEDFILE_H
#define DESIGNER_CODEGEN_GENERATEDFILE_H

#include <QString>

#include <functional>

class QTextStream;

// Writes a generated text file through a text stream (the stream's default
// encoding): into a temporary file that replaces the old one only when
// everything was written. False with error (and the system's reason) set
// otherwise.
bool writeTextFile(const QString &path, const std::function<void(QTextStream &)> &write, QString *error);

// Copies source, read through the bounded read, to target, replacing an
// older copy through a temporary file; an equal copy is left alone. False
// with error set on failure.
bool copyFileReplacing(const QString &source, const QString &target, QString *error);

#endif
