#ifndef ORV_EDITOR_NAVIGATIONCOMMANDS_H
#define ORV_EDITOR_NAVIGATIONCOMMANDS_H

#include "editor/Command.h"

// Opening a super state, so that undo and redo move through the levels in
// step with the other commands. Navigating never modifies the document.
class OpenSuperStateCommand : public Command
{
public:
    explicit OpenSuperStateCommand(FsmManager *manager);
    void setSuperStateId(int id) { superStateId_ = id; }
    int superStateId() const { return superStateId_; }

    void execute() override;
    void unexecute() override;

private:
    int superStateId_ = -1;
};

class CloseSuperStateCommand : public Command
{
public:
    explicit CloseSuperStateCommand(FsmManager *manager);
    void setSuperStateId(int id) { superStateId_ = id; }
    int superStateId() const { return superStateId_; }

    void execute() override;
    void unexecute() override;

private:
    int superStateId_ = -1;
};

// Moves the level that operations act on (not the level shown) from one
// super state's content to another's; -1 is the top level. Composites that
// act on a nested level enclose those children in a pair of these.
class SwitchActualSuperStateCommand : public Command
{
public:
    explicit SwitchActualSuperStateCommand(FsmManager *manager);
    SwitchActualSuperStateCommand(const SwitchActualSuperStateCommand &other) = default;
    void setSuperStates(int fromId, int toId);

    void execute() override;
    void unexecute() override;

private:
    QString detail() const;

    int fromId_ = -1;
    int toId_ = -1;
};

#endif
