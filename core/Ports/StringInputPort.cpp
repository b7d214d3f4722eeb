/*
 * Decodes a fixed-length text field of the input buffer into value_; its length is the port's byte
 * size, not a separate number.
 */
#include "Ports/StringInputPort.h"

#include "Ports/PortField.h"

#include <QtGlobal>

static const char typeName[] = "string-input";

StringInputPort::StringInputPort(const QString &name, QObject *parent)
    : InputPort(name, DefaultLength, parent)
{
}

QString StringInputPort::type() const
{
    return QLatin1String(typeName);
}

void StringInputPort::setLength(int length)
{
    setByteSize(qMax(0, length));
}

bool StringInputPort::consumeInput(const QByteArray &data, int pos)
{
    QString decoded;
    // A failed read leaves value_ untouched, since only a local was passed.
    if (!PortField::readLatin1(data, pos, length(), &decoded))
        return false;
    accept(value_, decoded);
    return true;
}

Type StringInputPort::registerType()
{
    return _registerType(Type(QLatin1String(typeName), &staticMetaObject));
}
