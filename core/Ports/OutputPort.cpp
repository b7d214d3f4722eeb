/*
 * Gives every updateValue() overload an empty body, so that a port overrides just its own.
 */
#include "Ports/OutputPort.h"

OutputPort::OutputPort(const QString &name, int byteSize, QObject *parent)
    : Port(name, byteSize, parent)
{
}

void OutputPort::updateValue(const QString &)
{
}

void OutputPort::updateValue(int)
{
}

void OutputPort::updateValue(bool)
{
}

void OutputPort::updateValue(qreal)
{
}
