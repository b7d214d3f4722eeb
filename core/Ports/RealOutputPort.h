/*
 * Keeps one qreal, 0.0 until it is set, and describes it as a single DT_REAL. The
 * using-declaration keeps the other updateValue overloads of OutputPort reachable, since the qreal
 * override alone would hide them.
 */
#ifndef LXGUI_PORTS_REALOUTPUTPORT_H
#define LXGUI_PORTS_REALOUTPUTPORT_H

#include "Ports/OutputPort.h"

// Output port "real-output": 8 bytes of the output buffer, set by updateValue(qreal).
class RealOutputPort : public OutputPort
{
    Q_OBJECT
    Q_CLASSINFO("valueType", "double")

public:
    Q_INVOKABLE explicit RealOutputPort(const QString &name, QObject *parent = nullptr);

    QString type() const override;
    DataDesc dataDesc() const override { return DataDesc(DT_REAL, 1); }
    bool writeOutput(QByteArray &data, int pos) const override;

    qreal value() const { return value_; }

    static Type registerType();

    using OutputPort::updateValue;

public slots:
    void updateValue(qreal value) override;

private:
    qreal value_ = 0.0;
};

#endif
