#include "editor/TransitionCommands.h"

#include "Common/DataStructures/TransitionData.h"
#include "Common/EditorPreferences.h"
#include "editor/FsmManager.h"

namespace {

std::string preferredFontFamily()
{
    return EditorPreferences::instance()->transitionFont_.family().toLatin1().toStdString();
}

int preferredFontSize()
{
    return EditorPreferences::instance()->transitionFont_.pointSize();
}

} // namespace

TransitionRecord::TransitionRecord() : fontFamily(preferredFontFamily()), fontSize(preferredFontSize())
{
}

AddTransitionCommand::AddTransitionCommand(FsmManager *manager) : Command(manager, QStringLiteral("Add transition"))
{
}

void AddTransitionCommand::execute()
{
    traceExecute(idDetail(transition_.id));
    manager_->addTransition(transition_);
    if (transition_.sourceId != -1)
        manager_->connectTransitionSource(transition_.id, transition_.sourceId);
    if (transition_.targetId != -1)
        manager_->connectTransitionDestination(transition_.id, transition_.targetId);
}

void AddTransitionCommand::unexecute()
{
    traceUnexecute(idDetail(transition_.id));
    manager_->removeTransition(transition_.id);
}

TransitionPreferences::TransitionPreferences() : fontFamily(preferredFontFamily()), fontSize(preferredFontSize())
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
