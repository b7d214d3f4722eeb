/*
 * Takes a snapshot of the line points and state positions of the open level, and later compares it
 * with the present ones. Take the snapshot before a change; afterwards restore puts the points
 * back, or addMoves records the differences as commands in a larger step. Objects are kept by id
 * and looked up again on use, so those that have gone since are left out of the comparisons.
 */
#include "editor/LinePoints.h"

#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/TransitionData.h"
#include "GraphicItems/EditorCommon.h"
#include "GraphicItems/ExactPosition.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "editor/FollowingLabels.h"
#include "editor/FsmManager.h"
#include "editor/TransitionCommands.h"

#include <memory>
#include <vector>

namespace {

// The order must match that of pointsOf, since both are read with the same index.
const int PointKinds[] = {TransitionItem_StartPoint, TransitionItem_ControlPoint, TransitionItem_EndPoint};

std::array<QPointF, 3> pointsOf(const GraphicTransition *transition)
{
    return {transition->startPoint(), transition->middlePoint(), transition->endPoint()};
}

bool samePoints(const std::array<QPointF, 3> &a, const std::array<QPointF, 3> &b)
{
    return samePoint(a[0], b[0]) && samePoint(a[1], b[1]) && samePoint(a[2], b[2]);
}

} // namespace

LinePoints::LinePoints(FsmManager *manager) : manager_(manager)
{
    const StateMachineData *level = manager->actualStateMachine();
    std::vector<const TransitionData *> transitions;
    level->getTransitions(transitions);
    for (const TransitionData *data : transitions) {
        // Only what has a graphic object is recorded; an initial state has none and is skipped in
        // the loop over states below.
        if (const GraphicTransition *transition = manager->getGraphicTransition(data->id().rawValue()))
            lines_[transition->getId()] = pointsOf(transition);
    }
    std::vector<const StateData *> states;
    level->getStates(states);
    for (const StateData *data : states) {
        if (const GraphicState *state = manager->getGraphicState(data->id().rawValue()))
            states_[state->id()] = state->pos();
    }
}

void LinePoints::restore() const
{
    for (const auto &line : lines_) {
        for (std::size_t i = 0; i < line.second.size(); ++i)
            manager_->moveTransitionItem(line.first, PointKinds[i], line.second[i]);
    }
}

void LinePoints::carryEndsOfMovedStates() const
{
    for (const auto &place : states_) {
        GraphicState *state = manager_->getGraphicState(place.first);
        // A state that went from (10, 10) to (30, 15) carries its transition ends by (20, 5); one
        // that has not moved leaves them alone.
        if (state && !samePoint(state->pos(), place.second))
            state->moveTransitionEnds(state->pos() - place.second, true);
    }
}

// Looks at the lines only. A state that moved without changing a line point does not count.
bool LinePoints::anyMoved() const
{
    for (const auto &line : lines_) {
        const GraphicTransition *transition = manager_->getGraphicTransition(line.first);
        if (transition && !samePoints(pointsOf(transition), line.second))
            return true;
    }
    return false;
}

// Makes one command for each point that differs from the snapshot. The caller owns the result,
// which is null if no point differs. The commands are not executed, because the points are already
// in their new places.
CompositeCommand *LinePoints::pointMoves() const
{
    auto moves = std::make_unique<CompositeCommand>(manager_);
    for (const auto &line : lines_) {
        GraphicTransition *transition = manager_->getGraphicTransition(line.first);
        if (!transition)
            continue;
        const std::array<QPointF, 3> now = pointsOf(transition);
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (samePoint(now[i], line.second[i]))
                continue;
            auto *move = new MoveTransitionItemCommand(manager_);
            move->itemMove() = {line.first, PointKinds[i], line.second[i], now[i]};
            // The new point is only on the graphic transition so far, so it is saved here, as the
            // command is not run. This makes the method more than a query despite its const.
            transition->saveItemPosition(PointKinds[i]);
            moves->addCommand(move);
        }
    }
    return moves->isEmpty() ? nullptr : moves.release();
}

void LinePoints::addMoves(CompositeCommand *step) const
{
    CompositeCommand *moves = pointMoves();
    if (!moves)
        return;
    // The line moves enter the step before the label moves that follow from them. If no line point
    // has moved, neither is added.
    step->addCommand(moves);
    addFollowingLabelMoves(step);
}
