#ifndef ORV_FILES_WHOLEFILE_H
#define ORV_FILES_WHOLEFILE_H

#include <QByteArray>
#include <QString>

class QSaveFile;

// Files are written whole or not at all: into a QSaveFile that replaces the
// old file only once every byte is on disk. The file is unbuffered, so
// that a write cut short (a full disk, a file size limit) fails where it
// happens; a buffered QSaveFile can commit a truncated file. Failures give
// the system's reason ("No space left on device"). A path that names
// something other than a regular file, followed through links, is refused
// before anything is written: renaming over a device node or a named pipe
// would replace it.
namespace WholeFile {

// Whether path names nothing or a regular file, followed through links:
// false with the reason ("it is a named pipe, not a regular file").
bool checkRegular(const QString &path, QString *reason);

// Whether path can take a new file: false with the reason when it names
// something other than a regular file, or a file that is not writable.
// Files that must land together are checked so before any of them is
// written.
bool checkPath(const QString &path, QString *reason);

// The file that saving path replaces: the end of path's chain of symbolic
// links, followed as QSaveFile follows them (a dangling link names the file
// that it makes).
QString replacedPath(const QString &path);

// Opens file for writing; false with the reason, also when its path names
// something other than a regular file.
bool open(QSaveFile &file, QString *reason);
// Writes all of bytes to an open file; false with the reason.
bool write(QSaveFile &file, const QByteArray &bytes, QString *reason);
// Renames the complete file over the old one; false with the reason.
bool commit(QSaveFile &file, QString *reason);

// The three steps above for path; on failure the old file stays whole.
bool save(const QString &path, const QByteArray &bytes, QString *reason);

// A file size limit (RLIMIT_FSIZE) ends a process on SIGXFSZ by default,
// with its edits unsaved; ignored, the write fails with its reason instead.
void ignoreFileSizeSignal();

} // namespace WholeFile

#endif
