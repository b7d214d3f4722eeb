#ifndef DESIGNER_COMMANDS_TYPEDOBJECTCOMMAND_H
#define DESIGNER_COMMANDS_TYPEDOBJECTCOMMAND_H

#include "Common/ObjectRef.h"

#include <QUndoCommand>

class GUI;
class TypedObject;

// Base of the commands that act on one existing panel object. The object is
// kept by its place in the panel, never by pointer: undo and redo of other
// commands may delete it and make it again.
class TypedObjectCommand : public QUndoCommand
{
public:
    TypedObjectCommand(GUI *gui, TypedObject *object, QUndoCommand *parent = nullptr);

protected:
    TypedObject *object() const;

    GUI *gui_;
    ObjectRef ref_;
};

#endif
