#ifndef DESIGNER_COMMANDS_MOVECOMMAND_H
#define DESIGNER_COMMANDS_MOVECOMMAND_H

#include "commands/TypedObjectCommand.h"

// Moves an element or a port places in its list: steps below 0 towards the
// front, above 0 towards the end.
class MoveCommand : public TypedObjectCommand
{
public:
    // Null when the move would leave the list.
    static MoveCommand *create(GUI *gui, TypedObject *object, int steps);

    void undo() override { execute(); }
    void redo() override { execute(); }

private:
    MoveCommand(GUI *gui, TypedObject *object, int steps);

    // Moves, then keeps the exact inverse of the moves that took place.
    void execute();

    int steps_;
};

#endif
