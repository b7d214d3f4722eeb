/*
 * Changes one property of a panel object so that undo and redo work on whole snapshots of it. The
 * constructor takes the snapshot before the change and the first redo the one after it, so the
 * command must be created while the object still has its old value.
 */
#include "commands/SetPropertyCommand.h"

#include "types/Resources.h"

#include "Common/CustomTypes.h"
#include "Common/TypedObject.h"
#include "GUI/GUI.h"

#include <QCoreApplication>

#include <cstring>

SetPropertyCommand *SetPropertyCommand::create(GUI *gui, TypedObject *object, const char *property,
                                               const QVariant &value, QUndoCommand *parent)
{
    if (!object || object->metaObject()->indexOfProperty(property) < 0)
        return nullptr;
    if (CustomTypes::variantEqual(object->property(property), value))
        return nullptr;
    return new SetPropertyCommand(gui, object, property, value, parent);
}

QString SetPropertyCommand::describe(const char *property, TypedObject *object)
{
    return QCoreApplication::translate("SetPropertyCommand", "Set %1 of %2")
        .arg(QString::fromLatin1(property), Resources::instance()->label(object));
}

SetPropertyCommand::SetPropertyCommand(GUI *gui, TypedObject *object, const char *property,
                                       const QVariant &newValue, QUndoCommand *parent)
    : TypedObjectCommand(gui, object, parent), property_(property), newValue_(newValue), before_(object)
{
}

// Only a history changed outside the commands leaves no object in undo and
// redo; then nothing else is touched either.

void SetPropertyCommand::undo()
{
    TypedObject *target = object();
    if (!target)
        return;
    before_.restore(target);
    setText(describe(property_, target));
}

void SetPropertyCommand::redo()
{
    TypedObject *target = object();
    if (!target)
        return;
    // The first redo goes through the property's setter and records what the object made of the
    // value. Later ones give back that record.
    if (after_.isEmpty()) {
        target->setProperty(property_, newValue_);
        after_ = PropertySnapshot(target);
        // QUndoStack deletes a command that is obsolete after its redo, for example when the
        // setter brought the new value back to the current one.
        setObsolete(after_.differencesFrom(before_).isEmpty());
    } else {
        after_.restore(target);
    }
    setText(describe(property_, target));
}

bool SetPropertyCommand::mergeWith(const QUndoCommand *other)
{
    if (other->id() != Id)
        return false;
    // The id was compared first because it is what makes this cast valid.
    const auto *next = static_cast<const SetPropertyCommand *>(other);
    if (next->gui_ != gui_ || next->ref_ != ref_ || std::strcmp(next->property_, property_) != 0)
        return false;
    // The older before_ stays: a change from 10 to 20 merged with one from 20 to 30 is undone to
    // 10 and redone to 30.
    newValue_ = next->newValue_;
    after_ = next->after_;
    setText(next->text());
    return true;
}
