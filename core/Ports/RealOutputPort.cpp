/*
 * Keeps the last real number an element sent and writes it as eight little-endian bytes when the
 * buffer is filled.
 */
#include "Ports/RealOutputPort.h"

#include "Ports/PortField.h"

static const char typeName[] = "real-output";

RealOutputPort::RealOutputPort(const QString &name, QObject *parent)
    : OutputPort(name, 8, parent)
{
}

QString RealOutputPort::type() const
{
    return QLatin1String(typeName);
}

bool RealOutputPort::writeOutput(QByteArray &data, int pos) const
{
    return PortField::writeReal(data, pos, value_);
}

void RealOutputPort::updateValue(qreal value)
{
    value_ = value;
}

Type RealOutputPort::registerType()
{
    // Until this has run, Port::createPort() gives null for this type.
    return _registerType(Type(QLatin1String(typeName), &staticMetaObject));
}
