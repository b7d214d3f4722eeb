/*
 * Helpers for panel tests: type registration, ports, pending deletions and a check that a widget
 * draws something.
 */
#include "PanelFixtures.h"

#include "TestElement.h"

#include "Common/SetupTypes.h"
#include "GUI/PortsList.h"
#include "Ports/StringInputPort.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>

namespace LxTest {

void registerTypes()
{
    SetupPortTypes();
    TestElement::registerType();
    // For signal spies on the lists' and the frame's signals.
    qRegisterMetaType<Port *>();
    qRegisterMetaType<Element *>();
}

Port *addPort(PortsList *list, const QString &type, const QString &name, int length)
{
    Port *port = Port::createPort(type, name, nullptr);
    if (!port)
        qFatal("port type %s is not registered", qPrintable(type));
    // A negative length, the default, leaves a string port's own length alone; 0 is passed on.
    // Other port types ignore the argument.
    if (StringInputPort *text = qobject_cast<StringInputPort *>(port); text && length >= 0)
        text->setLength(length);
    list->addPort(port);
    return port;
}

void flushDeletions()
{
    // Runs the pending deletions at once, without waiting for control to return to an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool showsAPicture(QWidget *widget)
{
    // Every pixel is compared with the top left one, so a widget filled evenly with any colour
    // counts as showing nothing.
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != image.pixel(0, 0))
                return true;
        }
    }
    return false;
}

} // namespace LxTest
