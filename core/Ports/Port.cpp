/*
 * Keeps the port types by name and builds ports from them; a change of a port's size is passed on
 * to its list.
 */
#include "Ports/Port.h"

#include "GUI/PortsList.h"

QMap<QString, Type> Port::portTypesRegistry;

Port::Port(const QString &name, int byteSize, QObject *parent)
    : TypedObject(name, parent), byteSize_(byteSize)
{
}

void Port::setByteSize(int byteSize)
{
    byteSize_ = byteSize;
    // A port not yet in a list has none to tell; PortsList::addPort() resets the cached total
    // itself.
    if (PortsList *list = qobject_cast<PortsList *>(parent()))
        list->portSizeChanged();
}

Type Port::portType() const
{
    return portTypesRegistry.value(type());
}

QList<Type> Port::portTypes()
{
    return portTypesRegistry.values();
}

Port *Port::createPort(const QString &type, const QString &name, QObject *parent)
{
    const Type entry = portTypesRegistry.value(type);
    if (!entry.metaObject)
        return nullptr;
    QObject *object = entry.metaObject->newInstance(Q_ARG(QString, name), Q_ARG(QObject *, parent));
    Port *port = qobject_cast<Port *>(object);
    // An object that is no Port is dropped here; if no constructor matched, object is null and the
    // delete does nothing.
    if (!port)
        delete object;
    return port;
}

Type Port::_registerType(const Type &type)
{
    portTypesRegistry.insert(type.typeName, type);
    return type;
}
