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
    const QVariant current = object->property(property);
    if (CustomTypes::variantEqual(current, value))
        return nullptr;
    return new SetPropertyCommand(gui, object, property, current, value, parent);
}

QString SetPropertyCommand::describe(const char *property, TypedObject *object)
{
    return QCoreApplication::translate("SetPropertyCommand", "Set %1 of %2")
        .arg(QString::fromLatin1(property), Resources::instance()->label(object));
}

SetPropertyCommand::SetPropertyCommand(GUI *gui, TypedObject *object, const char *property,
                                       const QVariant &oldValue, const QVariant &newValue, QUndoCommand *parent)
    : TypedObjectCommand(gui, object, parent), property_(property), oldValue_(oldValue), newValue_(newValue)
{
}

void SetPropertyCommand::undo()
{
    apply(oldValue_);
}

void SetPropertyCommand::redo()
{
    apply(newValue_);
}

void SetPropertyCommand::apply(const QVariant &value)
{
    // Only a history changed outside the commands leaves no object here;
    // then nothing else is touched either.
    TypedObject *target = object();
    if (!target)
        return;
    target->setProperty(property_, value);
    setText(describe(property_, target));
}

bool SetPropertyCommand::mergeWith(const QUndoCommand *other)
{
    if (other->id() != Id)
        return false;
    const auto *next = static_cast<const SetPropertyCommand *>(other);
    if (next->gui_ != gui_ || next->ref_ != ref_ || std::strcmp(next->property_, property_) != 0)
        return false;
    newValue_ = next->newValue_;
    setText(next->text());
    return true;
}
