/*
 * Carries out and reverses edits of transitions by calling the FsmManager. The commands keep ids
 * and plain values instead of pointers to the data, so each execute and unexecute names its
 * transition to the manager by id. Builders fill a command's record first, either through the
 * mutable accessors or by a snapshot of the live data; execute then applies it and unexecute
 * applies the opposite. Connecting and disconnecting share one recorded end and are each other's
 * undo.
 */
#include "editor/TransitionCommands.h"

#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/EditorPreferences.h"
#include "editor/FsmManager.h"

namespace {

// Goes through Latin-1, so a family name with characters outside that set does not survive
// unchanged.
std::string preferredFontFamily()
{
    return EditorPreferences::instance()->transitionFont_.family().toLatin1().toStdString();
}

// Qt answers -1 here when the font's size was set in pixels instead of points.
int preferredFontSize()
{
    return EditorPreferences::instance()->transitionFont_.pointSize();
}

// The trace detail of the commands that name a transition: " " + its id.
QString transitionDetail(int id)
{
    return QLatin1Char(' ') + QString::number(TransitionId(id).value());
}

} // namespace

TransitionRecord::TransitionRecord() : fontFamily(preferredFontFamily()), fontSize(preferredFontSize())
{
}

// Needs a non-null data, but either end may be missing: a null source or destination is recorded
// as -1, the value AddTransitionCommand takes for not connected. The texts and points are copied,
// so later edits of the transition leave the record as it was.
TransitionRecord::TransitionRecord(const TransitionData *data)
    : id(data->id().value()),
      events(data->events()),
      guard(data->guard()),
      action(data->action()),
      priority(data->priority().value()),
      sourceId(data->source() ? data->source()->id().rawValue() : -1),
      targetId(data->destination() ? data->destination()->id().rawValue() : -1),
      initial(data->source() && data->source()->type() == StateData::Initial),
      startPoint(data->hmi().startPoint),
      controlPoint(data->hmi().controlPoint),
      endPoint(data->hmi().endPoint),
      priorityPoint(data->hmi().priorityPoint),
      actionPoint(data->hmi().actionPoint),
      guardPoint(data->hmi().guardPoint),
      fontFamily(data->hmi().fontFamily),
      fontSize(data->hmi().fontSize),
      labelsVisible(data->hmi().visible)
{
    // The source cannot be null here, since initial is true only when there is one. Its values are
    // kept because an initial transition's state goes away with it, and a rebuild needs them to
    // make the same state again.
    if (initial)
        initialState.emplace(data->source());
}

AddTransitionCommand::AddTransitionCommand(FsmManager *manager) : Command(manager, QStringLiteral("Add transition"))
{
}

// The transition has to exist before its ends are attached, as the connect calls find it by id. An
// end of -1 is skipped: with source 4 and target -1, only the source is connected and the end
// point stays free.
void AddTransitionCommand::execute()
{
    traceExecute(transitionDetail(transition_.id));
    manager_->addTransition(transition_);
    if (transition_.sourceId != -1)
        manager_->connectTransitionSource(transition_.id, transition_.sourceId);
    if (transition_.targetId != -1)
        manager_->connectTransitionDestination(transition_.id, transition_.targetId);
}

void AddTransitionCommand::unexecute()
{
    traceUnexecute(transitionDetail(transition_.id));
    // No end is detached first; the removal by id is the whole undo, and a redo builds everything
    // again from the record.
    manager_->removeTransition(transition_.id);
}

RemoveTransitionCommand::RemoveTransitionCommand(FsmManager *manager)
    : Command(manager, QStringLiteral("Remove transition"))
{
}

// Replaces the whole record and does not keep the pointer, so the data may disappear once execute
// has run.
void RemoveTransitionCommand::setTransition(const TransitionData *data)
{
    transition_ = TransitionRecord(data);
}

void RemoveTransitionCommand::execute()
{
    traceExecute(transitionDetail(transition_.id));
    manager_->removeTransition(transition_.id);
}

void RemoveTransitionCommand::unexecute()
{
    traceUnexecute(transitionDetail(transition_.id));
    // Hands over the whole record in one call, ends and initial state included, so no connect
    // calls follow as they do in AddTransitionCommand.
    manager_->restoreTransition(transition_);
}

TransitionEndCommand::TransitionEndCommand(FsmManager *manager, const QString &text) : Command(manager, text)
{
}

void TransitionEndCommand::connectEnd()
{
    if (connection_.end == TransitionItem_StartPoint)
        manager_->connectTransitionSource(connection_.transitionId, connection_.stateId);
    else if (connection_.end == TransitionItem_EndPoint)
        manager_->connectTransitionDestination(connection_.transitionId, connection_.stateId);
}

// Does not look at stateId. For a disconnect command the builder must therefore record the
// attached state beforehand, because connectEnd needs it for the undo and nothing here fills it
// in.
void TransitionEndCommand::disconnectEnd()
{
    if (connection_.end == TransitionItem_StartPoint)
        manager_->disconnectTransitionSource(connection_.transitionId);
    else if (connection_.end == TransitionItem_EndPoint)
        manager_->disconnectTransitionDestination(connection_.transitionId);
}

ConnectTransitionCommand::ConnectTransitionCommand(FsmManager *manager)
    : TransitionEndCommand(manager, QStringLiteral("Connect transition"))
{
}

void ConnectTransitionCommand::execute()
{
    traceExecute(transitionDetail(connection_.transitionId));
    connectEnd();
}

void ConnectTransitionCommand::unexecute()
{
    traceUnexecute(transitionDetail(connection_.transitionId));
    disconnectEnd();
}

DisconnectTransitionCommand::DisconnectTransitionCommand(FsmManager *manager)
    : TransitionEndCommand(manager, QStringLiteral("Disconnect transition"))
{
}

void DisconnectTransitionCommand::execute()
{
    traceExecute(transitionDetail(connection_.transitionId));
    disconnectEnd();
}

void DisconnectTransitionCommand::unexecute()
{
    traceUnexecute(transitionDetail(connection_.transitionId));
    connectEnd();
}

MoveTransitionCommand::MoveTransitionCommand(FsmManager *manager)
    : CompositeCommand(manager, QStringLiteral("Move transition"))
{
}

// Every call appends three more children and clears none, so call it once per command. The order
// is start, control, end. A point that did not move still gets its child, with equal old and new
// positions.
void MoveTransitionCommand::setPositions(const TransitionMove &move)
{
    const struct
    {
        int item;
        QPointF from;
        QPointF to;
    } points[] = {{TransitionItem_StartPoint, move.oldStartPoint, move.newStartPoint},
                  {TransitionItem_ControlPoint, move.oldControlPoint, move.newControlPoint},
                  {TransitionItem_EndPoint, move.oldEndPoint, move.newEndPoint}};
    for (const auto &point : points) {
        auto *child = new MoveTransitionItemCommand(manager_);
        child->itemMove() = {move.transitionId, point.item, point.from, point.to};
        addCommand(child);
    }
}

TransitionPreferences::TransitionPreferences() : fontFamily(preferredFontFamily()), fontSize(preferredFontSize())
{
}

// Leaves out the ends and the points, which a TransitionRecord has: undoing a preferences change
// does not bring back an earlier position or connection.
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

// Passes a position, not an offset, so repeated replays do not add up: a move from (10, 20) to
// (15, 20) asks for (15, 20) on every redo and (10, 20) on every undo.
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

// Both sets must be filled from the same transition before this runs: redo finds it by the id in
// after_, undo by the id in before_, and a set never filled still has id -1.
void TransitionPreferencesCommand::execute()
{
    traceExecute(transitionDetail(after_.id));
    manager_->setTransitionPreferences(after_);
}

void TransitionPreferencesCommand::unexecute()
{
    traceUnexecute(transitionDetail(before_.id));
    manager_->setTransitionPreferences(before_);
}
