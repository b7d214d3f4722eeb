/*
 * Decodes four little-endian bytes into an int and passes it to accept(), which stores it and
 * emits the signal.
 */
#include "Ports/IntInputPort.h"

#include "Ports/PortField.h"

static const char typeName[] = "integer-input";

IntInputPort::IntInputPort(const QString &name, QObject *parent)
    : InputPort(name, 4, parent)
{
}

QString IntInputPort::type() const
{
    return QLatin1String(typeName);
}

bool IntInputPort::consumeInput(const QByteArray &data, int pos)
{
    qint32 decoded;
    // The bytes 02 01 00 00 give 258. A field outside the buffer leaves value_ as it was.
    if (!PortField::readInt32(data, pos, &decoded))
        return false;
    accept(value_, int(decoded));
    return true;
}

Type IntInputPort::registerType()
{
    return _registerType(Type(QLatin1String(typeName), &staticMetaObject));
}
