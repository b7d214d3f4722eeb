#include "simulation/EngineBuilder.h"

#include "simulation/CompilerFileCheck.h"
#include "simulation/CompilerFiles.h"
#include "simulation/CompilerProcess.h"
#include "simulation/CompilerType.h"

#include "Common/ApplicationExit.h"
#include "Common/ApplicationSettings.h"
#include "Common/OrvTypes.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <csignal>

namespace {

// A compiler's start is a fork and an exec; the bound only keeps a system
// that holds it from holding the build.
const int StartWaitMs = 30000;
// How often a build that the program waits for looks whether it was asked
// to end.
const int EndPollMs = 20;

QString modelTypeDefinition(int code, bool simulationTypes)
{
    const int environment = simulationTypes ? OrvTypes::Simulation : OrvTypes::Target;
    return QStringLiteral("-D%1=%2").arg(QString::fromStdString(OrvTypes::typeName(code, OrvTypes::Model)),
                                         QString::fromLatin1(OrvTypes::typeName(code, environment).c_str()));
}

// Whether a failed GNU link misses a function of C linkage (the linker names
// it bare: "undefined reference to `f'") that an object of the build defines
// with C++ linkage (its map lists "f(...)" among the defined symbols).
bool missesCFunctionDefinedAsCpp(const QString &messages, const QString &linkMap)
{
    static const QRegularExpression undefined(
        QStringLiteral("undefined reference to [`'\u2018]([A-Za-z_]\\w*)['\u2019]"));
    static const QRegularExpression defined(QStringLiteral("^\\s+0x[0-9a-fA-F]+\\s+([A-Za-z_]\\w*)\\("),
                                            QRegularExpression::MultilineOption);
    QSet<QString> cppFunctions;
    for (auto match = defined.globalMatch(linkMap); match.hasNext();)
        cppFunctions.insert(match.next().captured(1));
    for (auto match = undefined.globalMatch(messages); match.hasNext();) {
        if (cppFunctions.contains(match.next().captured(1)))
            return true;
    }
    return false;
}

// The name of a signal that asks a program to end, else null.
const char *endingSignalName(int signal)
{
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return nullptr;
    }
}

} // namespace

EngineBuilder::EngineBuilder(QObject *parent)
    : EngineBuilder(DetectedCompilers(), parent)
{
}

EngineBuilder::EngineBuilder(const DetectedCompilers &compilers, QObject *parent)
    : QObject(parent)
    , compilerType_(CompilerType::Unknown)
    , compilers_(compilers)
{
    qRegisterMetaType<EngineBuilder::Result>();
    init();
}

void EngineBuilder::init()
{
#ifdef Q_OS_WIN
    extension_ = QStringLiteral("dll");
#else
    extension_ = QStringLiteral("so");
#endif
    compilerType_ = compilerTypeFromName(ApplicationSettings::instance()->compilerType());
}

void EngineBuilder::setLibrary(const QString &name, const QString &folder)
{
    libraryName_ = name;
    // No fallback for a missing folder: the checks of a build report it.
    const QString dir = QDir::fromNativeSeparators(folder);
    workingDir_ = dir.isEmpty() ? QString() : QDir::cleanPath(QDir(dir).absolutePath());
}

QStringList &EngineBuilder::sourceFiles()
{
    return sourceFiles_;
}

QString EngineBuilder::errorString() const
{
    return errorString_;
}

QString EngineBuilder::libraryFile(bool withExtension) const
{
    const QString suffix = withExtension ? tr(".%1").arg(extension_) : QString();
    if (workingDir_.isEmpty())
        return tr("%1%2").arg(libraryName_, suffix);
    if (workingDir_.endsWith(QLatin1Char('/'))) // the root folder
        return workingDir_ + libraryName_ + suffix;
    return tr("%1/%2%3").arg(workingDir_, libraryName_, suffix);
}

QString EngineBuilder::compilerExecutable()
{
    const ApplicationSettings *settings = ApplicationSettings::instance();
    compilerType_ = compilerTypeFromName(settings->compilerType());
    if (compilerType_ == CompilerType::Unknown)
        return QString();
    const QString path = settings->compilerPath();
    return path.isEmpty() ? compilers_.executablePath(compilerType_) : path;
}

bool EngineBuilder::checkCompilerExecutable(const QString &executable)
{
    if (compilerType_ == CompilerType::Unknown) {
        errorString_ = QStringLiteral("Compiler configuration error");
        return false;
    }
    switch (compilerFileState(executable)) {
    case CompilerFileState::Usable:
        return true;
    case CompilerFileState::Missing:
        errorString_ = tr("Compiler %1 not found").arg(executable);
        return false;
    case CompilerFileState::NotExecutable:
        errorString_ = tr("Cannot execute the compiler %1 permission denied").arg(executable);
        return false;
    }
    return false;
}

bool EngineBuilder::checkInputs(const QString &executable)
{
    if (!checkCompilerExecutable(executable))
        return false;
    if (libraryName_.isEmpty()) {
        errorString_ = QStringLiteral("Library name not set");
        return false;
    }
    if (workingDir_.isEmpty() || !QFileInfo(workingDir_).isDir()) {
        errorString_ = tr("Working folder %1 does not exist").arg(workingDir_);
        return false;
    }
    if (sourceFiles_.isEmpty()) {
        errorString_ = QStringLiteral("No source files set");
        return false;
    }
    for (const QString &file : sourceFiles_) {
        // A compiler would take such a name for an option.
        if (QFileInfo(file).fileName().startsWith(QLatin1Char('-'))) {
            errorString_ = tr("Invalid source file name %1").arg(file);
            return false;
        }
    }
    return true;
}

QStringList EngineBuilder::absoluteSourceFiles() const
{
    const QDir dir(workingDir_);
    QStringList files;
    for (const QString &file : sourceFiles_)
        files << QDir::cleanPath(dir.absoluteFilePath(QDir::fromNativeSeparators(file)));
    return files;
}

// The common start of both builds: the executable, the checks, the argument
// list (appended to args) and the environment. Returns the error text of a
// failure, else an empty text.
QString EngineBuilder::prepare(bool debug, QStringList &args, QProcessEnvironment &environment,
                               QString &executable)
{
    executable = compilerExecutable();
    if (!checkInputs(executable))
        return errorString_;
    compilers_.compilerArguments(compilerType_, absoluteSourceFiles(), libraryFile(true), debug, args);
    if (!compilers_.configureEnvironment(environment, compilerType_))
        return QStringLiteral("Error while configuring the compiler enviroment");
    return QString();
}

bool EngineBuilder::build(bool debug)
{
    QStringList args;
    QProcessEnvironment environment;
    QString executable;
    const QString failure = prepare(debug, args, environment, executable);
    if (!failure.isEmpty()) {
        errorString_ = failure;
        return false;
    }
    result_ = Result();
    outputBytes_.clear();
    errorBytes_.clear();

    // A child of the builder: destroying the builder stops a running compiler.
    auto *process = new CompilerProcess(this);
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this, &EngineBuilder::finished);
    connect(process, &QProcess::readyReadStandardOutput, this, &EngineBuilder::standardOutput);
    connect(process, &QProcess::readyReadStandardError, this, &EngineBuilder::standardError);
    connect(process, &QProcess::errorOccurred, this, &EngineBuilder::error);
    if (!environment.isEmpty())
        process->setProcessEnvironment(environment);
    process->setWorkingDirectory(workingDir_);
    process->startCompiler(executable, args);
    return true;
}

void EngineBuilder::standardOutput()
{
    if (auto *process = qobject_cast<QProcess *>(sender()))
        outputBytes_ += process->readAllStandardOutput();
}

void EngineBuilder::standardError()
{
    if (auto *process = qobject_cast<QProcess *>(sender()))
        errorBytes_ += process->readAllStandardError();
}

void EngineBuilder::error(QProcess::ProcessError errorCode)
{
    auto *process = qobject_cast<QProcess *>(sender());
    // A compiler that started reports its end through finished(), crash
    // included; only a failed start ends here.
    if (!process || errorCode != QProcess::FailedToStart)
        return;
    result_.status = Error;
    result_.message = process->errorString();
    emitResult(process);
}

void EngineBuilder::finished()
{
    auto *process = qobject_cast<QProcess *>(sender());
    if (!process)
        return;
    outputBytes_ += process->readAllStandardOutput();
    errorBytes_ += process->readAllStandardError();
    takeEnd(*process, result_);
    emitResult(process);
}

void EngineBuilder::takeEnd(const QProcess &process, Result &result)
{
    if (process.exitStatus() == QProcess::NormalExit) {
        result.status = process.exitCode() != 0 ? Failed : Done;
        return;
    }
    // The exit code of a crash is the signal's number.
    const int signal = process.exitCode();
    if (const char *name = endingSignalName(signal)) {
        result.status = Stopped;
        result.signal = signal;
        result.message = tr("The build was stopped (the compiler ended by %1)").arg(QLatin1String(name));
    } else {
        result.status = Error;
        result.message = QStringLiteral("Compiler crash");
    }
}

// The linker names a function that nothing defines, not why. Where one of
// the user's sources defines it as a C++ function, the reason is how their
// sources and headers are compiled.
QString EngineBuilder::failureExplanation(const Result &result) const
{
    if (result.status != Failed || !hasExternalSources_ ||
        !missesCFunctionDefinedAsCpp(result.errorOutput + result.output, linkMap()))
        return QString();
    return QStringLiteral("The simulation library compiles external sources as C++ and gives the declarations of "
                          "their headers C linkage: a source must include the header that declares its functions.");
}

QString EngineBuilder::linkMap() const
{
    QFile file(DetectedCompilers::linkMapFile(libraryFile(true)));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void EngineBuilder::removeLinkMap() const
{
    QFile::remove(DetectedCompilers::linkMapFile(libraryFile(true)));
}

void EngineBuilder::emitResult(QProcess *process)
{
    // Decoded once complete: a piece may end inside a character.
    result_.output = QString::fromUtf8(outputBytes_);
    result_.errorOutput = QString::fromUtf8(errorBytes_);
    result_.explanation = failureExplanation(result_);
    removeLinkMap();
    process->disconnect(this);
    process->deleteLater();
    emit result(result_);
}

EngineBuilder::Result EngineBuilder::buildAndWait(bool debug, bool simulationTypes)
{
    const Result res = runAndWait(debug, simulationTypes);
    // However the build ended, a stopped one included.
    removeLinkMap();
    return res;
}

EngineBuilder::Result EngineBuilder::runAndWait(bool debug, bool simulationTypes)
{
    Result res;
    QStringList args;
    for (int code = 0; code <= 6; ++code)
        args << modelTypeDefinition(code, simulationTypes);
    QProcessEnvironment environment;
    QString executable;
    const QString failure = prepare(debug, args, environment, executable);
    if (!failure.isEmpty()) {
        res.status = Error;
        res.message = failure;
        return res;
    }

    CompilerProcess process;
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingDir_);
    process.startCompiler(executable, args);
    if (!process.waitForStarted(StartWaitMs)) {
        res.status = Error;
        res.message = process.errorString();
        return res;
    }
    // Polled, so that an end asked of the program (a signal, the
    // termination semaphore) stops the build at once and not at its end.
    const int limit = ApplicationSettings::instance()->buildTimeLimit();
    const QDeadlineTimer deadline(limit * 1000);
    while (!process.waitForFinished(EndPollMs) && process.state() != QProcess::NotRunning) {
        if (ApplicationExit::stopRequested()) {
            process.stop();
            res.status = Stopped;
            res.message = tr("The build was stopped: the program was asked to end");
            return res;
        }
        if (deadline.hasExpired()) {
            process.stop();
            res.status = Error;
            res.message = tr("The compiler did not finish within %1 seconds and was stopped").arg(limit);
            return res;
        }
    }
    takeEnd(process, res);
    if (res.status == Failed) {
        res.errorOutput = QString::fromUtf8(process.readAllStandardError());
        res.output = QString::fromUtf8(process.readAllStandardOutput());
        res.explanation = failureExplanation(res);
    }
    return res;
}

void EngineBuilder::clean()
{
    if (workingDir_.isEmpty())
        return;
    const QDir dir(workingDir_);
    QStringList names;
    for (const QString &file : absoluteSourceFiles()) {
        const QFileInfo info(file);
        if (info.absolutePath() != dir.absolutePath())
            continue; // never a file of another folder
        names << info.fileName();
        if (isSourceFile(file))
            names << info.completeBaseName() + QStringLiteral(".o") << info.completeBaseName() + QStringLiteral(".obj");
    }
    if (!libraryName_.isEmpty()) {
        names << QFileInfo(libraryFile(true)).fileName()
              << QFileInfo(DetectedCompilers::linkMapFile(libraryFile(true))).fileName();
        for (const char *byProduct : {".lib", ".exp", ".pdb", ".ilk"})
            names << libraryName_ + QLatin1String(byProduct);
    }
    for (const QString &name : names) {
        const QFileInfo info(dir.filePath(name));
        if (info.isFile() || info.isSymLink())
            QFile::remove(info.filePath());
    }
    // Only an empty folder can be removed.
    QDir().rmdir(workingDir_);
}
