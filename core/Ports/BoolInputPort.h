/*
 * Declares an input port that keeps the last decoded bool and can be built by its type name.
 */
#ifndef LXGUI_PORTS_BOOLINPUTPORT_H
#define LXGUI_PORTS_BOOLINPUTPORT_H

#include "Ports/InputPort.h"

// Input port "boolean-input": 1 byte of the input buffer, emits valueChanged(bool).
class BoolInputPort : public InputPort
{
    Q_OBJECT
    Q_CLASSINFO("valueType", "bool")

public:
    // Port::createPort() calls this constructor through the meta-object, which needs Q_INVOKABLE.
    Q_INVOKABLE explicit BoolInputPort(const QString &name, QObject *parent = nullptr);

    QString type() const override;
    DataDesc dataDesc() const override { return DataDesc(DT_INT8, 1); }
    bool consumeInput(const QByteArray &data, int pos) override;

    bool value() const { return value_; }

    static Type registerType();

private:
    // Stays false until a field has been read.
    bool value_ = false;
};

#endif
