/*
 * Declares an output port that holds a bool between an element's signal and the next write of the
 * buffer.
 */
#ifndef LXGUI_PORTS_BOOLOUTPUTPORT_H
#define LXGUI_PORTS_BOOLOUTPUTPORT_H

#include "Ports/OutputPort.h"

// Output port "boolean-output": 1 byte of the output buffer, set by updateValue(bool).
class BoolOutputPort : public OutputPort
{
    Q_OBJECT
    Q_CLASSINFO("valueType", "bool")

public:
    // Q_INVOKABLE lets Port::createPort() reach this constructor through the meta-object.
    Q_INVOKABLE explicit BoolOutputPort(const QString &name, QObject *parent = nullptr);

    QString type() const override;
    DataDesc dataDesc() const override { return DataDesc(DT_INT8, 1); }
    bool writeOutput(QByteArray &data, int pos) const override;

    bool value() const { return value_; }

    static Type registerType();

    using OutputPort::updateValue;

public slots:
    // Replaces the empty bool slot of OutputPort; the other overloads still drop their values.
    void updateValue(bool value) override;

private:
    bool value_ = false;
};

#endif
