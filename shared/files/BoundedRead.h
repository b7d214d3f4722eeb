#ifndef ORV_FILES_BOUNDEDREAD_H
#define ORV_FILES_BOUNDEDREAD_H

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Files from outside are read whole into memory, and their parsed forms take
// many times more: a file above the limit is refused before it is read, a
// stream (a FIFO, /dev/zero) once it has given more. Every file that the
// programs are handed is read here.
namespace BoundedRead {

// Far above any document, panel or list that the programs write.
constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;

// The whole file at path; false with the system's reason, or "the file
// holds N bytes, more than the 67108864 bytes allowed" ("the file holds
// more than ..." for a pipe or device, whose size is not known), when it
// cannot be read. A stream is read no further than one byte above the limit.
bool readAll(const QString &path, QByteArray *bytes, QString *reason);

// Whether path names a regular file (links followed) within the limit that
// can be read, checked without opening it: opening a FIFO waits for a
// writer. False with the system's reason ("No such file or directory"),
// "not a regular file", or that of tooLarge.
bool checkFile(const QString &path, QString *reason);

// The reason for a file of size bytes above the limit; size < 0: a stream,
// which tells no size.
QString tooLarge(qint64 size);

} // namespace BoundedRead

#endif
