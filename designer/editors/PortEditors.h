#ifndef DESIGNER_EDITORS_PORTEDITORS_H
#define DESIGNER_EDITORS_PORTEDITORS_H

#include "Common/PortRef.h"

#include <QComboBox>
#include <QPointer>

class Element;
class PortsList;

// Chooses one port of the element's panel by name, or none (the empty first
// entry). The list holds the panel's ports at construction that the
// element's property can carry; a binding to another port is added when it
// is set, in italics with a tool tip, so that showing it changes nothing.
class PortEditor : public QComboBox
{
    Q_OBJECT

protected:
    PortEditor(Element *element, const char *property, PortsList *ports, QWidget *parent);

    QString portName() const;
    void setPortName(const QString &name);

private:
    QPointer<PortsList> ports_;
};

class InputPortEditor : public PortEditor
{
    Q_OBJECT
    Q_PROPERTY(InputPortRef portRef READ portRef WRITE setPortRef USER true)

public:
    InputPortEditor(Element *element, const char *property, QWidget *parent);

    InputPortRef portRef() const { return InputPortRef(portName()); }
    void setPortRef(const InputPortRef &ref) { setPortName(ref.name()); }
};

class OutputPortEditor : public PortEditor
{
    Q_OBJECT
    Q_PROPERTY(OutputPortRef portRef READ portRef WRITE setPortRef USER true)

public:
    OutputPortEditor(Element *element, const char *property, QWidget *parent);

    OutputPortRef portRef() const { return OutputPortRef(portName()); }
    void setPortRef(const OutputPortRef &ref) { setPortName(ref.name()); }
};

#endif
