/*
 * Decodes one byte of the input buffer into a bool and passes it to accept(), which stores it and
 * emits the signal.
 */
#include "Ports/BoolInputPort.h"

#include "Ports/PortField.h"

static const char typeName[] = "boolean-input";

BoolInputPort::BoolInputPort(const QString &name, QObject *parent)
    : InputPort(name, 1, parent)
{
}

QString BoolInputPort::type() const
{
    return QLatin1String(typeName);
}

bool BoolInputPort::consumeInput(const QByteArray &data, int pos)
{
    bool decoded;
    // A byte of 0 gives false, any other value true.
    if (!PortField::readBool(data, pos, &decoded))
        return false;
    accept(value_, bool(decoded));
    return true;
}

Type BoolInputPort::registerType()
{
    // Until this has run, Port::createPort() gives null for this type.
    return _registerType(Type(QLatin1String(typeName), &staticMetaObject));
}
