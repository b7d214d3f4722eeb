/*
 * Declares an input port that keeps the last decoded int and can be built by its type name.
 */
#ifndef LXGUI_PORTS_INTINPUTPORT_H
#define LXGUI_PORTS_INTINPUTPORT_H

#include "Ports/InputPort.h"

// Input port "integer-input": 4 bytes of the input buffer, emits valueChanged(int).
class IntInputPort : public InputPort
{
    Q_OBJECT
    Q_CLASSINFO("valueType", "int")

public:
    // Has to stay invokable with these two parameters, the ones Port::createPort() passes.
    Q_INVOKABLE explicit IntInputPort(const QString &name, QObject *parent = nullptr);

    QString type() const override;
    DataDesc dataDesc() const override { return DataDesc(DT_INT32, 1); }
    bool consumeInput(const QByteArray &data, int pos) override;

    int value() const { return value_; }

    static Type registerType();

private:
    // Stays 0 until a field has been read.
    int value_ = 0;
};

#endif
