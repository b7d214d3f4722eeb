#include "editor/StateCommands.h"

#include "Common/EditorPreferences.h"
#include "editor/FsmManager.h"

AddStateCommand::StateRecord::StateRecord()
    : fontFamily(EditorPreferences::instance()->stateFont_.family().toLatin1().toStdString()),
      fontSize(EditorPreferences::instance()->stateFont_.pointSize())
{
}

AddStateCommand::AddStateCommand(FsmManager *manager) : Command(manager, QStringLiteral("Add state"))
{
}

void AddStateCommand::execute()
{
    traceExecute(idDetail(state_.id));
    manager_->createState(state_);
}

void AddStateCommand::unexecute()
{
    traceUnexecute(idDetail(state_.id));
    manager_->deleteState(state_.id);
}

ResizeStateCommand::ResizeStateCommand(FsmManager *manager) : Command(manager, QStringLiteral("Resize state"))
{
}

void ResizeStateCommand::execute()
{
    traceExecute(idDetail(resize_.id));
    manager_->resizeState(resize_);
}

void ResizeStateCommand::unexecute()
{
    traceUnexecute(idDetail(resize_.id));
    StateResize back = resize_;
    back.change = -resize_.change;
    manager_->resizeState(back);
}
