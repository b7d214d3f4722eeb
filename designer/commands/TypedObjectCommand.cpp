/*
 * Turns the object into a reference once, at construction, and looks it up through the GUI at each
 * call of object().
 */
#include "commands/TypedObjectCommand.h"

#include "GUI/GUI.h"

TypedObjectCommand::TypedObjectCommand(GUI *gui, TypedObject *object, QUndoCommand *parent)
    : QUndoCommand(parent), gui_(gui), ref_(gui->refFromObject(object))
{
}

TypedObject *TypedObjectCommand::object() const
{
    return gui_->objectFromRef(ref_);
}
