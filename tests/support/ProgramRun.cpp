/*
 * Runs a program to its end within a time bound and returns its exit code and merged output. The
 * process leads a group of its own, so that reaching the bound can end its children with it.
 */
#include "ProgramRun.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <unistd.h>

namespace OrvTest {

namespace {

// A process group of its own: the bound ends what the program started too.
class GroupLeader : public QProcess
{
protected:
    // Runs in the child between fork and exec: the group, numbered as the child's process id,
    // exists before the program can start anything, and runProgram kills it by the negated id.
    void setupChildProcess() override { ::setpgid(0, 0); }
};

} // namespace

ProgramRun runProgram(const QString &program, const QStringList &arguments, const QString &folder, int timeoutMs,
                      const QProcessEnvironment &environment)
{
    // One deadline covers start and run: of 10000 ms, a start that took 200 leaves 9800.
    const QDeadlineTimer deadline(timeoutMs);
    GroupLeader process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ProgramRun result;
    if (!process.waitForStarted(int(deadline.remainingTime()))) {
        result.output = QStringLiteral("%1 did not start: %2").arg(program, process.errorString());
        return result;
    }
    if (!process.waitForFinished(int(deadline.remainingTime()))) {
        ::kill(-pid_t(process.processId()), SIGKILL);
        // Collects the killed process, so that the output read below includes its last bytes.
        process.waitForFinished();
        result.output = QStringLiteral("%1 did not end within its bound of %2 s: it was killed with its process "
                                       "group. Its output so far:\n%3")
                            .arg(program)
                            .arg(timeoutMs / 1000.0)
                            .arg(QString::fromLocal8Bit(process.readAll()));
        // qFail records the failure but does not leave the function: the caller still gets a
        // result, with status -1.
        QTest::qFail(qPrintable(result.output), __FILE__, __LINE__);
        return result;
    }
    result.output = QString::fromLocal8Bit(process.readAll());
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

} // namespace OrvTest
