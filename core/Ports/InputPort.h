#ifndef LXGUI_PORTS_INPUTPORT_H
#define LXGUI_PORTS_INPUTPORT_H

#include "Ports/Port.h"

#include <QByteArray>

// A port that takes its value from the input buffer and hands it to the
// elements through the valueChanged signal of its type.
class InputPort : public Port
{
    Q_OBJECT

public:
    bool isInput() const override { return true; }

    // Reads this port's field at offset pos; false, and nothing changes, when
    // the field does not lie inside the buffer.
    virtual bool consumeInput(const QByteArray &data, int pos) = 0;

signals:
    void valueChanged(const QString &value);
    void valueChanged(bool value);
    void valueChanged(int value);
    void valueChanged(qreal value);

protected:
    InputPort(const QString &name, int byteSize, QObject *parent);

    bool checkEmitForced() const { return emitForced_; }

    // Emits when forced or changed, then stores: every exchange reaches
    // elements that count values (plots), not only the changes.
    template<typename T>
    void accept(T &stored, const T &decoded)
    {
        const bool emitValue = checkEmitForced() || decoded != stored;
        stored = decoded;
        if (emitValue)
            emit valueChanged(stored);
    }

private:
    bool emitForced_ = true;
};

#endif
