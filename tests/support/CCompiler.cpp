/*
 * Compiles a C source in a throwaway folder and runs the result, filling a CRunResult step by
 * step. An early return leaves the later fields at their defaults, so the caller can tell how far
 * it got: no gcc, no clean build, or no normal exit. The folder goes with its QTemporaryDir on
 * return.
 */
#include "CCompiler.h"

#include "TestFiles.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace OrvTest {

CRunResult compileAndRunC(const QByteArray &source, const QStringList &extraFlags)
{
    CRunResult result;
    const QString gcc = QStandardPaths::findExecutable(QStringLiteral("gcc"));
    if (gcc.isEmpty())
        return result;
    result.compilerFound = true;

    QTemporaryDir folder;
    if (!folder.isValid())
        return result;
    const QString sourcePath = folder.filePath(QStringLiteral("generated.c"));
    const QString programPath = folder.filePath(QStringLiteral("generated"));
    if (!writeFile(sourcePath, source))
        return result;

    QProcess compiler;
    compiler.setWorkingDirectory(folder.path());
    // Merged, so that readAll() below returns the compiler's standard output and errors together.
    compiler.setProcessChannelMode(QProcess::MergedChannels);
    compiler.start(gcc, QStringList{QStringLiteral("-std=c99"), QStringLiteral("-Wall"), QStringLiteral("-Wextra"),
                                    QStringLiteral("-Werror")}
                            + extraFlags + QStringList{sourcePath, QStringLiteral("-o"), programPath});
    if (!compiler.waitForFinished(120000))
        return result;
    result.diagnostics = compiler.readAll();
    if (compiler.exitStatus() != QProcess::NormalExit || compiler.exitCode() != 0)
        return result;
    result.compiled = true;

    QProcess program;
    program.setWorkingDirectory(folder.path());
    program.start(programPath, QStringList());
    if (!program.waitForFinished(60000))
        return result;
    result.output = program.readAllStandardOutput();
    // After a crash exitCode stays -1, while the output read so far is kept.
    if (program.exitStatus() == QProcess::NormalExit)
        result.exitCode = program.exitCode();
    return result;
}

} // namespace OrvTest
