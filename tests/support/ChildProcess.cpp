#include "ChildProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QTest>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace OrvTest {

namespace {

// In the child: a process group of its own, so that the bound ends what the
// body starts too, and its end when the test ends first.
[[noreturn]] void runBody(const std::function<void()> &body, int errorEnd, pid_t test)
{
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != test)
        _exit(126);
    dup2(errorEnd, STDERR_FILENO);
    close(errorEnd);
    body();
    std::fflush(nullptr);
    _exit(0);
}

// Appends what the non-blocking fd holds now; false at its end.
bool readAvailable(int fd, QByteArray *into)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0)
            into->append(buffer, int(n));
        else if (n == 0 || errno != EINTR)
            return n < 0 && errno == EAGAIN;
    }
}

// Collects the child's stderr until the child ended or the deadline passed;
// answers whether it ended. A process that outlives the child and holds the
// pipe does not keep this wait.
bool waitForEnd(int processFd, int errorFd, const QDeadlineTimer &deadline, QByteArray *error)
{
    bool errorOpen = true;
    for (;;) {
        pollfd fds[2] = {{processFd, POLLIN, 0}, {errorOpen ? errorFd : -1, POLLIN, 0}};
        const int ready = poll(fds, 2, int(qMin<qint64>(deadline.remainingTime(), INT_MAX)));
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready == 0)
            return false;
        if (fds[1].revents != 0)
            errorOpen = readAvailable(errorFd, error);
        if (fds[0].revents != 0)
            return true;
    }
}

void fail(const QString &message)
{
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

} // namespace

ChildResult runInChild(const std::function<void()> &body, int boundMs)
{
    ChildResult result;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        fail(QStringLiteral("Cannot make the child's pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return result;
    }
    std::fflush(nullptr);
    const pid_t test = getpid();
    const pid_t pid = fork();
    if (pid == 0)
        runBody(body, pipeEnds[1], test);
    const int forkError = errno;
    close(pipeEnds[1]);
    if (pid < 0) {
        close(pipeEnds[0]);
        fail(QStringLiteral("Cannot fork: %1").arg(QString::fromLocal8Bit(std::strerror(forkError))));
        return result;
    }
    setpgid(pid, pid); // the child does too: whichever comes first
    fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    // glibc's own wrapper lacks C linkage in its header.
    const int processFd = int(syscall(SYS_pidfd_open, pid, 0));
    const QString watchError = processFd < 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QString();
    const bool ended =
        processFd >= 0 && waitForEnd(processFd, pipeEnds[0], QDeadlineTimer(boundMs), &result.standardError);

    // The group goes, the child's own processes with it; the bytes that they
    // wrote before stay in the pipe.
    kill(-pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    readAvailable(pipeEnds[0], &result.standardError);
    close(pipeEnds[0]);
    if (processFd >= 0)
        close(processFd);

    result.exited = WIFEXITED(status);
    result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
    result.signaled = WIFSIGNALED(status);
    result.signal = result.signaled ? WTERMSIG(status) : 0;
    if (processFd < 0) {
        fail(QStringLiteral("Cannot watch the child: %1").arg(watchError));
    } else if (!ended) {
        result.timedOut = true;
        fail(QStringLiteral("The child did not end within its bound of %1 s: it was killed with its process group. "
                            "Its standard error so far:\n%2")
                 .arg(boundMs / 1000.0)
                 .arg(QString::fromLocal8Bit(result.standardError)));
    }
    return result;
}

void becomeNobody(const QString &folder)
{
    const uid_t nobody = 65534;
    if (::geteuid() != 0)
        return;
    const QByteArray runtime = QFile::encodeName(folder + QStringLiteral("/runtime-nobody"));
    if (::mkdir(runtime.constData(), 0700) != 0 || ::chown(runtime.constData(), nobody, nobody) != 0
        || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
        _exit(10);
    qputenv("XDG_RUNTIME_DIR", runtime);
}

} // namespace OrvTest
