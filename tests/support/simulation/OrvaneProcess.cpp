/*
 * Runs a program through QProcess and gathers what it writes while the test waits for text, for
 * the event loop or for the end. Settings made before start() shape the environment that it
 * receives. Reading a QProcess channel empties it, so the text is added to error_ and output_, and
 * each query returns all of it so far.
 */
#include "OrvaneProcess.h"

#include "ProcessRuns.h"
#include "SanitizerSummary.h"
#include "WaitFor.h"

#include <QProcessEnvironment>

#include <csignal>

namespace OrvTest {

OrvaneProcess::OrvaneProcess(const QString &executable)
    : executable_(executable), environment_(QProcessEnvironment::systemEnvironment())
{
}

OrvaneProcess::~OrvaneProcess()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(10000);
    }
}

void OrvaneProcess::setVariable(const QString &name, const QString &value)
{
    environment_.insert(name, value);
}

void OrvaneProcess::unsetVariable(const QString &name)
{
    environment_.remove(name);
}

void OrvaneProcess::start(const QStringList &arguments, const QString &workingFolder)
{
    // A copy, so that the semaphore's variable is decided anew at each start. Removing it matters
    // too, as the test's own environment may hold one.
    QProcessEnvironment environment = environment_;
    if (semaphoreNamed_)
        environment.insert(QStringLiteral("TerminateSignal"), QString::fromLatin1(semaphore_.variableValue()));
    else
        environment.remove(QStringLiteral("TerminateSignal"));
    process_.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty())
        process_.setWorkingDirectory(workingFolder);
    process_.start(executable_, arguments);
}

bool OrvaneProcess::waitForStarted()
{
    return process_.waitForStarted(30000);
}

bool OrvaneProcess::waitForStandardError(const QString &text, int timeoutMs)
{
    const auto said = [&] { return standardError().contains(text); };
    // The text is looked for once more after the wait, since the program may write it and end
    // straight away.
    return waitFor([&] { return said() || !isRunning(); }, timeoutMs) && said();
}

bool OrvaneProcess::waitForEventLoop(int timeoutMs)
{
    // Nothing of the start-up before the mode waits in a poll.
    return waitForStarted() &&
           waitFor([this] { return !isRunning() || waitsForEvents(process_.processId()); }, timeoutMs) &&
           isRunning();
}

bool OrvaneProcess::waitForFinished(int timeoutMs)
{
    return waitForEnd(process_, timeoutMs, [this] {
        error_ += process_.readAllStandardError();
        output_ += process_.readAllStandardOutput();
    });
}

bool OrvaneProcess::isRunning() const
{
    return process_.state() != QProcess::NotRunning;
}

void OrvaneProcess::terminate()
{
    semaphore_.post();
}

void OrvaneProcess::sendSignal(int signal)
{
    // Without a running process processId() is 0, and kill() with 0 would signal the test's own
    // process group.
    if (process_.state() == QProcess::Running)
        ::kill(static_cast<pid_t>(process_.processId()), signal);
}

void OrvaneProcess::sendSignalToGroup(int signal)
{
    if (process_.state() == QProcess::Running)
        ::kill(-static_cast<pid_t>(process_.processId()), signal);
}

bool OrvaneProcess::exitedNormally() const
{
    return process_.state() == QProcess::NotRunning && process_.exitStatus() == QProcess::NormalExit;
}

int OrvaneProcess::exitCode() const
{
    return process_.exitCode();
}

QString OrvaneProcess::standardError()
{
    // The bytes are decoded as a whole, so a multi-byte character split between two reads comes
    // out right.
    error_ += process_.readAllStandardError();
    return withoutSanitizerSummary(QString::fromLocal8Bit(error_));
}

QString OrvaneProcess::standardOutput()
{
    output_ += process_.readAllStandardOutput();
    return QString::fromLocal8Bit(output_);
}

} // namespace OrvTest
