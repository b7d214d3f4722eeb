/* Preloaded into a program under test (LD_PRELOAD). Each sync of a regular
 * file (fsync, fdatasync), each sync of a folder and each rename is counted;
 * ORV_KILL_AT_SYNC=N ends the process with SIGKILL just before its N-th sync
 * of a regular file, ORV_KILL_AT_RENAME=N just before its N-th rename,
 * ORV_FILL_AT_SYNC=N fills the file system of the file of its N-th sync
 * just before it (another program taking the space), ORV_CUT_AT_SYNC=N
 * drops the last line of the file of its N-th sync just before it (a write
 * cut at a line's end), ORV_SLOW_SYNC_MS=M
 * makes each sync of a regular file take M milliseconds more (a slow disk),
 * and ORV_FILE_CALLS_LOG names a file that gets one line for each call:
 * "sync-file <path>", "sync-folder <path>" or "rename <old> <new>".
 * ORV_HOLD_AT_RENAME=N with ORV_HOLD_FILE=<path> holds the process just
 * before its N-th rename: it makes the file at path and waits while that
 * file is there, at most a minute, so that a test can let another process
 * act meanwhile. ORV_NO_HARD_LINKS=1 makes each link() fail with EPERM and
 * each open() of an unnamed file (O_TMPFILE) with EOPNOTSUPP, as on a file
 * system without hard links (vfat); ORV_NO_FLOCK=1 each flock() with
 * ENOLCK, as on one that keeps no such locks. ORV_SIGNAL_AT_SYNC=N with
 * ORV_SYNC_SIGNAL=S raises signal S in the process just before its N-th
 * sync of a regular file, as if it came from outside just then.
 * ORV_HOLD_AFTER_LOAD=<text> with ORV_HOLD_FILE holds the process, as at a
 * rename, right after its first dlopen of a library whose path holds text. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

static int fileSyncs;
static int renames;

static int limitOf(const char *name)
{
    const char *value = getenv(name);
    return value ? atoi(value) : 0;
}

static void logLine(const char *kind, const char *first, const char *second)
{
    const char *log = getenv("ORV_FILE_CALLS_LOG");
    if (!log)
        return;
    char line[3 * PATH_MAX];
    const int size = snprintf(line, sizeof line, second ? "%s %s %s\n" : "%s %s\n", kind, first, second);
    const int fd = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (size > 0 && write(fd, line, (size_t)size < sizeof line ? (size_t)size : sizeof line - 1) < 0)
        perror("file calls log");
    close(fd);
}

/* Takes every free block of the file system that holds path. */
static void fillFileSystemOf(const char *path)
{
    char filler[PATH_MAX];
    const char *slash = strrchr(path, '/');
    const int folder = slash ? (int)(slash - path) : 0;
    snprintf(filler, sizeof filler, "%.*s/file-calls-filler", folder, path);
    const int fd = open(filler, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    static const char block[4096];
    while (fd >= 0 && write(fd, block, sizeof block) > 0) {
    }
    while (fd >= 0 && write(fd, block, 1) > 0) {
    }
    if (fd >= 0)
        close(fd);
}

/* Truncates the file open at fd after the line end before its last one. */
static void cutLastLine(int fd, const char *fdPath)
{
    char tail[65536];
    const int reader = open(fdPath, O_RDONLY | O_CLOEXEC);
    struct stat status;
    if (reader < 0 || fstat(fd, &status) != 0) {
        if (reader >= 0)
            close(reader);
        return;
    }
    const off_t start = status.st_size > (off_t)sizeof tail ? status.st_size - (off_t)sizeof tail : 0;
    const ssize_t size = pread(reader, tail, (size_t)(status.st_size - start), start);
    close(reader);
    ssize_t end = size - 2;
    while (end >= 0 && tail[end] != '\n')
        --end;
    if (size > 0 && ftruncate(fd, start + end + 1) != 0)
        perror("file calls cut");
}

static void beforeSync(int fd)
{
    char link[64];
    char path[PATH_MAX] = "?";
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t size = readlink(link, path, sizeof path - 1);
    if (size >= 0)
        path[size] = '\0';
    struct stat status;
    const int isFile = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    logLine(isFile ? "sync-file" : "sync-folder", path, NULL);
    const int sync = isFile ? __atomic_add_fetch(&fileSyncs, 1, __ATOMIC_SEQ_CST) : 0;
    if (isFile && sync == limitOf("ORV_KILL_AT_SYNC"))
        kill(getpid(), SIGKILL);
    if (isFile && sync == limitOf("ORV_FILL_AT_SYNC"))
        fillFileSystemOf(path);
    if (isFile && sync == limitOf("ORV_CUT_AT_SYNC"))
        cutLastLine(fd, link);
    if (isFile && sync == limitOf("ORV_SIGNAL_AT_SYNC"))
        raise(limitOf("ORV_SYNC_SIGNAL"));
    if (isFile)
        usleep((useconds_t)limitOf("ORV_SLOW_SYNC_MS") * 1000);
}

/* Makes the hold file and waits while it is there; the bound keeps a test
 * that never removes it from hanging the process. */
static void hold(void)
{
    const char *path = getenv("ORV_HOLD_FILE");
    if (!path)
        return;
    const int fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    close(fd);
    for (int waited = 0; waited < 60 * 100 && access(path, F_OK) == 0; ++waited)
        usleep(10 * 1000);
}

static void beforeRename(const char *oldPath, const char *newPath)
{
    logLine("rename", oldPath, newPath);
    const int n = __atomic_add_fetch(&renames, 1, __ATOMIC_SEQ_CST);
    if (n == limitOf("ORV_KILL_AT_RENAME"))
        kill(getpid(), SIGKILL);
    if (n == limitOf("ORV_HOLD_AT_RENAME"))
        hold();
}

void *dlopen(const char *path, int flags)
{
    static void *(*next)(const char *, int);
    static int held;
    if (!next)
        next = (void *(*)(const char *, int))dlsym(RTLD_NEXT, "dlopen");
    void *library = next(path, flags);
    const char *part = getenv("ORV_HOLD_AFTER_LOAD");
    if (library && path && part && *part && strstr(path, part) && !__atomic_exchange_n(&held, 1, __ATOMIC_SEQ_CST))
        hold();
    return library;
}

int fsync(int fd)
{
    static int (*next)(int);
    if (!next)
        next = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    beforeSync(fd);
    return next(fd);
}

int fdatasync(int fd)
{
    static int (*next)(int);
    if (!next)
        next = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    beforeSync(fd);
    return next(fd);
}

int rename(const char *oldPath, const char *newPath)
{
    static int (*next)(const char *, const char *);
    if (!next)
        next = (int (*)(const char *, const char *))dlsym(RTLD_NEXT, "rename");
    beforeRename(oldPath, newPath);
    return next(oldPath, newPath);
}

int renameat(int oldFolder, const char *oldPath, int newFolder, const char *newPath)
{
    static int (*next)(int, const char *, int, const char *);
    if (!next)
        next = (int (*)(int, const char *, int, const char *))dlsym(RTLD_NEXT, "renameat");
    beforeRename(oldPath, newPath);
    return next(oldFolder, oldPath, newFolder, newPath);
}

int link(const char *oldPath, const char *newPath)
{
    static int (*next)(const char *, const char *);
    if (!next)
        next = (int (*)(const char *, const char *))dlsym(RTLD_NEXT, "link");
    if (limitOf("ORV_NO_HARD_LINKS")) {
        errno = EPERM;
        return -1;
    }
    return next(oldPath, newPath);
}

int open64(const char *path, int flags, ...)
{
    static int (*next)(const char *, int, ...);
    if (!next)
        next = (int (*)(const char *, int, ...))dlsym(RTLD_NEXT, "open64");
    mode_t mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    if ((flags & O_TMPFILE) == O_TMPFILE && limitOf("ORV_NO_HARD_LINKS")) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return next(path, flags, mode);
}

int flock(int fd, int operation)
{
    static int (*next)(int, int);
    if (!next)
        next = (int (*)(int, int))dlsym(RTLD_NEXT, "flock");
    if (limitOf("ORV_NO_FLOCK")) {
        errno = ENOLCK;
        return -1;
    }
    return next(fd, operation);
}
