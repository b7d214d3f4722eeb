#include "app/ApplicationInitializer.h"

#include "app/ApplicationDaemonWin32.h"
#include "app/BatchGeneration.h"
#include "app/CompilerMessages.h"
#include "app/HeadlessPlatform.h"
#include "app/TerminationSignals.h"
#include "app/dialogs/Prompts.h"

#include "simulation/CompilerFileCheck.h"
#include "simulation/CompilerType.h"
#include "simulation/DetectedCompilers.h"
#include "simulation/InstallerDialog.h"
#include "simulation/SmSimulator.h"

#include "Common/ApplicationExit.h"
#include "Common/ApplicationSettings.h"
#include "Common/EditorPreferences.h"

#include <QApplication>
#include <QProcessEnvironment>
#include <QStringList>

#include <cstdio>

namespace {

const int QuitDelayMs = 1000;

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
    const QString first = arguments.size() > 1 ? arguments.at(1) : QString();
    if (arguments.size() <= 1) {
        mode_ = MainWindowMode;
    } else if (first == QLatin1String("-simulate")) {
        mode_ = SimulateMode;
        simulator_ = new SmSimulator(this);
        simulator_->setWaitsForUserOnFailure(!runsWithoutDisplay());
        simulator_->setMessageFunction(Prompts::message);
    } else if (first == QLatin1String("-target")) {
        mode_ = TargetMode;
    } else if (first == QLatin1String("-microdaq")) {
        mode_ = MicroDAQMode;
    } else if (first == QLatin1String("-editor")) {
        mode_ = EditorMode;
    } else if (first == QLatin1String("-install")) {
        mode_ = InstallMode;
        QApplication::setQuitOnLastWindowClosed(true);
        installerDialog_->setWindowTitle(QStringLiteral("Orvane"));
        installerDialog_->setInfoText(CompilerMessages::install(), true);
        installerDialog_->show();
    } else {
        mode_ = OtherMode;
        quitLater();
    }
    // Only a simulation builds anything; the batch generators never wait on
    // a dialog, and neither does anything where no one could answer it (a
    // build without a usable compiler then fails with its own message).
    if (mode_ == SimulateMode && !runsWithoutDisplay())
        checkCompiler();
}

ApplicationInitializer::~ApplicationInitializer()
{
    delete installerDialog_;
}

void ApplicationInitializer::checkCompiler()
{
    registerCompilerTypeNames();
    const ApplicationSettings *settings = ApplicationSettings::instance();
    const int type = compilerTypeFromName(settings->compilerType());
    if (type != CompilerType::Unknown) {
        const DetectedCompilers compilers;
        QString path = settings->compilerPath();
        if (path.isEmpty())
            path = compilers.executablePath(type);
        QProcessEnvironment environment;
        if (compilerFileState(path) == CompilerFileState::Usable && compilers.configureEnvironment(environment, type))
            return;
    }
    installerDialog_->setWindowTitle(QStringLiteral("Orvane"));
    installerDialog_->setInfoText(CompilerMessages::noUsableCompiler(), true);
    installerDialog_->exec(); // start-up goes on with whatever was stored
}

void ApplicationInitializer::start()
{
    switch (mode_) {
    case MainWindowMode:
    case EditorMode:
        fail(tr("the %1 mode is not available yet")
                 .arg(mode_ == EditorMode ? QStringLiteral("\"-editor\"") : QStringLiteral("no-argument")));
        break;
    case SimulateMode:
        if (!simulator_->run()) {
            std::fprintf(stderr, "Orvane: %s\n", qPrintable(simulator_->errorString()));
            ApplicationExit::setStatus(1);
            quitLater();
        }
        break;
    case TargetMode:
    case MicroDAQMode:
        if (!BatchGeneration::start(mode_ == TargetMode ? BatchGeneration::Target : BatchGeneration::MicroDAQ, this))
            fail(tr("the \"%1\" mode is not available yet").arg(QCoreApplication::arguments().at(1)));
        break;
    case InstallMode:
    case OtherMode: break;
    }
}

void ApplicationInitializer::fail(const QString &message)
{
    std::fprintf(stderr, "Orvane: %s\n", qPrintable(message));
    ApplicationExit::setStatus(1);
    ApplicationExit::quit();
}

void ApplicationInitializer::quitLater()
{
    ApplicationExit::quitLater(QuitDelayMs);
}
