#ifndef ORV_TESTS_FULLFOLDER_H
#define ORV_TESTS_FULLFOLDER_H

#include "ChildProcess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace OrvTest {

// A full disk without root: a child process in a user and mount namespace
// of its own (as "unshare -Urm" makes one) mounts a small tmpfs on folder,
// writes the file at path (in folder) with bytes, fills the rest but
// freeBlocks blocks of the file system (checked with statvfs), and runs body
// there; the child ends with body's result. *after is what then stands at
// path (pathState). *unsupported is set when this system makes no such
// namespace, and body does not run.
ChildResult runInFullFolder(const QString &folder, const QString &path, const QByteArray &bytes,
                            const std::function<int()> &body, QByteArray *after, bool *unsupported,
                            int freeBlocks = 0);

// Runs program with arguments in this process's environment and waits for
// it: its exit status, or -1 when it did not exit. For bodies of child
// processes, where QProcess has no event loop of its own.
int runAndWait(const QString &program, const QStringList &arguments);

} // namespace OrvTest

#endif
