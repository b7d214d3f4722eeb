#include "editors/PortEditors.h"

#include "Elements/Element.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/Port.h"

namespace {

PortsList *portsOf(Element *element, bool inputs)
{
    GUI *gui = element ? element->gui() : nullptr;
    if (!gui)
        return nullptr;
    return inputs ? gui->inputPortsList() : gui->outputPortsList();
}

} // namespace

PortEditor::PortEditor(PortsList *ports, QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    if (!ports)
        return;
    addItem(QString());
    for (const Port *port : ports->ports())
        addItem(port->name());
}

QString PortEditor::portName() const
{
    return currentIndex() < 0 ? QString() : currentText();
}

void PortEditor::setPortName(const QString &name)
{
    setCurrentIndex(findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

InputPortEditor::InputPortEditor(Element *element, QWidget *parent) : PortEditor(portsOf(element, true), parent) {}

OutputPortEditor::OutputPortEditor(Element *element, QWidget *parent) : PortEditor(portsOf(element, false), parent)
{
}
