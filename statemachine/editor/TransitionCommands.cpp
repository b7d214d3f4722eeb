#include "editor/TransitionCommands.h"

#include "Common/DataStructures/TransitionData.h"
#include "Common/EditorPreferences.h"
#include "editor/FsmManager.h"

TransitionPreferences::TransitionPreferences()
    : fontFamily(EditorPreferences::instance()->transitionFont_.family().toLatin1().toStdString()),
      fontSize(EditorPreferences::instance()->transitionFont_.pointSize())
{
}

TransitionPreferences::TransitionPreferences(const TransitionData *data)
    : id(data->id().value()),
      events(data->events()),
      guard(data->guard()),
      action(data->action()),
      priority(data->priority().value()),
      fontFamily(data->hmi().fontFamily),
      fontSize(data->hmi().fontSize),
      labelsVisible(data->hmi().visible)
{
}

MoveTransitionItemCommand::MoveTransitionItemCommand(FsmManager *manager)
    : Command(manager, QStringLiteral("Move transition item"))
{
}

QString MoveTransitionItemCommand::detail() const
{
    return QStringLiteral(" (Transition %1)").arg(TransitionId(move_.transitionId).value());
}

void MoveTransitionItemCommand::execute()
{
    traceExecute(detail());
    manager_->moveTransitionItem(move_.transitionId, move_.item, move_.newPosition);
}

void MoveTransitionItemCommand::unexecute()
{
    traceUnexecute(detail());
    manager_->moveTransitionItem(move_.transitionId, move_.item, move_.oldPosition);
}

TransitionPreferencesCommand::TransitionPreferencesCommand(FsmManager *manager)
    : Command(manager, QStringLiteral("Change transition preferences"))
{
}

void TransitionPreferencesCommand::setOldPreferences(const TransitionData *data)
{
    before_ = TransitionPreferences(data);
}

void TransitionPreferencesCommand::setNewPreferences(const TransitionData *data)
{
    after_ = TransitionPreferences(data);
}

void TransitionPreferencesCommand::execute()
{
    traceExecute(idDetail(TransitionId(after_.id).value()));
    manager_->setTransitionPreferences(after_);
}

void TransitionPreferencesCommand::unexecute()
{
    traceUnexecute(idDetail(TransitionId(before_.id).value()));
    manager_->setTransitionPreferences(before_);
}
