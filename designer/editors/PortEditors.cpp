/*
 * Fills a combo box with the names of the ports that a property can carry, and turns the current
 * entry into a port name and back. The input and output editors differ here only in which of the
 * GUI's two port lists they hand to the shared base. The list is read once, in the constructor;
 * later only setPortName() adds to it.
 */
#include "editors/PortEditors.h"

#include "types/PortBindings.h"

#include "Elements/Element.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/Port.h"

#include <QFont>

namespace {

PortsList *portsOf(Element *element, bool inputs)
{
    GUI *gui = element ? element->gui() : nullptr;
    if (!gui)
        return nullptr;
    return inputs ? gui->inputPortsList() : gui->outputPortsList();
}

} // namespace

PortEditor::PortEditor(Element *element, const char *property, PortsList *ports, QWidget *parent)
    : QComboBox(parent), ports_(ports)
{
    setEditable(false);
    if (!ports)
        return;
    addItem(QString());
    for (const Port *port : ports->ports()) {
        if (PortBindings::canCarry(element->metaObject(), property, port))
            addItem(port->name());
    }
}

QString PortEditor::portName() const
{
    return currentIndex() < 0 ? QString() : currentText();
}

void PortEditor::setPortName(const QString &name)
{
    int index = findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A name that is neither listed nor a port of the panel leaves index at -1: nothing is
    // selected, and portName() returns an empty string.
    if (index < 0 && !name.isEmpty() && ports_ && ports_->findPort(name)) {
        index = count();
        addItem(name);
        QFont italic = font();
        italic.setItalic(true);
        setItemData(index, italic, Qt::FontRole);
        setItemData(index, PortBindings::carriesNothingText(), Qt::ToolTipRole);
    }
    setCurrentIndex(index);
}

InputPortEditor::InputPortEditor(Element *element, const char *property, QWidget *parent)
    : PortEditor(element, property, portsOf(element, true), parent)
{
}

OutputPortEditor::OutputPortEditor(Element *element, const char *property, QWidget *parent)
    : PortEditor(element, property, portsOf(element, false), parent)
{
}
