#include "app/SimulateMode.h"

#include "app/AppParameters.h"
#include "app/DebugConsole.h"
#include "app/StartupMessages.h"
#include "link/Communicator.h"
#include "panelfile/GUIReader.h"

#include "GUI/GUI.h"

#include <QApplication>

#include <memory>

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
    if (!refusal.isEmpty()) {
        // No panel to play and no window: the simulation side learns why in
        // answer to its first frame, and the designer ends with the link, as
        // a failure.
        QString text = refusal.arg(parameters.fileName());
        if (!gui && !guiLoadError().isEmpty())
            text += QLatin1Char('\n') + guiLoadError();
        link->setErrorMessage(text);
        StartupMessages::print(QStringLiteral("Error"), text);
        QObject::connect(link.get(), &Communicator::disconnected, qApp, [] { QCoreApplication::exit(1); },
                         Qt::QueuedConnection);
    } else if (!guiLoadWarning().isEmpty()) {
        StartupMessages::print(QStringLiteral("Warning"), guiLoadWarning());
    }
    link->setGUI(gui.get());
    std::unique_ptr<Console> console;
    if (gui && parameters.debug())
        console = createDebugConsole(gui.get(), link.get(), guiLoadSkipped());
    link->start();
    const int result = QApplication::exec();
    // The link goes first: it refers to the panel.
    link.reset();
    gui.reset();
    return result;
}
