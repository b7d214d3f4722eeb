#ifndef LXGUI_PORTS_STRINGINPUTPORT_H
#define LXGUI_PORTS_STRINGINPUTPORT_H

#include "Ports/InputPort.h"

// Input port "string-input": length bytes of the input buffer holding Latin-1
// text that ends at the first NUL or with the field; emits valueChanged(QString).
class StringInputPort : public InputPort
{
    Q_OBJECT
    Q_CLASSINFO("valueType", "QString")
    Q_PROPERTY(int length READ length WRITE setLength STORED true DESIGNABLE true SCRIPTABLE true)

public:
    static const int DefaultLength = 16;

    Q_INVOKABLE explicit StringInputPort(const QString &name, QObject *parent = nullptr);

    QString type() const override;
    DataDesc dataDesc() const override { return DataDesc(DT_UINT8, length()); }
    bool consumeInput(const QByteArray &data, int pos) override;

    int length() const { return byteSize(); }
    // The byte size of the field; a negative length is stored as 0.
    void setLength(int length);

    const QString &value() const { return value_; }

    static Type registerType();

private:
    QString value_;
};

#endif
