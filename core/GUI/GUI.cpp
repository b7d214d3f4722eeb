/*
 * Ties a frame and two port lists into one panel and moves values between the ports and the
 * exchange buffers. A port's offset is the sum of the byte sizes before it in its list, so the
 * list order is the buffer layout. Objects can also be named by kind and list index, which the ref
 * methods translate both ways, while remove and move requests go to the container of the object.
 * The panel ends through close() or, from its window, through startClosing().
 */
#include "GUI/GUI.h"

#include "Common/PathUtils.h"
#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/PortsList.h"
#include "Ports/InputPort.h"
#include "Ports/OutputPort.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

GUI::GUI(const QString &fileName, QObject *parent)
    : QObject(parent),
      frame_(new Frame(this)),
      inputPortsList_(new PortsList(this)),
      outputPortsList_(new PortsList(this)),
      resourcesPath_(QFileInfo(PathUtils::longPathName(fileName)).path())
{
}

GUI::~GUI()
{
    // Deleted here and in this order, the elements are gone before the ports, and this object is
    // still a GUI meanwhile.
    delete frame_;
    delete inputPortsList_;
    delete outputPortsList_;
}

bool GUI::readInput(const QByteArray &data)
{
    if (data.size() < inputPortsList_->totalByteSize())
        return false;
    int offset = 0;
    for (Port *port : inputPortsList_->ports()) {
        if (InputPort *input = qobject_cast<InputPort *>(port))
            input->consumeInput(data, offset);
        // Moves on by the port's size whatever the port did with its field: a boolean, an integer
        // and a real start at 0, 1 and 5 in a buffer of 13 bytes.
        offset += port->byteSize();
    }
    return true;
}

int GUI::writeOutput(QByteArray &outputData)
{
    if (outputData.size() < outputPortsList_->totalByteSize())
        return -1;
    int offset = 0;
    for (const Port *port : outputPortsList_->ports()) {
        if (const OutputPort *output = qobject_cast<const OutputPort *>(port))
            output->writeOutput(outputData, offset);
        offset += port->byteSize();
    }
    return offset;
}

Port *GUI::addPort(const QString &type)
{
    // The empty name and the GUI as parent are temporary: the list's addPort() replaces both.
    Port *port = Port::createPort(type, QString(), this);
    if (!port)
        return nullptr;
    (port->isInput() ? inputPortsList_ : outputPortsList_)->addPort(port, true);
    return port;
}

PortsList *GUI::listOf(const Port *port) const
{
    return port->isInput() ? inputPortsList_ : outputPortsList_;
}

ObjectRef GUI::refFromObject(TypedObject *obj) const
{
    if (!obj)
        return ObjectRef();
    if (obj == frame_)
        return ObjectRef(ObjectRef::kFrame, 0);
    // The index is the element's present place in the list, so a ref may mean another element
    // after a move or a removal.
    if (Element *element = qobject_cast<Element *>(obj))
        return ObjectRef(ObjectRef::kElement, frame_->elements().indexOf(element));
    if (Port *port = qobject_cast<Port *>(obj)) {
        return ObjectRef(port->isInput() ? ObjectRef::kInput : ObjectRef::kOutput,
                         listOf(port)->ports().indexOf(port));
    }
    return ObjectRef();
}

TypedObject *GUI::objectFromRef(const ObjectRef &ref) const
{
    const int index = ref.index();
    switch (ref.kind()) {
    case ObjectRef::kFrame:
        return frame_;
    case ObjectRef::kElement: {
        const QList<Element *> elements = frame_->elements();
        return index >= 0 && index < elements.size() ? elements.at(index) : nullptr;
    }
    case ObjectRef::kInput:
    case ObjectRef::kOutput: {
        const QList<Port *> &ports = (ref.kind() == ObjectRef::kInput ? inputPortsList_ : outputPortsList_)->ports();
        return index >= 0 && index < ports.size() ? ports.at(index) : nullptr;
    }
    case ObjectRef::kInvalid:
        break;
    }
    return nullptr;
}

int GUI::objectsCount(ObjectRef::Kind kind) const
{
    switch (kind) {
    case ObjectRef::kFrame:
        return 1;
    case ObjectRef::kElement:
        return frame_->elements().size();
    case ObjectRef::kInput:
        return inputPortsList_->ports().size();
    case ObjectRef::kOutput:
        return outputPortsList_->ports().size();
    case ObjectRef::kInvalid:
        break;
    }
    return 0;
}

void GUI::removeObject(TypedObject *obj)
{
    // The frame and null match neither cast and are left alone.
    if (Element *element = qobject_cast<Element *>(obj))
        frame_->removeElement(element);
    else if (Port *port = qobject_cast<Port *>(obj))
        listOf(port)->removePort(port);
}

bool GUI::moveObjectUp(TypedObject *obj)
{
    if (Element *element = qobject_cast<Element *>(obj))
        return frame_->moveUp(element);
    if (Port *port = qobject_cast<Port *>(obj))
        return listOf(port)->moveUp(port);
    return false;
}

bool GUI::moveObjectDown(TypedObject *obj)
{
    if (Element *element = qobject_cast<Element *>(obj))
        return frame_->moveDown(element);
    if (Port *port = qobject_cast<Port *>(obj))
        return listOf(port)->moveDown(port);
    return false;
}

void GUI::open()
{
    frame_->show();
}

void GUI::close()
{
    frame_->hideAndSavePosition();
    // The quit runs from the event loop, not inside this call.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void GUI::startClosing()
{
    // Frame hides the window right after this call; Qt could otherwise quit at once and cut
    // quitDelay_ short.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    emit closingRequested();
    // The delay is read after the signal, so a directly connected slot can still set it for this
    // closing.
    QTimer::singleShot(quitDelay_, qApp, &QCoreApplication::quit);
}

void GUI::setQuitDelay(int msec)
{
    // A timer already started keeps its old delay.
    quitDelay_ = qMax(0, msec);
}
