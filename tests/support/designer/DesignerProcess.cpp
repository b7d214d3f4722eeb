/*
 * Runs a program as a child process and gathers what it writes to standard error. Variables are
 * changed in a copy of the test's environment, which start hands to the process.
 */
#include "DesignerProcess.h"

#include "SanitizerSummary.h"
#include "WaitFor.h"

namespace LxTest {

DesignerProcess::DesignerProcess(const QString &executable)
    : executable_(executable), environment_(QProcessEnvironment::systemEnvironment())
{
}

DesignerProcess::~DesignerProcess()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(10000);
    }
}

void DesignerProcess::setVariable(const QString &name, const QString &value)
{
    environment_.insert(name, value);
}

void DesignerProcess::unsetVariable(const QString &name)
{
    environment_.remove(name);
}

void DesignerProcess::start(const QStringList &arguments, const QString &workingFolder)
{
    process_.setProcessEnvironment(environment_);
    process_.setWorkingDirectory(workingFolder);
    process_.start(executable_, arguments);
}

bool DesignerProcess::waitForFinished(int timeoutMs)
{
    // QProcess hands out each byte once, so what is read while waiting is kept for standardError.
    return OrvTest::waitForEnd(process_, timeoutMs, [this] { error_ += process_.readAllStandardError(); });
}

bool DesignerProcess::exitedNormally() const
{
    return process_.state() == QProcess::NotRunning && process_.exitStatus() == QProcess::NormalExit;
}

int DesignerProcess::exitCode() const
{
    // QProcess's exit code is valid only after a normal exit.
    return exitedNormally() ? process_.exitCode() : -1000;
}

QString DesignerProcess::standardError()
{
    error_ += process_.readAllStandardError();
    // Decoded from all bytes so far, so a character split between two reads comes out whole.
    QString text = QString::fromUtf8(error_);
    text.remove(QStringLiteral("This plugin does not support propagateSizeHints()\n"));
    return OrvTest::withoutSanitizerSummary(text);
}

} // namespace LxTest
