/*
 * Decodes eight little-endian bytes into a double and passes it to accept(), which stores it and
 * emits the signal.
 */
#include "Ports/RealInputPort.h"

#include "Ports/PortField.h"

static const char typeName[] = "real-input";

RealInputPort::RealInputPort(const QString &name, QObject *parent)
    : InputPort(name, 8, parent)
{
}

QString RealInputPort::type() const
{
    return QLatin1String(typeName);
}

bool RealInputPort::consumeInput(const QByteArray &data, int pos)
{
    double decoded;
    // On a refused field value_ keeps the last number and no signal goes out.
    if (!PortField::readReal(data, pos, &decoded))
        return false;
    accept(value_, qreal(decoded));
    return true;
}

Type RealInputPort::registerType()
{
    return _registerType(Type(QLatin1String(typeName), &staticMetaObject));
}
