#ifndef DESIGNER_COMMANDS_ADDPORTCOMMAND_H
#define DESIGNER_COMMANDS_ADDPORTCOMMAND_H

#include "Common/ObjectRef.h"

#include <QString>
#include <QUndoCommand>

class GUI;

// Adds a port of a type to the list of its direction under the list's first
// free name. Each redo makes a new port, at the same place and name.
class AddPortCommand : public QUndoCommand
{
public:
    AddPortCommand(GUI *gui, const QString &type);

    void undo() override;
    void redo() override;

private:
    GUI *gui_;
    QString type_;
    ObjectRef ref_;
};

#endif
