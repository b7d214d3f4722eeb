#ifndef ORV_EDITOR_REGIONCOMMANDS_H
#define ORV_EDITOR_REGIONCOMMANDS_H

#include "editor/Command.h"

// The layout of the remaining concurrent regions after one region of an
// AND super state was removed, as one step undone last first.
class RemoveConcurrentStateCommand : public CompositeCommand
{
public:
    explicit RemoveConcurrentStateCommand(FsmManager *manager)
        : CompositeCommand(manager, QStringLiteral("Remove concurrent state from AND super state"))
    {
    }
};

#endif
