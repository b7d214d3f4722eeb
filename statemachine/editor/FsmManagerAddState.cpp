// Adding states from the palette: the placement rules, then one command.

#include "editor/FsmManager.h"

#include "Common/Assert.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/EditorPreferences.h"
#include "GraphicItems/ModelFont.h"
#include "GraphicObjects/GraphicAndSuperState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "editor/History.h"
#include "editor/LinePoints.h"
#include "editor/PlacementRules.h"
#include "editor/RegionCommands.h"

#include <QMessageBox>

#include <memory>

namespace {

// The drawing of a new state of a type at a point: the preferences' sizes.
void fillNewState(AddStateCommand::StateRecord &record, const EditorPreferences *preferences)
{
    // The caller fills record.id and record.type first, since both are read here. History states
    // and junctions return early, so they get no generated name, and their box is twice the radius
    // each way: a radius of 10 gives 20 by 20.
    switch (record.type) {
    case StateData::History:
        record.width = record.height = 2.0 * preferences->historyRadius_;
        record.radius = preferences->historyRadius_;
        return;
    case StateData::Junction:
        record.width = record.height = 2.0 * preferences->junctionRadius_;
        record.radius = preferences->junctionRadius_;
        return;
    // A super state carries a second pair of sizes. It breaks instead of returning because it also
    // needs the name and the ordinary state box set below.
    case StateData::SuperOr:
    case StateData::SuperAnd:
        record.superStateWidth = 8.0 * preferences->minStateWidth_;
        record.superStateHeight = 8.0 * preferences->minStateHeight_;
        break;
    default:
        break;
    }
    record.name = "State_" + std::to_string(record.id);
    record.width = preferences->stateWidth_;
    record.height = preferences->stateHeight_;
    // The corner radius follows the minimum width, not the actual one: a minimum of 45 gives 5.
    record.radius = preferences->minStateWidth_ / 9.0;
}

} // namespace

void FsmManager::showWarning(const QString &text)
{
    const QString title = tr("Warning");
    // An installed function replaces the message box; without one the call blocks until the user
    // closes the box.
    if (warningFunction_)
        warningFunction_(title, text);
    else
        QMessageBox::warning(nullptr, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

// Shows the warning itself, so a caller only has to stop when this returns true.
bool FsmManager::violatesPlacementRules(int type)
{
    PlacementLevel level;
    level.hasInitialState = actualStateMachine_->hasInitialState();
    level.hasHistoryState = actualStateMachine_->hasHistoryState();
    level.ownerType = getOpenSuperStateType();
    // An empty stack and an invalid id on top both count as being outside a super state. The empty
    // test comes first because top() needs an element.
    level.insideSuperState = !openSuperStates_.isEmpty() && openSuperStates_.top() != InvalidStateId.rawValue();
    const char *violation = placementViolation(type, level);
    if (!violation)
        return false;
    // The text is only known at run time, so lupdate cannot collect it from this call.
    showWarning(tr(violation));
    return true;
}

void FsmManager::addState(int type, QPointF position)
{
    if (violatesPlacementRules(type))
        return;
    // Inside an AND super state new states become concurrent regions, which
    // the AND super state lays out itself; the drop point does not count.
    if (getOpenSuperStateType() == StateData::SuperAnd) {
        addConcurrentState(type);
        return;
    }
    const EditorPreferences *preferences = EditorPreferences::instance();
    // Only types that become a plain state go on to the shared path. An initial state is created
    // together with its transition, and an unknown type is ignored without a warning.
    switch (type) {
    case StateData::Regular:
    case StateData::SuperOr:
    case StateData::SuperAnd:
    case StateData::History:
    case StateData::Junction:
        break;
    case StateData::Initial:
        addInitialState(position);
        return;
    default:
        return;
    }
    auto *command = new AddStateCommand(this);
    AddStateCommand::StateRecord &record = command->state();
    record.id = firstFreeStateId();
    record.type = type;
    record.x = position.x();
    record.y = position.y();
    fillNewState(record, preferences);
    // The history does not run what is pushed, so the command is executed first, with its record
    // complete.
    command->execute();
    history_->push(command);
}

void FsmManager::addConcurrentState(int type)
{
    ORV_ASSERT(states_.find(getOpenSuperStateId()) != states_.end());
    // The assertion only proves that the id exists. The cast relies on the caller having checked
    // that the open super state is an AND state.
    auto *andState = static_cast<GraphicAndSuperState *>(states_.at(getOpenSuperStateId()));
    auto *command = new AddConcurrentStateCommand(this);
    andState->addRegion(firstFreeStateId(), type, command);
    // Push the returned command, not the local one: it may be a larger step that contains it.
    history_->push(executeRegionLayout(command));
}

void FsmManager::addInitialState(const QPointF &point)
{
    const EditorPreferences *preferences = EditorPreferences::instance();
    // Half the preferred length, applied to x and y alike. A length of 40 puts the control point
    // at +20,+20 and the end at +40,+40, so the drawn diagonal is about 56.6 long.
    const double h = preferences->initialTransitionLength_ / 2;
    auto *command = new AddTransitionCommand(this);
    TransitionRecord &record = command->transition();
    record.id = firstFreeTransitionId();
    // One command creates both the state and its transition, so it takes a free id from each
    // numbering.
    record.sourceId = firstFreeStateId();
    record.initial = true;
    // Redo makes the same initial state, whatever the preferences are then.
    const std::unique_ptr<StateData> initial(createInitialStateData(record.sourceId, point));
    record.initialState.emplace(initial.get());
    record.startPoint = point;
    record.controlPoint = point + QPointF(h, h);
    record.endPoint = point + QPointF(2 * h, 2 * h);
    record.labelsVisible = preferences->initialTransitionVisible_;
    const QFont font = modelFont(record.fontFamily, record.fontSize);
    // Both labels are placed from the start and control points, so these must be set before.
    record.actionPoint = GraphicTransition::labelPosition(record.startPoint, record.controlPoint,
                                                          QString::fromLatin1(record.action.c_str()), font);
    record.guardPoint = GraphicTransition::labelPosition(record.startPoint, record.controlPoint,
                                                         QString::fromLatin1(record.guard.c_str()), font);
    command->execute();
    history_->push(command);
}

Command *FsmManager::executeRegionLayout(CompositeCommand *layout)
{
    // Taken before the layout runs, because afterwards the old line points could no longer be
    // recorded.
    const LinePoints lines(this);
    layout->execute();
    lines.carryEndsOfMovedStates();
    if (!lines.anyMoved())
        return layout;
    // Undone first to last: the recorded points come back after the layout.
    auto *step = new CompositeCommand(this, layout->text(), false);
    // The layout has already run; the step only groups it with the line moves, so that one undo
    // takes back both.
    step->addCommand(layout);
    lines.addMoves(step);
    return step;
}
