#ifndef DESIGNER_COMMANDS_PROPERTYCOMMAND_H
#define DESIGNER_COMMANDS_PROPERTYCOMMAND_H

#include <QStringList>
#include <QVariant>

class GUI;
class QUndoCommand;
class TypedObject;

namespace PropertyCommand {

// The command by which an editor sets a property of a panel object: a
// SetPropertyCommand, or for a frame's size one undo step that also keeps
// the frame's elements inside it (FrameFit), each element that changes
// named in notes, when given, with a sentence. Null when nothing changes.
QUndoCommand *create(GUI *gui, TypedObject *object, const char *property, const QVariant &value,
                     QStringList *notes = nullptr);

} // namespace PropertyCommand

#endif
