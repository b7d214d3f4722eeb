#ifndef ORV_SIMULATION_ENGINEBUILDER_H
#define ORV_SIMULATION_ENGINEBUILDER_H

#include "simulation/DetectedCompilers.h"

#include <QMetaType>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

// Compiles the generated sources of one state machine into the simulation
// library with the configured compiler: asynchronously, reporting through
// result(), or synchronously with a time limit. The compiler is started with
// an argument list (no shell) in the working folder, in a process group of
// its own (CompilerProcess), and every file it is given is an absolute path.
// Destroying the builder stops a running compiler with its group.
class EngineBuilder : public QObject
{
    Q_OBJECT
public:
    struct Result
    {
        int status = 0; // a Status
        QString output;
        QString errorOutput;
        QString message; // what went wrong, for Error; what stopped the build, for Stopped
        // A line that explains a failure of this library's kind, else empty.
        QString explanation;
        // Stopped: the signal that ended the compiler, 0 where the program
        // was asked to end and stopped it.
        int signal = 0;
    };

    enum Status {
        Done = 0,
        Failed = 1, // the compiler's exit code was not 0
        Error = 2,  // not started, crashed or stopped at the time limit
        // Ended by a signal that asks a program to end (SIGINT, SIGTERM,
        // SIGHUP), or stopped because the program was asked to end: someone
        // stopped the build; no failure.
        Stopped = 3
    };

    explicit EngineBuilder(QObject *parent = nullptr);
    // With the compilers a caller detected (tests use made-up machines).
    explicit EngineBuilder(const DetectedCompilers &compilers, QObject *parent = nullptr);

    // The library's base name and the folder it is built in (and the
    // compiler runs in); a relative folder counts from the current one.
    void setLibrary(const QString &name, const QString &folder);

    // The files of the build, filled by the caller: the sources are compiled,
    // and clean() removes every listed file (headers too) from the folder.
    QStringList &sourceFiles();
    // Whether sources of the user's are among them: a failed link that one
    // of them can cause then explains how they are compiled.
    void setHasExternalSources(bool has) { hasExternalSources_ = has; }

    QString errorString() const;
    QString libraryFile(bool withExtension) const;

    // The compiler that a build runs now: the configured path, else the
    // detected executable of the configured kind. Reads both settings.
    QString compilerExecutable();

    // False when the checks fail (errorString() says why); otherwise the
    // compiler runs and result() follows once.
    bool build(bool debug);

    // Builds in full before returning, but for the time limit and an end
    // asked of the program (ApplicationExit::stopRequested()), which stop the
    // compiler; simulationTypes selects the simulation names of the data
    // types in place of the target names.
    Result buildAndWait(bool debug, bool simulationTypes);

    // Removes the files of the build (the listed files and the library with
    // the by-products the compiler leaves next to them), then the folder when
    // nothing is left in it.
    void clean();

signals:
    void result(EngineBuilder::Result res);

private slots:
    void finished();
    void standardOutput();
    void standardError();
    void error(QProcess::ProcessError errorCode);

private:
    void init();
    bool checkCompilerExecutable(const QString &executable);
    bool checkInputs(const QString &executable);
    QString prepare(bool debug, QStringList &args, QProcessEnvironment &environment, QString &executable);
    QStringList absoluteSourceFiles() const;
    void emitResult(QProcess *process);
    // The status (and for a stop, the message and signal) of a compiler
    // that ran to its end.
    static void takeEnd(const QProcess &process, Result &result);
    // buildAndWait without removing the linker's map.
    Result runAndWait(bool debug, bool simulationTypes);
    // Reads the linker's map only for a failed build that it may explain.
    QString failureExplanation(const Result &result) const;
    // The linker's map of the last build; empty when the build wrote none.
    QString linkMap() const;
    void removeLinkMap() const;

    QString workingDir_;
    QString libraryName_;
    QString extension_;
    QStringList sourceFiles_;
    bool hasExternalSources_ = false;
    Result result_;
    QByteArray outputBytes_;
    QByteArray errorBytes_;
    int compilerType_;
    DetectedCompilers compilers_;
    QString errorString_;
};

Q_DECLARE_METATYPE(EngineBuilder::Result)

#endif
