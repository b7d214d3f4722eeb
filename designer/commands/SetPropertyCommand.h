#ifndef DESIGNER_COMMANDS_SETPROPERTYCOMMAND_H
#define DESIGNER_COMMANDS_SETPROPERTYCOMMAND_H

#include "commands/PropertySnapshot.h"
#include "commands/TypedObjectCommand.h"

#include <QVariant>

// Sets one Qt property of a panel object. The object may move other
// properties by itself (a value kept inside a new range): the command keeps
// every property of the object as it was before and after its first redo,
// undo gives back the whole object and redo the whole result. Successive
// changes of one property of one object merge into one undo step; a change
// that leaves the object as it was is dropped by the stack.
class SetPropertyCommand : public TypedObjectCommand
{
public:
    enum { Id = 5 };

    // Null when there is nothing to change: no object, no such property, or
    // a value equal to the current one. The name is not copied: pass a string
    // constant or QMetaProperty::name(). With a parent, the command is its
    // next child.
    static SetPropertyCommand *create(GUI *gui, TypedObject *object, const char *property, const QVariant &value,
                                      QUndoCommand *parent = nullptr);
    // "Set size of Frame: Tank 1".
    static QString describe(const char *property, TypedObject *object);

    void undo() override;
    void redo() override;
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand *other) override;

private:
    SetPropertyCommand(GUI *gui, TypedObject *object, const char *property, const QVariant &newValue,
                       QUndoCommand *parent);

    const char *property_;
    QVariant newValue_;
    PropertySnapshot before_;
    // Empty until the first redo has set the property.
    PropertySnapshot after_;
};

#endif
