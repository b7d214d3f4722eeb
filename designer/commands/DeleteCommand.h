#ifndef DESIGNER_COMMANDS_DELETECOMMAND_H
#define DESIGNER_COMMANDS_DELETECOMMAND_H

#include "commands/TypedObjectCommand.h"

#include <QDomDocument>
#include <QList>
#include <QMetaProperty>

class Port;

// Removes an element or a port; undo makes it again from the panel-file form
// saved at the removal, at its old place in its list, and binds the elements
// that referenced a removed port to it again.
class DeleteCommand : public TypedObjectCommand
{
public:
    DeleteCommand(GUI *gui, TypedObject *object);

    void undo() override;
    void redo() override;

private:
    // A port reference of an element: its index and the property.
    struct Binding
    {
        int element;
        QMetaProperty property;
    };

    QList<Binding> bindingsTo(Port *port) const;

    QDomDocument xml_;
    QList<Binding> bindings_;
};

#endif
