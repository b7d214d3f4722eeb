/*
 * Keeps the last int an element sent and writes it as four little-endian bytes when the buffer is
 * filled.
 */
#include "Ports/IntOutputPort.h"

#include "Ports/PortField.h"

static const char typeName[] = "integer-output";

IntOutputPort::IntOutputPort(const QString &name, QObject *parent)
    : OutputPort(name, 4, parent)
{
}

QString IntOutputPort::type() const
{
    return QLatin1String(typeName);
}

bool IntOutputPort::writeOutput(QByteArray &data, int pos) const
{
    return PortField::writeInt32(data, pos, value_);
}

void IntOutputPort::updateValue(int value)
{
    // Only the last value before a write reaches the buffer.
    value_ = value;
}

Type IntOutputPort::registerType()
{
    return _registerType(Type(QLatin1String(typeName), &staticMetaObject));
}
