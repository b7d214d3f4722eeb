#include "app/SimulateMode.h"

#include "app/AppParameters.h"
#include "app/DebugConsole.h"
#include "app/StartupMessages.h"
#include "link/Communicator.h"
#include "panelfile/GUIReader.h"

#include "GUI/GUI.h"

#include <QApplication>
#include <QTimer>

#include <memory>

namespace {

// The exit status of a run that failed: a panel that could not be played or
// an error of the link.
const int FailureStatus = 1;

// Every error of the link goes to stderr, where it outlasts the debug
// console, and makes the run a failure. One before the link came up ends the
// run: the socket gave up, nothing more can come.
void watchLinkErrors(Communicator *link, bool *failed)
{
    auto linked = std::make_shared<bool>(false);
    QObject::connect(link, &Communicator::connected, qApp, [linked] { *linked = true; });
    QObject::connect(link, &Communicator::reportError, qApp, [linked, failed](const QString &text) {
        StartupMessages::print(QStringLiteral("Error"), text);
        *failed = true;
        if (!*linked) // possibly still in start(), before the event loop runs
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
}

} // namespace

int runSimulateMode(const AppParameters &parameters)
{
    std::unique_ptr<Communicator> link(new Communicator(parameters.channel()));
    std::unique_ptr<GUI> gui(loadGUIFile(parameters.fileName()));
    QString refusal;
    if (!gui) {
        refusal = QStringLiteral("GUI file missing or not valid:\n%1");
    } else if (skipsPorts(guiLoadSkipped())) {
        refusal = QStringLiteral("GUI file with ports of unknown types, which would shift the data of the ports "
                                 "after them:\n%1");
        gui.reset();
    }
    bool failed = !refusal.isEmpty();
    if (failed) {
        // No panel to play and no window: the simulation side learns why in
        // answer to its first frame, and the designer ends with the link.
        QString text = refusal.arg(parameters.fileName());
        if (!gui && !guiLoadError().isEmpty())
            text += QLatin1Char('\n') + guiLoadError();
        link->setErrorMessage(text);
        StartupMessages::print(QStringLiteral("Error"), text);
        QObject::connect(link.get(), &Communicator::disconnected, qApp, &QCoreApplication::quit,
                         Qt::QueuedConnection);
    } else if (!guiLoadWarning().isEmpty()) {
        StartupMessages::print(QStringLiteral("Warning"), guiLoadWarning());
    }
    watchLinkErrors(link.get(), &failed);
    QObject::connect(link.get(), &Communicator::reportWaiting, qApp,
                     [](const QString &text) { StartupMessages::print(QStringLiteral("Note"), text); });
    link->setGUI(gui.get());
    std::unique_ptr<Console> console;
    if (gui && parameters.debug())
        console = createDebugConsole(gui.get(), link.get(), guiLoadSkipped());
    link->start();
    const int result = QApplication::exec();
    // The link goes first: it refers to the panel.
    link.reset();
    gui.reset();
    return failed ? FailureStatus : result;
}
