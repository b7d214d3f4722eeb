#ifndef DESIGNER_COMMANDS_ADDELEMENTCOMMAND_H
#define DESIGNER_COMMANDS_ADDELEMENTCOMMAND_H

#include <QRect>
#include <QString>
#include <QUndoCommand>

class Frame;

// Adds an element of a type at the end of the frame, with the type's
// defaults and, when the geometry is valid, at that place and size. A type
// that is not registered adds nothing, and its undo removes nothing.
class AddElementCommand : public QUndoCommand
{
public:
    AddElementCommand(Frame *frame, const QString &type, const QRect &geometry);

    void undo() override;
    void redo() override;

private:
    Frame *frame_;
    QString type_;
    QRect geometry_;
    bool added_ = false;
};

#endif
