/*
 * Each command forwards to one manager call and undoes itself with the opposite one: open against
 * close, the target level against the one it came from. They hold nothing but ids, which stay -1
 * until set, so the ids have to be given before the first execute.
 */
#include "editor/NavigationCommands.h"

#include "editor/FsmManager.h"

OpenSuperStateCommand::OpenSuperStateCommand(FsmManager *manager)
    : NavigationCommand(manager, QStringLiteral("Open super state"))
{
}

void OpenSuperStateCommand::execute()
{
    traceExecute(idDetail(superStateId_));
    manager_->openSuperState(superStateId_);
}

void OpenSuperStateCommand::unexecute()
{
    traceUnexecute(idDetail(superStateId_));
    manager_->closeSuperState();
}

CloseSuperStateCommand::CloseSuperStateCommand(FsmManager *manager)
    : NavigationCommand(manager, QStringLiteral("Close super state"))
{
}

void CloseSuperStateCommand::execute()
{
    traceExecute(idDetail(superStateId_));
    manager_->closeSuperState();
}

// Closing needs no id but reopening does, so superStateId_ must name the super state that execute
// closes.
void CloseSuperStateCommand::unexecute()
{
    traceUnexecute(idDetail(superStateId_));
    manager_->openSuperState(superStateId_);
}

SwitchActualSuperStateCommand::SwitchActualSuperStateCommand(FsmManager *manager)
    : Command(manager, QStringLiteral("Switch actual super state"))
{
}

// The manager is never asked which level was actual before, so fromId must be the level in force
// when execute runs; undo goes exactly there.
void SwitchActualSuperStateCommand::setSuperStates(int fromId, int toId)
{
    fromId_ = fromId;
    toId_ = toId;
}

QString SwitchActualSuperStateCommand::detail() const
{
    return QStringLiteral(" (%1 to %2)").arg(fromId_).arg(toId_);
}

void SwitchActualSuperStateCommand::execute()
{
    traceExecute(detail());
    manager_->setActualSuperState(toId_);
}

void SwitchActualSuperStateCommand::unexecute()
{
    traceUnexecute(detail());
    manager_->setActualSuperState(fromId_);
}
