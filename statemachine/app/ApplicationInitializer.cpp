#include "app/ApplicationInitializer.h"

#include "app/ApplicationDaemonWin32.h"
#include "app/BatchGeneration.h"
#include "app/CompilerMessages.h"
#include "app/HeadlessPlatform.h"
#include "app/TerminationSignals.h"
#include "app/diagram/MainWindow.h"
#include "app/window/FsmEditor.h"

#include "appinfo/SplashScreenWrapper.h"

#include "simulation/CompilerType.h"
#include "simulation/ConfiguredCompiler.h"
#include "simulation/DetectedCompilers.h"
#include "simulation/InstallerDialog.h"
#include "simulation/SmSimulator.h"

#include "Common/ApplicationExit.h"
#include "Common/ApplicationSettings.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/EditorPreferences.h"
#include "Common/Xml/XmlDataManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QStringList>

#include <cstdio>

namespace {

const int QuitDelayMs = 1000;
const int SplashSeconds = 1;
// The exit status of a command line that names no mode.
const int UsageStatus = 2;

} // namespace

ApplicationInitializer::ApplicationInitializer(QObject *parent) : QObject(parent)
{
    QCoreApplication::setApplicationVersion(
        QString::fromStdString(EditorPreferences::instance()->formatVersion_.toString()));
    // Built before the settings store is chosen: its selector starts from
    // its own default, not from a stored choice.
    installerDialog_ = new InstallerDialog;
    ApplicationSettings::instance()->initialise(ApplicationSettings::OrganisationName,
                                                ApplicationSettings::ApplicationName);
    daemon_ = new ApplicationDaemonWin32(this);
    new TerminationSignals(this);

    const QStringList arguments = QCoreApplication::arguments();
    mode_ = modeOf(arguments);
    // Before the windows exist: they show the compiler that the answer
    // stored. The check may last (the selection waits for the user, the
    // store for another run's lock of the settings): an end asked for
    // meanwhile ends the program before its mode begins.
    if (mode_ == MainWindowMode || mode_ == EditorMode || mode_ == SimulateMode) {
        checkCompiler();
        if (ApplicationExit::stopRequested())
            return;
    }
    createMode(arguments);
    modeMade_ = true;
}

ApplicationInitializer::Mode ApplicationInitializer::modeOf(const QStringList &arguments)
{
    if (arguments.size() <= 1)
        return MainWindowMode;
    const QString first = arguments.at(1);
    const struct
    {
        const char *word;
        Mode mode;
    } modes[] = {{"-simulate", SimulateMode}, {"-target", TargetMode},   {"-microdaq", MicroDAQMode},
                 {"-editor", EditorMode},     {"-install", InstallMode}};
    for (const auto &entry : modes) {
        if (first == QLatin1String(entry.word))
            return entry.mode;
    }
    return OtherMode;
}

void ApplicationInitializer::createMode(const QStringList &arguments)
{
    switch (mode_) {
    case MainWindowMode:
        mainWindow_ = new MainWindow;
        break;
    case SimulateMode:
        simulator_ = new SmSimulator(this);
        simulator_->setWaitsForUserOnFailure(!runsWithoutDisplay());
        simulator_->setDialogAvailable(!displayMissing());
        break;
    case EditorMode:
        fsmEditor_ = new FsmEditor;
        takeEditorDocument(arguments);
        break;
    case InstallMode:
        // The choice is all that the mode makes: a script learns by the
        // status that it was not stored.
        connect(installerDialog_, &InstallerDialog::storeFailed, this, [] { ApplicationExit::setStatus(1); });
        QApplication::setQuitOnLastWindowClosed(true);
        installerDialog_->setWindowTitle(QStringLiteral("Orvane"));
        installerDialog_->setInfoText(CompilerMessages::install(), true);
        installerDialog_->show();
        break;
    case OtherMode:
        fail(tr("unknown mode \"%1\"\n%2").arg(arguments.at(1), usage()), UsageStatus);
        break;
    case TargetMode:
    case MicroDAQMode:
        break; // the batch generators use no compiler and open no window
    }
}

ApplicationInitializer::~ApplicationInitializer()
{
    delete installerDialog_;
    delete mainWindow_;
    delete fsmEditor_;
}

QString ApplicationInitializer::usage()
{
    return tr("usage: Orvane                       the system diagram window\n"
              "       Orvane -editor <document>    the editor window on one document\n"
              "       Orvane -install              the compiler selection\n"
              "       Orvane -simulate -channel <server> -id <id> [-path <folder>] [-bgsim] [-debug] <document>\n"
              "       Orvane -target|-microdaq -descr <machines file> <blocks file> [-path <folder>]\n"
              "              [-output <name>] [-types <types file>] [-debug] [-O]");
}

void ApplicationInitializer::takeEditorDocument(const QStringList &arguments)
{
    if (arguments.size() != 3)
        return;
    const QString argument = arguments.at(2);
    if (QDir::isRelativePath(argument)) {
        QString folder = QDir::fromNativeSeparators(QDir::currentPath());
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        fileName_ = folder + argument;
    } else {
        fileName_ = argument;
    }
    if (!QFile::exists(fileName_))
        createEmptyFile(fileName_);
}

void ApplicationInitializer::createEmptyFile(const QString &path)
{
    TopStateData machine("StateMachine");
    machine.setDataModel(new DataModel);
    std::string error;
    // The writer goes through QSaveFile: a failed write leaves nothing behind.
    if (!XmlDataManager::save(&error, &machine, QFile::encodeName(path).toStdString())) {
        std::fprintf(stderr, "Orvane: %s\n",
                     qPrintable(tr("Cannot create the empty file %1 (%2)").arg(path, QString::fromStdString(error))));
        ApplicationExit::setStatus(1);
        quitLater();
    }
}

void ApplicationInitializer::checkCompiler()
{
    registerCompilerTypeNames();
    if (runsWithoutDisplay()) {
        configureCompilerWithoutDisplay();
        return;
    }
    if (isConfiguredCompilerUsable(DetectedCompilers()))
        return;
    // A caller in a terminal (a simulation block) sees nothing else of the
    // wait, and the window may lie behind others.
    std::fprintf(stderr, "Orvane: %s\n",
                 qPrintable(tr("no usable compiler is configured: choose one in the compiler selection window "
                               "\"Orvane\" (Select stores it; the start goes on once the window is closed)")));
    std::fflush(stderr);
    installerDialog_->setWindowTitle(QStringLiteral("Orvane"));
    installerDialog_->setInfoText(CompilerMessages::startUpCheck(), true);
    installerDialog_->exec(); // start-up goes on with whatever was stored
}

void ApplicationInitializer::configureCompilerWithoutDisplay()
{
    if (isCompilerChosen())
        return;
    const QString gxx = DetectedCompilers().executablePath(CompilerType::GCC);
    if (gxx.isEmpty())
        return;
    // The settings file says itself when it cannot keep the choice.
    const bool stored = ApplicationSettings::instance()->setCompiler(compilerTypeName(CompilerType::GCC), gxx);
    // Refused for an end asked for, nothing is built in this run either.
    if (!stored && ApplicationExit::stopRequested())
        return;
    std::fprintf(stderr, "Orvane: %s\n",
                 qPrintable(tr("no compiler was configured: simulations are built with %1 %2 (choose another %3)")
                                .arg(gxx, stored ? tr("from now on") : tr("for this run only"), compilerChoiceHint())));
}

void ApplicationInitializer::start()
{
    if (!modeMade_)
        return;
    switch (mode_) {
    case MainWindowMode:
        showSplash(SplashSeconds, mainWindow_);
        break;
    case EditorMode:
        fsmEditor_->openFile(fileName_);
        showSplash(SplashSeconds, fsmEditor_);
        break;
    case SimulateMode:
        connect(simulator_, &SmSimulator::startFailed, this, &ApplicationInitializer::simulationFailed);
        if (!simulator_->run())
            simulationFailed();
        break;
    case TargetMode:
    case MicroDAQMode:
        BatchGeneration::start(mode_ == TargetMode ? BatchGeneration::Target : BatchGeneration::MicroDAQ, this);
        break;
    case InstallMode:
    case OtherMode: break;
    }
}

void ApplicationInitializer::simulationFailed()
{
    ApplicationExit::setStatus(1);
    quitLater();
}

void ApplicationInitializer::showSplash(int seconds, QWidget *window)
{
    // The splash deletes itself when it closes.
    auto *splash = new SplashScreenWrapper(QPixmap(QStringLiteral(":/Images/orvane_logo.png")),
                                           QPixmap(QStringLiteral(":/Images/vantreso_logo.png")));
    splash->finishAfter(seconds, window);
}

void ApplicationInitializer::fail(const QString &message, int status)
{
    std::fprintf(stderr, "Orvane: %s\n", qPrintable(message));
    ApplicationExit::setStatus(status);
    ApplicationExit::quit();
}

void ApplicationInitializer::quitLater()
{
    ApplicationExit::quitLater(QuitDelayMs);
}
