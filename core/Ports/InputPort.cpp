/*
 * Passes an input port's name, byte size and parent to Port.
 */
#include "Ports/InputPort.h"

InputPort::InputPort(const QString &name, int byteSize, QObject *parent)
    : Port(name, byteSize, parent)
{
}
