#ifndef DESIGNER_EDITORS_PORTEDITORS_H
#define DESIGNER_EDITORS_PORTEDITORS_H

#include "Common/PortRef.h"

#include <QComboBox>

class Element;
class PortsList;

// Chooses one port of the element's panel by name, or none (the empty first
// entry). The list is the panel's at construction.
class PortEditor : public QComboBox
{
    Q_OBJECT

protected:
    PortEditor(PortsList *ports, QWidget *parent);

    QString portName() const;
    void setPortName(const QString &name);
};

class InputPortEditor : public PortEditor
{
    Q_OBJECT
    Q_PROPERTY(InputPortRef portRef READ portRef WRITE setPortRef USER true)

public:
    InputPortEditor(Element *element, QWidget *parent);

    InputPortRef portRef() const { return InputPortRef(portName()); }
    void setPortRef(const InputPortRef &ref) { setPortName(ref.name()); }
};

class OutputPortEditor : public PortEditor
{
    Q_OBJECT
    Q_PROPERTY(OutputPortRef portRef READ portRef WRITE setPortRef USER true)

public:
    OutputPortEditor(Element *element, QWidget *parent);

    OutputPortRef portRef() const { return OutputPortRef(portName()); }
    void setPortRef(const OutputPortRef &ref) { setPortName(ref.name()); }
};

#endif
