/*
 * Keeps a widget's geometry inside its frame, looks up the panel's ports and resources, and
 * creates elements by type name. Frame and panel are not stored but found anew through the QObject
 * parent on each call, so the results change when the element is given another parent. The
 * position limit uses the current size and the size limit uses the current position, so the order
 * in which the two are set matters. Concrete classes reach the port binding, the image loading and
 * the registry through the protected helpers.
 */
#include "Elements/Element.h"

#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/InputPort.h"
#include "Ports/OutputPort.h"

#include <QtGlobal>

#include <limits>

// Keyed by type name. The map is a static object, so types must not be registered during the
// static initialisation of another source file, which may run before the map is constructed.
QMap<QString, Type> Element::elementTypesRegistry;

Element::Element(QWidget *widget)
    : TypedObject(QString(), nullptr), widget_(widget)
{
}

Element::~Element()
{
    // The pointer is null if the widget was already destroyed, for example by its parent widget.
    // Otherwise deletion waits for the event loop, so events still being handled do not lose their
    // widget.
    if (widget_)
        widget_->deleteLater();
}

void Element::setPosition(const Coord2D &position)
{
    if (position == position_)
        return;
    // The lower bound wins when the element is larger than the frame.
    const Coord2D largest = largestPosition();
    // In a frame 100 wide, an element 30 wide can start at 70 at most: a request for 90 gives 70,
    // and one for -5 gives 0.
    position_ = frame() ? Coord2D(qMax(0, qMin(position.x(), largest.x())), qMax(0, qMin(position.y(), largest.y())))
                        : position;
    widget_->move(position_);
    // Listeners get the clamped position, which may differ from the requested one, and the widget
    // has already moved.
    emit positionChanged(position_);
}

// In a frame 100 wide, an element of width 0 moved to x 80 and then sized to 50 ends up 20 wide at
// 80. Sized first, it stays 50 wide and ends up at x 50.
void Element::setSize(const Coord2D &size)
{
    if (size == size_)
        return;
    const Coord2D largest = largestSize();
    size_ = Coord2D(qMin(size.width(), largest.width()), qMin(size.height(), largest.height()));
    // Pins the minimum and maximum size too, so a layout cannot stretch the widget.
    widget_->setFixedSize(size_);
    widget_->resize(size_);
    emit sizeChanged(size_);
}

Coord2D Element::largestPosition() const
{
    const Frame *f = frame();
    if (!f)
        return Coord2D(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    return Coord2D(qMax(0, f->size().width() - size_.width()), qMax(0, f->size().height() - size_.height()));
}

Coord2D Element::largestSize() const
{
    const Frame *f = frame();
    if (!f)
        return Coord2D(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    return Coord2D(f->size().width() - position_.x(), f->size().height() - position_.y());
}

Frame *Element::frame() const
{
    // Gives null both without a parent and with a parent that is not a frame.
    return qobject_cast<Frame *>(parent());
}

GUI *Element::gui() const
{
    const Frame *f = frame();
    return f ? f->gui() : nullptr;
}

QDir Element::resourcesPath() const
{
    const GUI *panel = gui();
    return panel ? panel->resourcesPath() : QDir();
}

Resource<QPixmap> Element::pixmapResource(const ImagePath &path) const
{
    return Resource<QPixmap>::makeResource(path, resourcesPath());
}

Resource<QImage> Element::imageResource(const ImagePath &path) const
{
    return Resource<QImage>::makeResource(path, resourcesPath());
}

InputPortRef Element::inputPortToRef(const QPointer<InputPort> &port) const
{
    return port ? InputPortRef(port->name()) : InputPortRef();
}

OutputPortRef Element::outputPortToRef(const QPointer<OutputPort> &port) const
{
    return port ? OutputPortRef(port->name()) : OutputPortRef();
}

void Element::setInputPortFromRef(QPointer<InputPort> &port, const InputPortRef &ref, const char *signal,
                                  const char *slot)
{
    // Null signal and slot act as wildcards here: every connection from the old port to this
    // element is dropped, including those an element made itself with function pointers.
    if (port)
        QObject::disconnect(port, signal, this, slot);
    const GUI *panel = gui();
    // The cast also gives null when the port found is not an input port.
    port = panel ? qobject_cast<InputPort *>(panel->inputPortsList()->findPort(ref.name())) : nullptr;
    if (port && signal && slot)
        connect(port, signal, this, slot);
}

void Element::setOutputPortFromRef(QPointer<OutputPort> &port, const OutputPortRef &ref, const char *signal,
                                   const char *slot)
{
    // The element is the sender here, so null signal and slot would drop all its connections to
    // the old port.
    if (port)
        QObject::disconnect(this, signal, port, slot);
    const GUI *panel = gui();
    port = panel ? qobject_cast<OutputPort *>(panel->outputPortsList()->findPort(ref.name())) : nullptr;
    if (port && signal && slot)
        connect(this, signal, port, slot);
}

QList<Type> Element::elementTypes()
{
    // QMap keeps its keys sorted, so the list is ordered by type name.
    return elementTypesRegistry.values();
}

Element *Element::createElement(const QString &type)
{
    // value() returns a default entry for an unknown name without inserting it; the null
    // metaObject tells it apart.
    const Type entry = elementTypesRegistry.value(type);
    if (!entry.metaObject)
        return nullptr;
    QObject *object = entry.metaObject->newInstance();
    Element *element = qobject_cast<Element *>(object);
    // An object of a class not derived from Element is deleted here, so it does not leak.
    if (!element)
        delete object;
    return element;
}

Type Element::_registerType(const Type &type)
{
    // Registering a name again replaces its earlier entry.
    elementTypesRegistry.insert(type.typeName, type);
    return type;
}
