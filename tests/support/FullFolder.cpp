/*
 * Runs a function in a child whose folder is a small, filled tmpfs, and reports what state a file
 * there was left in. The child first enters a user and mount namespace, which lets it mount
 * without being root, then writes the file, fills the rest and calls the function. Its findings
 * come back through its exit status and a file outside the mount. A separate helper runs a program
 * and waits for it.
 */
#include "FullFolder.h"

#include "SettingsFaults.h"
#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace OrvTest {

namespace {

// The child's status when no namespace can be made.
const int Unsupported = 77;

bool writeText(const char *path, const QByteArray &text)
{
    // No O_CREAT: the targets are files of /proc that exist. The text goes in one write, as the
    // kernel takes an id map only whole.
    const int fd = ::open(path, O_WRONLY);
    const bool written = fd >= 0 && ::write(fd, text.constData(), size_t(text.size())) == text.size();
    if (fd >= 0)
        ::close(fd);
    return written;
}

// This process as root of a user namespace of its own, with mounts of its own.
bool enterNamespace()
{
    // Read before unshare(): until the maps are written, the new namespace shows the overflow ids
    // instead.
    const QByteArray uid = QByteArray::number(::getuid());
    const QByteArray gid = QByteArray::number(::getgid());
    // The order matters: an unprivileged process may write gid_map only after setgroups is denied.
    // Making the mounts private keeps the later tmpfs out of the parent's view.
    return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && writeText("/proc/self/setgroups", "deny")
           && writeText("/proc/self/uid_map", "0 " + uid + " 1") && writeText("/proc/self/gid_map", "0 " + gid + " 1")
           && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Writes until the file system takes no more, then gives back freeBlocks
// of its blocks; false when the file system then has another number free.
bool fill(const QString &folder, int freeBlocks)
{
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/filler"));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0600);
    const QByteArray block(4096, 'f');
    while (fd >= 0 && ::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    const char byte = 'f';
    // Single bytes use up whatever room was too small for a whole block.
    while (fd >= 0 && ::write(fd, &byte, 1) > 0) {
    }
    struct statvfs system;
    struct stat filler;
    const bool filled = fd >= 0 && ::fstatvfs(fd, &system) == 0 && ::fstat(fd, &filler) == 0;
    if (filled && freeBlocks > 0) {
        // The filler's last block may be part used: it is given back whole.
        const off_t blockSize = off_t(system.f_frsize);
        // Rounded up: with blocks of 4096, a filler of 10000 bytes has 3, and giving back 1 cuts
        // it to 8192.
        const off_t blocks = (filler.st_size + blockSize - 1) / blockSize;
        if (::ftruncate(fd, qMax<off_t>(blocks - freeBlocks, 0) * blockSize) != 0)
            return false;
    }
    if (fd >= 0)
        ::close(fd);
    // Asked again after the cut, so the answer rests on what the file system reports and not on
    // the arithmetic.
    return filled && ::statvfs(QFile::encodeName(folder).constData(), &system) == 0
           && system.f_bavail == fsblkcnt_t(freeBlocks);
}

} // namespace

ChildResult runInFullFolder(const QString &folder, const QString &path, const QByteArray &bytes,
                            const std::function<int()> &body, QByteArray *after, bool *unsupported,
                            int freeBlocks)
{
    // Outside the mount: the child leaves the state there.
    QTemporaryDir outside;
    const QString statePath = outside.filePath(QStringLiteral("state"));
    // The child's memory is its own, so the state can reach the parent only as a file.
    const ChildResult result = runInChild([&] {
        if (!enterNamespace())
            _exit(Unsupported);
        // The mount hides what the folder held, so the file is written after it, and before the
        // filler takes the room.
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") != 0
            || !writeFile(path, bytes))
            _exit(Unsupported + 1);
        if (!fill(folder, freeBlocks)) {
            std::fprintf(stderr, "the file system did not come to %d free blocks\n", freeBlocks);
            _exit(Unsupported + 3);
        }
        const int status = body();
        // Statuses 77 to 80 are taken by the set-up and this step, so body should return others.
        // _exit() runs no destructors, which leaves the outside folder to the parent.
        _exit(writeFile(statePath, pathState(path)) ? status : Unsupported + 2);
    }, ProgramChildBoundMs);
    *unsupported = result.exited && result.exitCode == Unsupported;
    *after = readFile(statePath);
    return result;
}

int runAndWait(const QString &program, const QStringList &arguments)
{
    // All strings and pointers are built before the fork, so the child has only execv() left to
    // call; argv points into texts.
    std::vector<QByteArray> texts{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        texts.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execv(argv[0], argv.data());
        // Reached only when execv() fails; 127 is also the shell's status for a command not found.
        _exit(127);
    }
    int status = 0;
    // A program ended by a signal has no exit code and gives -1, like a failed fork.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace OrvTest
