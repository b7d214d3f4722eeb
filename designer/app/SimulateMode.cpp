#include "app/SimulateMode.h"

#include "app/AppParameters.h"
#include "app/StartupMessages.h"
#include "link/Communicator.h"
#include "link/Console.h"
#include "panelfile/GUIReader.h"
#include "types/PortBindings.h"

#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/InputPort.h"

#include <QApplication>

#include <memory>

std::unique_ptr<Console> createDebugConsole(GUI *gui, Communicator *link)
{
    std::unique_ptr<Console> console(new Console);
    for (const QString &line : PortBindings::bindingsCarryingNothing(gui))
        console->reportError(line);
    for (Port *port : gui->inputPortsList()->ports()) {
        const InputPort *input = qobject_cast<InputPort *>(port);
        if (!input)
            continue;
        QObject::connect(input, qOverload<int>(&InputPort::valueChanged), console.get(),
                         qOverload<int>(&Console::printValue));
        QObject::connect(input, qOverload<bool>(&InputPort::valueChanged), console.get(),
                         qOverload<bool>(&Console::printValue));
        QObject::connect(input, qOverload<qreal>(&InputPort::valueChanged), console.get(),
                         qOverload<qreal>(&Console::printValue));
        QObject::connect(input, qOverload<const QString &>(&InputPort::valueChanged), console.get(),
                         qOverload<QString>(&Console::printValue));
    }
    QObject::connect(link, &Communicator::reportError, console.get(), &Console::reportError);
    console->setWindowTitle(QStringLiteral("Debug Console"));
    console->show();
    return console;
}

int runSimulateMode(const AppParameters &parameters)
{
    std::unique_ptr<Communicator> link(new Communicator(parameters.channel()));
    std::unique_ptr<GUI> gui(loadGUIFile(parameters.fileName()));
    if (!gui) {
        // No panel to play and no window: the simulation side learns why in
        // answer to its first frame, and the designer ends with the link, as
        // a failure.
        const QString text = QStringLiteral("GUI file missing or not valid:\n%1").arg(parameters.fileName());
        link->setErrorMessage(text);
        StartupMessages::print(QStringLiteral("Error"), text);
        QObject::connect(link.get(), &Communicator::disconnected, qApp, [] { QCoreApplication::exit(1); },
                         Qt::QueuedConnection);
    } else if (!guiLoadWarning().isEmpty()) {
        StartupMessages::warning(QStringLiteral("Warning"), guiLoadWarning());
    }
    link->setGUI(gui.get());
    std::unique_ptr<Console> console;
    if (gui && parameters.debug())
        console = createDebugConsole(gui.get(), link.get());
    link->start();
    const int result = QApplication::exec();
    // The link goes first: it refers to the panel.
    link.reset();
    gui.reset();
    return result;
}
