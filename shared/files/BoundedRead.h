#ifndef ORV_FILES_BOUNDEDREAD_H
#define ORV_FILES_BOUNDEDREAD_H

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Files from outside are read whole into memory, and their parsed forms take
// many times more: a file above the limit is refused before it is read.
namespace BoundedRead {

// Far above any document, panel or list that the programs write.
constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;

// True when the file at path holds at most MaxFileBytes; false with the
// reason otherwise. A file that cannot be examined passes: its reader
// reports why it cannot be opened.
bool checkSize(const QString &path, QString *reason);

// The whole file at path; false with the system's reason, or the size
// reason of checkSize, when it cannot be read.
bool readAll(const QString &path, QByteArray *bytes, QString *reason);

} // namespace BoundedRead

#endif
