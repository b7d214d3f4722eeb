/*
 * Builds the console in two stages: what is already known about the panel is written at once, then
 * signals of the ports and the link are connected to feed it while the panel runs. The console is
 * the receiver of each connection, so deleting it ends them without further calls.
 */
#include "app/DebugConsole.h"

#include "link/Communicator.h"
#include "types/PortBindings.h"

#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/InputPort.h"

std::unique_ptr<Console> createDebugConsole(GUI *gui, Communicator *link, const QList<SkippedObject> &skipped)
{
    std::unique_ptr<Console> console(new Console);
    for (const SkippedObject &object : skipped)
        console->reportError(object.message());
    for (const QString &line : PortBindings::bindingsCarryingNothing(gui))
        console->reportError(line);
    for (Port *port : gui->inputPortsList()->ports()) {
        const InputPort *input = qobject_cast<InputPort *>(port);
        if (!input)
            continue;
        // All four value types are connected for each input port, so nothing here depends on which
        // of them a port emits.
        QObject::connect(input, qOverload<int>(&InputPort::valueChanged), console.get(),
                         qOverload<int>(&Console::printValue));
        QObject::connect(input, qOverload<bool>(&InputPort::valueChanged), console.get(),
                         qOverload<bool>(&Console::printValue));
        QObject::connect(input, qOverload<qreal>(&InputPort::valueChanged), console.get(),
                         qOverload<qreal>(&Console::printValue));
        QObject::connect(input, qOverload<const QString &>(&InputPort::valueChanged), console.get(),
                         qOverload<QString>(&Console::printValue));
    }
    // Waiting notes share the slot for errors.
    QObject::connect(link, &Communicator::reportWaiting, console.get(), &Console::reportError);
    QObject::connect(link, &Communicator::reportError, console.get(), &Console::reportError);
    console->setWindowTitle(QStringLiteral("Debug Console"));
    console->show();
    return console;
}
