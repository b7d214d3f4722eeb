/*
 * Declares an input port that keeps the last decoded real number and can be built by its type
 * name.
 */
#ifndef LXGUI_PORTS_REALINPUTPORT_H
#define LXGUI_PORTS_REALINPUTPORT_H

#include "Ports/InputPort.h"

// Input port "real-input": 8 bytes of the input buffer, emits valueChanged(qreal).
class RealInputPort : public InputPort
{
    Q_OBJECT
    Q_CLASSINFO("valueType", "double")

public:
    // Port::createPort() finds this constructor by its two parameter types, and only while it is
    // invokable.
    Q_INVOKABLE explicit RealInputPort(const QString &name, QObject *parent = nullptr);

    QString type() const override;
    DataDesc dataDesc() const override { return DataDesc(DT_REAL, 1); }
    bool consumeInput(const QByteArray &data, int pos) override;

    qreal value() const { return value_; }

    static Type registerType();

private:
    // Stays 0.0 until a field has been read.
    qreal value_ = 0.0;
};

#endif
