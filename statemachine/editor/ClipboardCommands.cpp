/*
 * Keeps copied edits as a list of commands that can be duplicated and emptied. A clone rebuilds
 * each child through its own copy constructor, so changing the ids in a clone leaves the original
 * script untouched. The children are raw pointers owned by the base class, so what leaves the list
 * here is deleted here.
 */
#include "editor/ClipboardCommands.h"

#include "editor/FsmManager.h"
#include "editor/NavigationCommands.h"
#include "editor/StateCommands.h"
#include "editor/TransitionCommands.h"

namespace {

// A copy of one script command; null for commands a script never holds.
Command *cloneScriptCommand(const Command *command)
{
    if (const auto *add = dynamic_cast<const AddStateCommand *>(command))
        return new AddStateCommand(*add);
    if (const auto *add = dynamic_cast<const AddTransitionCommand *>(command))
        return new AddTransitionCommand(*add);
    if (const auto *change = dynamic_cast<const SwitchActualSuperStateCommand *>(command))
        return new SwitchActualSuperStateCommand(*change);
    return nullptr;
}

} // namespace

PasteCommand::PasteCommand(FsmManager *manager)
    : CompositeCommand(manager, QStringLiteral("Paste")), target_(manager->getOpenSuperStateId())
{
}

PasteCommand::PasteCommand(const PasteCommand &other)
    : CompositeCommand(other.manager_, other.text_, other.reverseOnUnexecute_), target_(other.target_)
{
    commands_.reserve(other.commands_.size());
    for (const Command *command : other.commands_) {
        if (Command *copy = cloneScriptCommand(command))
            commands_.push_back(copy);
    }
}

PasteCommand *PasteCommand::clone() const
{
    return new PasteCommand(*this);
}

void PasteCommand::reset()
{
    // The level is read again because the user may have moved to another one since the last copy.
    target_ = manager_->getOpenSuperStateId();
    for (Command *command : commands_)
        delete command;
    commands_.clear();
}

void PasteCommand::removeCommand(int index)
{
    // at() throws for an index out of range, a negative one included, before erase can run on it.
    delete commands_.at(std::size_t(index));
    commands_.erase(commands_.begin() + index);
}
