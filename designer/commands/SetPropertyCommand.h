#ifndef DESIGNER_COMMANDS_SETPROPERTYCOMMAND_H
#define DESIGNER_COMMANDS_SETPROPERTYCOMMAND_H

#include "commands/TypedObjectCommand.h"

#include <QVariant>

// Sets one Qt property of a panel object. Successive changes of one property
// of one object merge into one undo step.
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
    SetPropertyCommand(GUI *gui, TypedObject *object, const char *property, const QVariant &oldValue,
                       const QVariant &newValue, QUndoCommand *parent);

    void apply(const QVariant &value);

    const char *property_;
    QVariant oldValue_;
    QVariant newValue_;
};

#endif
