/*
 * Undoable steps that add, resize, remove, move or restyle a state. They keep ids and copied
 * values instead of pointers to the state, since a state can be deleted and created again between
 * undo and redo, and look it up or change it through the manager. Resize and move may be given
 * their outcome beforehand; if not, the first execute records it, and later runs replay that
 * record.
 */
#include "editor/StateCommands.h"

#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/EditorPreferences.h"
#include "GraphicObjects/GraphicState.h"
#include "editor/FsmManager.h"
#include "editor/LinePoints.h"

#include <algorithm>
#include <set>

namespace {

std::string preferredFontFamily()
{
    return EditorPreferences::instance()->stateFont_.family().toLatin1().toStdString();
}

// pointSize() is -1 for a font whose size was set in pixels.
int preferredFontSize()
{
    return EditorPreferences::instance()->stateFont_.pointSize();
}

} // namespace

// The set is ordered by pointer, which differs from run to run; sorting by id makes the order of
// the records repeatable.
std::vector<int> ascendingTransitionIds(const std::set<TransitionData *> &transitions)
{
    std::vector<int> ids;
    ids.reserve(transitions.size());
    for (const TransitionData *t : transitions)
        ids.push_back(t->id().value());
    std::sort(ids.begin(), ids.end());
    return ids;
}

AddStateCommand::StateRecord::StateRecord() : fontFamily(preferredFontFamily()), fontSize(preferredFontSize())
{
}

AddStateCommand::StateRecord::StateRecord(const StateData *data)
    : id(data->id().value()),
      type(data->type()),
      name(data->name()),
      entryAction(data->entryAction()),
      exitAction(data->exitAction()),
      whileAction(data->whileAction()),
      priority(data->priority().value()),
      width(data->hmi().width),
      height(data->hmi().height),
      radius(data->hmi().radius),
      x(data->hmi().x),
      y(data->hmi().y),
      fontFamily(data->hmi().fontFamily),
      fontSize(data->hmi().fontSize)
{
    // Null for a plain state, whose super state size and variables then keep their defaults. A
    // super state may also come without a local data model.
    if (const SuperStateData *superState = asSuperState(data)) {
        superStateWidth = superState->superHmi().width;
        superStateHeight = superState->superHmi().height;
        if (const LocalDataModel *local = superState->localDataModel())
            localVariables = local->variables;
    }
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

ResizeStateCommand::~ResizeStateCommand() = default;

// Setting both geometries makes even the first execute take the replay branch, so resize_ then
// supplies only the id.
void ResizeStateCommand::setGeometries(const StateGeometry &before, const StateGeometry &after)
{
    before_ = before;
    after_ = after;
}

void ResizeStateCommand::execute()
{
    traceExecute(idDetail(resize_.id));
    // A redo restores the recorded geometry instead of resizing again, then puts the line points
    // in place last, so that their recorded positions are the ones that hold.
    if (after_) {
        manager_->setStateGeometry(resize_.id, *after_);
        if (lineMoves_)
            lineMoves_->execute();
        return;
    }
    const GraphicState *state = manager_->getGraphicState(resize_.id);
    if (!state)
        return;
    before_ = state->geometry();
    // Taken before the resize, as pointMoves() compares these points with where they are
    // afterwards. Its composite is not executed, because the points have already moved, and is
    // null when none did.
    const LinePoints lines(manager_);
    manager_->resizeState(resize_);
    after_ = state->geometry();
    lineMoves_.reset(lines.pointMoves());
}

void ResizeStateCommand::unexecute()
{
    traceUnexecute(idDetail(resize_.id));
    // Still empty when execute found no state to resize; there is nothing to undo then.
    if (!before_)
        return;
    manager_->setStateGeometry(resize_.id, *before_);
    if (lineMoves_)
        lineMoves_->unexecute();
}

// Adds the ids of the attached transitions to the plain record, so that restoreState has them when
// the removal is undone.
RemoveStateCommand::StateRecord::StateRecord(const StateData *data)
    : AddStateCommand::StateRecord(data),
      incomingTransitions(ascendingTransitionIds(data->incoming())),
      outgoingTransitions(ascendingTransitionIds(data->outgoing()))
{
}

RemoveStateCommand::RemoveStateCommand(FsmManager *manager) : Command(manager, QStringLiteral("Remove state"))
{
}

// Has to be called while the state and its transitions still exist, since everything undo needs is
// copied here.
void RemoveStateCommand::setState(const StateData *data)
{
    state_ = StateRecord(data);
}

void RemoveStateCommand::execute()
{
    traceExecute(idDetail(state_.id));
    manager_->deleteState(state_.id);
}

void RemoveStateCommand::unexecute()
{
    traceUnexecute(idDetail(state_.id));
    manager_->restoreState(state_);
}

MoveStateCommand::MoveStateCommand(FsmManager *manager) : Command(manager, QStringLiteral("Move state"))
{
}

void MoveStateCommand::setMove(int id, const QPointF &offset)
{
    move_.id = id;
    move_.offset = offset;
}

void MoveStateCommand::setPositions(const QPointF &before, const QPointF &after)
{
    before_ = before;
    move_.position = after;
}

void MoveStateCommand::execute()
{
    traceExecute(idDetail(move_.id));
    const GraphicState *state = manager_->getGraphicState(move_.id);
    // Only a move known by its offset alone is recorded, and only once: the position set below
    // turns this off for every redo.
    const bool record = state && !move_.position;
    if (record)
        before_ = state->pos();
    manager_->moveState(move_);
    // Read back from the state rather than computed as before plus offset, so a redo aims at the
    // place really reached.
    if (record)
        move_.position = state->pos();
}

void MoveStateCommand::unexecute()
{
    traceUnexecute(idDetail(move_.id));
    // The reverse move has both the negated offset and the old position: an offset of (30, 20)
    // goes back as (-30, -20) to before_.
    StateMove back = move_;
    back.offset = -move_.offset;
    back.position = before_;
    manager_->moveState(back);
}

StatePreferencesCommand::StateRecord::StateRecord()
    : fontFamily(preferredFontFamily()), fontSize(preferredFontSize())
{
}

// Type, radius and coordinates are left out, so undoing a change of preferences carries no old
// position with it.
StatePreferencesCommand::StateRecord::StateRecord(const StateData *data)
    : id(data->id().value()),
      name(data->name()),
      entryAction(data->entryAction()),
      exitAction(data->exitAction()),
      whileAction(data->whileAction()),
      priority(data->priority().value()),
      width(data->hmi().width),
      height(data->hmi().height),
      fontFamily(data->hmi().fontFamily),
      fontSize(data->hmi().fontSize)
{
}

StatePreferencesCommand::StatePreferencesCommand(FsmManager *manager)
    : Command(manager, QStringLiteral("Change state preferences"))
{
}

// The values are copied at the call, so this must run before the data is edited and
// setNewPreferences after.
void StatePreferencesCommand::setOldPreferences(const StateData *data)
{
    before_ = StateRecord(data);
}

void StatePreferencesCommand::setNewPreferences(const StateData *data)
{
    after_ = StateRecord(data);
}

void StatePreferencesCommand::execute()
{
    traceExecute(idDetail(after_.id));
    manager_->setStatePreferences(after_);
}

void StatePreferencesCommand::unexecute()
{
    traceUnexecute(idDetail(before_.id));
    manager_->setStatePreferences(before_);
}

// Adds only the name; SelectionDrag fills it with children whose effect is already in place.
MoveItemsCommand::MoveItemsCommand(FsmManager *manager) : CompositeCommand(manager, QStringLiteral("Move items"))
{
}
