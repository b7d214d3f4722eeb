/*
 * Adds a port and remembers it by reference, not by pointer, since undo removes the port and the
 * next redo makes another.
 */
#include "commands/AddPortCommand.h"

#include "types/Resources.h"

#include "GUI/GUI.h"
#include "Ports/Port.h"

#include <QCoreApplication>

AddPortCommand::AddPortCommand(GUI *gui, const QString &type) : gui_(gui), type_(type)
{
    setText(QCoreApplication::translate("AddPortCommand", "Add %1").arg(Resources::instance()->displayName(type)));
}

void AddPortCommand::redo()
{
    ref_ = gui_->refFromObject(gui_->addPort(type_));
}

void AddPortCommand::undo()
{
    gui_->removeObject(gui_->objectFromRef(ref_));
}
