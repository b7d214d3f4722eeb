#include "simulation/SmSimulator.h"

#include "simulation/ConfiguredCompiler.h"
#include "simulation/EngineBuilder.h"
#include "simulation/GenerationFolder.h"
#include "simulation/LinkFormat.h"
#include "simulation/SimulationDlg.h"
#include "simulation/SimulationLibrary.h"
#include "simulation/SimulationLogDlg.h"
#include "simulation/SimulationManager.h"

#include "Common/ApplicationExit.h"
#include "Common/CodeGenerator/SimulationCodeGenerator.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/OrvErrorList.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/Logger.h"
#include "Common/Xml/XmlDataManager.h"

#include "editor/FsmManager.h"
#include "editor/History.h"

#include "files/StopRequest.h"

#include "localsocket/PossibleChannel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QRegularExpression>

#include <cstdio>

namespace {

void info(const QString &text)
{
    Logger::instance()->info(text.toStdString());
}

void writeLine(const QString &text)
{
    std::fprintf(stderr, "Orvane: %s\n", qPrintable(text));
    std::fflush(stderr);
}

bool takesValue(const QString &argument)
{
    return argument == QLatin1String("-channel") || argument == QLatin1String("-id") ||
           argument == QLatin1String("-path");
}

bool isOptionWord(const QString &argument)
{
    return takesValue(argument) || argument == QLatin1String("-bgsim") || argument == QLatin1String("-debug");
}

} // namespace

SmSimulator::SmSimulator(QObject *parent) : SmSimulator(QCoreApplication::arguments(), parent) {}

SmSimulator::SmSimulator(const QStringList &arguments, QObject *parent)
    : QObject(parent),
      arguments_(arguments),
      manager_(new SimulationManager(false, nullptr)),
      simulationLibrary_(new SimulationLibrary(std::string())),
      builder_(new EngineBuilder),
      message_(Prompts::message),
      logDialog_(new SimulationLogDlg)
{
    outputPath_ = QDir::currentPath();
    if (!QFileInfo(outputPath_).isWritable())
        outputPath_ = QDir::homePath();
}

SmSimulator::~SmSimulator()
{
    cleanUp();
    delete simulationDialog_;
    delete manager_; // before the machine it points to
    delete fsmManager_;
    delete scene_;
    delete simulationLibrary_;
    delete builder_;
    delete logDialog_;
}

QString SmSimulator::errorString() const
{
    return error_;
}

void SmSimulator::log(const QString &text, bool error)
{
    logDialog_->SL_AppendLog(text, error ? LogError : LogInformation);
}

bool SmSimulator::refuseArguments(const QString &reason)
{
    error_ = reason;
    info(error_);
    return false;
}

bool SmSimulator::getOption(const QString &option, QString &value, bool mandatory)
{
    const int index = arguments_.indexOf(option);
    if (index < 0)
        return !mandatory || refuseArguments(tr("Mandatory option \" %1 \" is missing").arg(option));
    // An option word in its place is the next option, not the value.
    if (index + 1 >= arguments_.size() || isOptionWord(arguments_.at(index + 1)))
        return refuseArguments(tr("Missing argument for \" %1 \"").arg(option));
    value = arguments_.at(index + 1);
    return true;
}

QString SmSimulator::documentArgument() const
{
    const int last = arguments_.size() - 1;
    if (last < 2 || isOptionWord(arguments_.at(last)) || takesValue(arguments_.at(last - 1)))
        return QString();
    return arguments_.at(last);
}

bool SmSimulator::parseArguments()
{
    background_ = arguments_.contains(QStringLiteral("-bgsim"));
    debug_ = arguments_.contains(QStringLiteral("-debug"));
    // Known before any refusal: the log window names it.
    documentPath_ = documentArgument();
    // First: every later failure is reported to the block on this channel.
    if (!getOption(QStringLiteral("-channel"), channel_, true))
        return false;
    QString reason;
    if (!isPossibleChannel(channel_, &reason))
        return refuseArguments(tr("Invalid value for \" -channel \": %1").arg(reason));
    blockToTell_ = true;
    if (!getOption(QStringLiteral("-id"), id_, true) || !getOption(QStringLiteral("-path"), outputPath_, false))
        return false;
    // The identifier becomes part of a file name.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!identifier.match(id_).hasMatch()) {
        return refuseArguments(
            tr("Invalid value \" %1 \" for \" -id \": only letters, digits and underscores are allowed").arg(id_));
    }
    if (documentPath_.isEmpty())
        return refuseArguments(tr("The document to simulate is missing: it comes last, after the options"));
    if (!background_ && !dialogAvailable_) {
        return refuseArguments(tr("the simulation dialog needs a display; none is set (start with \"-bgsim\" to "
                                  "simulate in the background)"));
    }
    return true;
}

bool SmSimulator::checkCompilerChosen()
{
    if (isCompilerChosen())
        return true;
    error_ =
        tr("no compiler is chosen, so the simulation library cannot be built: choose one %1").arg(compilerChoiceHint());
    info(error_);
    return false;
}

bool SmSimulator::prepareOutputFolder()
{
    outputPath_ = generationFolder(outputPath_);
    if (!QFileInfo(outputPath_).isDir()) {
        if (!QDir().mkpath(outputPath_)) {
            error_ = tr("Error while creating the destination files folder %1").arg(outputPath_);
            return false;
        }
        createdFolder_ = true;
    }
    error_.clear();
    return true;
}

bool SmSimulator::loadDocument()
{
    info(QStringLiteral("loading file ") + documentPath_ + QStringLiteral(" ..."));
    log(tr("Loading file %1").arg(documentPath_));
    QString reason;
    if (background_) {
        std::string error;
        ownMachine_.reset(XmlDataManager::load(&error, QFile::encodeName(documentPath_).toStdString(), nullptr));
        stateMachine_ = ownMachine_.get();
        reason = QString::fromStdString(error);
    } else if (loadDiagram(&reason)) {
        stateMachine_ = fsmManager_->topState();
    }
    // Only a model that passes its own check is measured: one that fails it
    // (an entry of fewer than one element) is refused with its own reason by
    // the check before generation.
    DataModel *model = stateMachine_ ? stateMachine_->dataModel() : nullptr;
    if (model && model->check() &&
        (LinkFormat::dataSize(model->inputs_) < 0 || LinkFormat::dataSize(model->outputs_) < 0)) {
        stateMachine_ = nullptr;
        reason = tr("the inputs or the outputs take more than %1 bytes").arg(LinkFormat::MaxDataSize);
    }
    if (!stateMachine_) {
        error_ = tr("Error while loading %1 (%2)").arg(documentPath_, reason);
        info(QStringLiteral("failed"));
        info(error_);
        return false;
    }
    manager_->setStateMachine(stateMachine_);
    info(QStringLiteral("done"));
    return true;
}

bool SmSimulator::loadDiagram(QString *error)
{
    scene_ = new QGraphicsScene;
    fsmManager_ = new FsmManager(new History(this), scene_);
    simulationDialog_ = new SimulationDlg(scene_, nullptr, message_);
    connect(simulationDialog_, &SimulationDlg::currentState, this, &SmSimulator::currentState);
    connect(simulationDialog_, &SimulationDlg::currentTransition, this, &SmSimulator::currentTransition);
    connect(simulationDialog_, &SimulationDlg::closeSuperState, this, &SmSimulator::closeSuperState);
    connect(simulationDialog_, &SimulationDlg::hostStartFailed, this, [this](const QString &reason) {
        error_ = reason;
        info(error_);
        writeFailure();
        emit startFailed();
    });
    return fsmManager_->load(documentPath_, nullptr, error);
}

bool SmSimulator::generateSources()
{
    libraryName_ = QString::fromLatin1(stateMachine_->name().c_str()) + tr("_%1").arg(id_);
    // The machine's name becomes a file name in the folder: it must not lead
    // out of it.
    if (libraryName_.contains(QLatin1Char('/'))) {
        error_ = tr("Invalid library name %1").arg(libraryName_);
        info(QStringLiteral("Error during generation ") + error_);
        return false;
    }
    SimulationCodeGenerator generator(stateMachine_);
    generator.setName(libraryName_);
    generator.setDocumentPath(documentPath_);
    info(QStringLiteral("Generating code in ") + outputPath_ + QStringLiteral(" ..."));
    log(tr("Generating code in %1").arg(outputPath_));
    const bool generated = generator.generate(outputPath_);
    // Every file written, also by a failed run, is listed for the clean-up;
    // the build compiles only the sources among them.
    builder_->setLibrary(libraryName_, outputPath_);
    builder_->sourceFiles() = generator.generatedFiles();
    builder_->setHasExternalSources(stateMachine_->externalFiles()->hasSimulationSources());
    if (!generated) {
        error_ = generator.errorText();
        // Without the editor the findings of the check are the only guide.
        const OrvErrorList *findings = stateMachine_->errors();
        if (findings && findings->hasErrors())
            error_ += QLatin1Char('\n') + QString::fromLatin1(findings->toString().c_str()).trimmed();
        info(QStringLiteral("Error during generation ") + error_);
        return false;
    }
    info(QStringLiteral("done"));
    generatedFiles_ = generator.generatedFiles();
    return true;
}

bool SmSimulator::buildLibrary()
{
    info(QStringLiteral("Building library in ") + outputPath_ + QStringLiteral(" ..."));
    log(tr("Building library in %1").arg(outputPath_));
    const EngineBuilder::Result result = builder_->buildAndWait(debug_, false);
    if (result.status == EngineBuilder::Done) {
        info(QStringLiteral("done"));
        return true;
    }
    if (result.status == EngineBuilder::Stopped) {
        // No failure: the host ends as asked, with the status of the signal
        // that asked (the compiler's, else its own), for the build was cut
        // short.
        info(result.message);
        log(result.message);
        writeLine(result.message);
        ApplicationExit::requestStop(result.signal);
        StopRequest::noteWorkCut();
        ApplicationExit::quitLater(0);
        return true;
    }
    info(QStringLiteral("failed"));
    QString errorOutput = result.errorOutput;
    if (result.status == EngineBuilder::Failed) {
        info(result.errorOutput);
        info(result.output);
    } else {
        // The compiler did not run to its end: the reason is all there is.
        info(result.message);
        errorOutput = result.message;
    }
    error_ = tr("Build error:\n%1\n%2").arg(errorOutput, result.output);
    if (!result.explanation.isEmpty())
        error_ += QLatin1Char('\n') + result.explanation;
    return false;
}

bool SmSimulator::loadLibrary()
{
    const QString file = builder_->libraryFile(true);
    info(QStringLiteral("Loading library from ") + file);
    log(tr("Loading library from %1").arg(file));
    simulationLibrary_->setFileName(QFile::encodeName(file).toStdString());
    if (!simulationLibrary_->load() || !simulationLibrary_->resolve()) {
        error_ = tr("Error while loading library (%1)").arg(QString::fromStdString(simulationLibrary_->lastError()));
        info(QStringLiteral("failed"));
        info(error_);
        return false;
    }
    info(QStringLiteral("done"));
    return true;
}

int SmSimulator::prepareSimulation()
{
    // Before anything is made: without a compiler it would be in vain. The
    // block learns only that the library does not build; stderr says why.
    if (!checkCompilerChosen())
        return LinkFormat::BuildFailure;
    if (!prepareOutputFolder())
        return LinkFormat::GenerationFailure;
    if (!loadDocument())
        return LinkFormat::DocumentFailure;
    // An end asked for (a termination signal or the semaphore, or a build
    // that a signal stopped) skips the steps that are left: nothing more is
    // built, and the program ends as asked, cleaning up. A build that runs
    // is stopped at once.
    const struct
    {
        bool (SmSimulator::*step)();
        int failureCode;
    } steps[] = {{&SmSimulator::generateSources, LinkFormat::GenerationFailure},
                 {&SmSimulator::buildLibrary, LinkFormat::BuildFailure},
                 {&SmSimulator::loadLibrary, LinkFormat::LibraryFailure}};
    for (const auto &entry : steps) {
        if (ApplicationExit::stopRequested())
            break;
        if (!(this->*entry.step)())
            return entry.failureCode;
    }
    return LinkFormat::Run;
}

void SmSimulator::fail(int code)
{
    // Said first: the report may wait for the block, and a window for the
    // user, while whoever started the program reads it.
    writeFailure();
    const bool told = code != LinkFormat::Run && reportFailure(code);
    if (blockToTell_ || background_) {
        showLogAndWait(told);
        return;
    }
    // The dialog mode tells its user in a box, as a failed connection.
    if (waitsForUser_)
        message_(nullptr, QMessageBox::Critical, QStringLiteral("Simulation"), error_, QMessageBox::Ok);
}

bool SmSimulator::reportFailure(int code)
{
    if (manager_->reportFailure(channel_, code))
        return true;
    const QString reason = QString::fromStdString(manager_->lastError());
    info(reason);
    const QString text = tr("the failure could not be reported to the block: %1").arg(reason);
    log(text, true);
    writeLine(text);
    return false;
}

bool SmSimulator::run()
{
    log(QStringLiteral("Start parsing arguments"));
    if (!parseArguments()) {
        log(tr("Parsing arguments error: %1").arg(error_), true);
        // Without a channel that a block can serve there is none to tell.
        fail(blockToTell_ ? LinkFormat::ArgumentsFailure : LinkFormat::Run);
        return false;
    }
    log(QStringLiteral("Start state machine generation"));
    const int failureCode = prepareSimulation();
    if (failureCode != LinkFormat::Run) {
        log(tr("State machine generation error: %1").arg(error_), true);
        fail(failureCode);
        return false;
    }
    if (ApplicationExit::stopRequested())
        return true; // the event loop ends the program as asked
    manager_->setProcessLocally(background_);
    if (!background_) {
        fsmManager_->disableSelection();
        // The dialog holds the link from now on and connects when it starts.
        simulationDialog_->setHostMode(manager_, channel_, QFileInfo(documentPath_).fileName());
        manager_ = nullptr;
        return true;
    }
    log(QStringLiteral("Start Connection"));
    // An end asked for during the start-up (a termination signal or the
    // semaphore) cancels the wait: the program ends as asked, cleaning up,
    // and not as a failure.
    if (manager_->connectToServer(channel_, ConnectionTimeoutSeconds) || ApplicationExit::stopRequested())
        return true;
    error_ = QString::fromStdString(manager_->lastError());
    info(error_);
    log(tr("Connection error: %1").arg(error_), true);
    fail(LinkFormat::Run); // the block is what did not answer
    return false;
}

void SmSimulator::writeFailure() const
{
    writeLine(error_);
}

void SmSimulator::showLogAndWait(bool blockTold)
{
    if (!waitsForUser_)
        return;
    logDialog_->resize(640, logDialog_->height());
    logDialog_->setWindowTitle(documentPath_.isEmpty() ? tr("Simulation Log")
                                                       : tr("Simulation Log (%1)").arg(documentPath_));
    // The window may lie behind others: the caller learns what it waits for.
    writeLine(tr("the log window \"%1\" waits to be closed (the program ends then%2, with status 1)")
                  .arg(logDialog_->windowTitle(), blockTold ? tr(", or when the block closes the link") : QString()));
    logDialog_->show();
    // The user closes the window; a quit of the program (the block closed
    // the link, the termination signal) ends the wait too.
    while (logDialog_->isVisible() && !ApplicationExit::quitRequested())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void SmSimulator::cleanUp()
{
    if (simulationLibrary_->unload()) {
        builder_->clean();
    } else {
        Logger::instance()->error("Error while unloading the library (" + simulationLibrary_->lastError() +
                                  "), cannot clean. (" + QFileInfo(QStringLiteral(__FILE__)).fileName().toStdString() +
                                  "@" + std::to_string(__LINE__) + ") ");
    }
    // A folder made by this run goes once it is empty.
    if (createdFolder_)
        QDir().rmdir(outputPath_);
}

void SmSimulator::currentState(const int *ids, int size)
{
    fsmManager_->showCurrentStates(ids, size);
}

void SmSimulator::currentTransition(const int *ids, int size)
{
    fsmManager_->showCurrentTransitions(ids, size);
}

void SmSimulator::closeSuperState()
{
    NavigationStack *stack = fsmManager_ ? fsmManager_->navigationStack() : nullptr;
    if (!stack || stack->isEmpty() || stack->top() == -1)
        return;
    fsmManager_->closeSuperState();
}
