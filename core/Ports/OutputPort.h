#ifndef LXGUI_PORTS_OUTPUTPORT_H
#define LXGUI_PORTS_OUTPUTPORT_H

#include "Ports/Port.h"

#include <QByteArray>

// A port that takes its value from an element through the updateValue slot of
// its type and writes it into the output buffer.
class OutputPort : public Port
{
    Q_OBJECT

public:
    bool isInput() const override { return false; }

    // Writes this port's field at offset pos; false, and nothing is written,
    // when the field does not lie inside the buffer.
    virtual bool writeOutput(QByteArray &data, int pos) const = 0;

public slots:
    // Each concrete port overrides the one of its own type, so an element's
    // signal reaches only a port of the matching type.
    virtual void updateValue(const QString &value);
    virtual void updateValue(int value);
    virtual void updateValue(bool value);
    virtual void updateValue(qreal value);

protected:
    OutputPort(const QString &name, int byteSize, QObject *parent);
};

#endif
