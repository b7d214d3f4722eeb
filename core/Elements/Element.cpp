#include "Elements/Element.h"

#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/InputPort.h"
#include "Ports/OutputPort.h"

#include <QtGlobal>

QMap<QString, Type> Element::elementTypesRegistry;

Element::Element(QWidget *widget)
    : TypedObject(QString(), nullptr), widget_(widget)
{
}

Element::~Element()
{
    if (widget_)
        widget_->deleteLater();
}

void Element::setPosition(const Coord2D &position)
{
    if (position == position_)
        return;
    position_ = position;
    if (Frame *f = frame()) {
        // The lower bound wins when the element is larger than the frame.
        const Coord2D frameSize = f->size();
        position_ = Coord2D(qMax(0, qMin(position_.x(), frameSize.width() - size_.width())),
                            qMax(0, qMin(position_.y(), frameSize.height() - size_.height())));
    }
    widget_->move(position_);
    emit positionChanged(position_);
}

void Element::setSize(const Coord2D &size)
{
    if (size == size_)
        return;
    size_ = size;
    if (Frame *f = frame()) {
        const Coord2D frameSize = f->size();
        size_ = Coord2D(qMin(size_.width(), frameSize.width() - position_.x()),
                        qMin(size_.height(), frameSize.height() - position_.y()));
    }
    widget_->setFixedSize(size_);
    widget_->resize(size_);
    emit sizeChanged(size_);
}

Frame *Element::frame() const
{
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
    if (port)
        QObject::disconnect(port, signal, this, slot);
    const GUI *panel = gui();
    port = panel ? qobject_cast<InputPort *>(panel->inputPortsList()->findPort(ref.name())) : nullptr;
    if (port && signal && slot)
        connect(port, signal, this, slot);
}

void Element::setOutputPortFromRef(QPointer<OutputPort> &port, const OutputPortRef &ref, const char *signal,
                                   const char *slot)
{
    if (port)
        QObject::disconnect(this, signal, port, slot);
    const GUI *panel = gui();
    port = panel ? qobject_cast<OutputPort *>(panel->outputPortsList()->findPort(ref.name())) : nullptr;
    if (port && signal && slot)
        connect(this, signal, port, slot);
}

QList<Type> Element::elementTypes()
{
    return elementTypesRegistry.values();
}

Element *Element::createElement(const QString &type)
{
    const Type entry = elementTypesRegistry.value(type);
    if (!entry.metaObject)
        return nullptr;
    QObject *object = entry.metaObject->newInstance();
    Element *element = qobject_cast<Element *>(object);
    if (!element)
        delete object;
    return element;
}

Type Element::_registerType(const Type &type)
{
    elementTypesRegistry.insert(type.typeName, type);
    return type;
}
