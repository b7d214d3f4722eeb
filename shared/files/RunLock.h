#ifndef ORV_FILES_RUNLOCK_H
#define ORV_FILES_RUNLOCK_H

#include <QString>

#include <memory>

class QLockFile;

// The lock files that a run holds beside the files that it writes (a
// staging folder's, a folder's landing lock), and how one that a killed run
// left is told apart. QLockFile writes the process id into a lock as soon as
// it has made the file: a lock is a killed run's when it names a process that
// is gone, or when it is empty and older than a minute (the run was killed in
// between). Anything else of such a name stays: a live run's lock, a user's
// file, a link, a pipe.
namespace RunLock {

// A lock on path that QLockFile takes over from a process that is gone, and
// never from a live one nor from a file that names no process.
std::unique_ptr<QLockFile> make(const QString &path);

// The lock at path, taken from the process that is gone, when path is a
// lock file (a regular file, not a link, within the readers' limit) that
// names one; null otherwise. Its release removes the file.
std::unique_ptr<QLockFile> takeFromGoneProcess(const QString &path);

// Whether path is an empty lock file older than a minute.
bool isEmptyAndOld(const QString &path);

// Keeps lock taken until the process ends, and its file after it: the lock
// of something that the run could not remove, which the next run then takes
// as a killed run's (a QLockFile that goes removes its file).
void keepUntilExit(std::unique_ptr<QLockFile> lock);

} // namespace RunLock

#endif
