#ifndef ORV_EDITOR_NAVIGATIONCOMMANDS_H
#define ORV_EDITOR_NAVIGATIONCOMMANDS_H

#include "editor/Command.h"

// Opening or closing a super state, so that undo and redo move through the
// levels in step with the other commands. Navigating never modifies the
// document.
class NavigationCommand : public Command
{
public:
    void setSuperStateId(int id) { superStateId_ = id; }
    int superStateId() const { return superStateId_; }

protected:
    NavigationCommand(FsmManager *manager, const QString &text) : Command(manager, text, false) {}

    int superStateId_ = -1;
};

class OpenSuperStateCommand : public NavigationCommand
{
public:
    explicit OpenSuperStateCommand(FsmManager *manager);
    void execute() override;
    void unexecute() override;
};

class CloseSuperStateCommand : public NavigationCommand
{
public:
    explicit CloseSuperStateCommand(FsmManager *manager);
    void execute() override;
    void unexecute() override;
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
    int fromId() const { return fromId_; }
    int toId() const { return toId_; }

    void execute() override;
    void unexecute() override;

private:
    QString detail() const;

    int fromId_ = -1;
    int toId_ = -1;
};

#endif
