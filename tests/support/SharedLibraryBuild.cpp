/*
 * Builds a shared library by running the g++ found on the PATH and waiting for it, and reports
 * whether there was a compiler, whether it succeeded and what it printed.
 */
#include "SharedLibraryBuild.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace OrvTest {

QStringList sharedLibraryFlags()
{
    // With -fno-gnu-unique the library has no unique symbols, which would keep dlclose() from
    // unloading it.
    return QStringList{QStringLiteral("-fPIC"), QStringLiteral("-fno-gnu-unique"), QStringLiteral("-shared"),
                       QStringLiteral("-O2"), QStringLiteral("-Wall")};
}

SharedLibraryBuild buildSharedLibrary(const QStringList &sources, const QString &library,
                                      const QStringList &extraFlags)
{
    SharedLibraryBuild result;
    const QString compiler = QStandardPaths::findExecutable(QStringLiteral("g++"));
    if (compiler.isEmpty())
        return result;
    result.compilerFound = true;

    QProcess process;
    process.setWorkingDirectory(QFileInfo(library).absolutePath());
    process.setProcessChannelMode(QProcess::MergedChannels);
    // extraFlags come after the common ones, so an -O0 there wins over -O2.
    process.start(compiler, sharedLibraryFlags() + extraFlags + sources + QStringList{QStringLiteral("-o"), library});
    // Also false when g++ could not be started.
    if (!process.waitForFinished(240000)) {
        process.kill();
        process.waitForFinished();
        result.diagnostics = "g++ did not finish";
        return result;
    }
    result.diagnostics = process.readAll();
    result.built = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return result;
}

} // namespace OrvTest
