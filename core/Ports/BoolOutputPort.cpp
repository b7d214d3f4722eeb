/*
 * Keeps the last bool an element sent and writes it as one byte when GUI::writeOutput() asks for
 * it.
 */
#include "Ports/BoolOutputPort.h"

#include "Ports/PortField.h"

static const char typeName[] = "boolean-output";

BoolOutputPort::BoolOutputPort(const QString &name, QObject *parent)
    : OutputPort(name, 1, parent)
{
}

QString BoolOutputPort::type() const
{
    return QLatin1String(typeName);
}

bool BoolOutputPort::writeOutput(QByteArray &data, int pos) const
{
    // True is written as 1, false as 0.
    return PortField::writeBool(data, pos, value_);
}

void BoolOutputPort::updateValue(bool value)
{
    value_ = value;
}

Type BoolOutputPort::registerType()
{
    return _registerType(Type(QLatin1String(typeName), &staticMetaObject));
}
