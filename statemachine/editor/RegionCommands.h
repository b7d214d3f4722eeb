#ifndef ORV_EDITOR_REGIONCOMMANDS_H
#define ORV_EDITOR_REGIONCOMMANDS_H

#include "editor/Command.h"

// The rearrangements of an AND super state's concurrent regions, each one
// step: the frame's new width, the regions' moves to their columns and the
// region added, removed or renumbered. Undone last first.

class AddConcurrentStateCommand : public CompositeCommand
{
public:
    explicit AddConcurrentStateCommand(FsmManager *manager)
        : CompositeCommand(manager, QStringLiteral("Add concurrent state within AND super state"))
    {
    }
};

class RemoveConcurrentStateCommand : public CompositeCommand
{
public:
    explicit RemoveConcurrentStateCommand(FsmManager *manager)
        : CompositeCommand(manager, QStringLiteral("Remove concurrent state from AND super state"))
    {
    }
};

class ChangeConcurrentStatePriorityCommand : public CompositeCommand
{
public:
    explicit ChangeConcurrentStatePriorityCommand(FsmManager *manager)
        : CompositeCommand(manager, QStringLiteral("Change concurrent state priority"))
    {
    }
};

#endif
