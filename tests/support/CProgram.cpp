/*
 * Builds a program with a compiler found on PATH and runs it, each through a blocking QProcess
 * with the same time limit. build() stores the executable's path that run() needs, so it has to
 * come first. Both overwrite error_, so the compiler's messages are gone once the program has run.
 */
#include "CProgram.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace OrvTest {

namespace {

// Compiling and running generated code is quick; a hang is a fault.
const int TimeLimitMs = 120000;

} // namespace

CProgram::CProgram(const QString &compiler, const QStringList &flags) : compiler_(compiler), flags_(flags)
{
}

bool CProgram::build(const QStringList &sources, const QString &folder, const QString &name)
{
    executable_ = folder + QLatin1Char('/') + name;
    const QString program = QStandardPaths::findExecutable(compiler_);
    if (program.isEmpty()) {
        error_ = compiler_ + QLatin1String(" not found");
        return false;
    }
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, flags_ + sources + QStringList{QStringLiteral("-o"), executable_});
    const bool finished = process.waitForFinished(TimeLimitMs);
    error_ = QString::fromLocal8Bit(process.readAllStandardError());
    // Any text on stderr fails the build, so a warning counts even when the compiler exits with 0.
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
           error_.trimmed().isEmpty();
}

bool CProgram::run()
{
    QProcess process;
    // The program starts in its own folder, so relative file names in it resolve there.
    process.setWorkingDirectory(QFileInfo(executable_).absolutePath());
    process.start(executable_, QStringList());
    const bool finished = process.waitForFinished(TimeLimitMs);
    output_ = QString::fromLocal8Bit(process.readAllStandardOutput());
    error_ = QString::fromLocal8Bit(process.readAllStandardError());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace OrvTest
