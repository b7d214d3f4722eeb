/*
 * Declares an output port that holds an int between an element's signal and the next write of the
 * buffer.
 */
#ifndef LXGUI_PORTS_INTOUTPUTPORT_H
#define LXGUI_PORTS_INTOUTPUTPORT_H

#include "Ports/OutputPort.h"

// Output port "integer-output": 4 bytes of the output buffer, set by updateValue(int).
class IntOutputPort : public OutputPort
{
    Q_OBJECT
    Q_CLASSINFO("valueType", "int")

public:
    // Q_INVOKABLE lets Port::createPort() reach this constructor through the meta-object.
    Q_INVOKABLE explicit IntOutputPort(const QString &name, QObject *parent = nullptr);

    QString type() const override;
    DataDesc dataDesc() const override { return DataDesc(DT_INT32, 1); }
    bool writeOutput(QByteArray &data, int pos) const override;

    int value() const { return value_; }

    static Type registerType();

    using OutputPort::updateValue;

public slots:
    // A bool, real or text signal ends in an empty slot of OutputPort and leaves value_ alone.
    void updateValue(int value) override;

private:
    int value_ = 0;
};

#endif
