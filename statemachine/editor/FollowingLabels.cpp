#include "editor/FollowingLabels.h"

#include "GraphicItems/TextItem.h"
#include "GraphicObjects/GraphicTransition.h"
#include "editor/EditorCommon.h"
#include "editor/FsmManager.h"
#include "editor/TransitionCommands.h"

#include <QPointF>

#include <map>
#include <set>
#include <utility>

namespace {

// What one step did to the items of the transitions it touched.
struct RecordedMoves
{
    // Transition id to its line's points before the step, by item kind;
    // only the points the step moved.
    std::map<int, std::map<int, QPointF>> oldPoints;
    // (transition id, label kind) of the labels the step moved itself.
    std::set<std::pair<int, int>> movedLabels;
};

void collect(const Command *command, RecordedMoves &moves)
{
    if (const auto *composite = dynamic_cast<const CompositeCommand *>(command)) {
        for (int i = 0; i < composite->count(); ++i)
            collect(composite->command(i), moves);
        return;
    }
    const auto *move = dynamic_cast<const MoveTransitionItemCommand *>(command);
    if (!move)
        return;
    const TransitionItemMove &itemMove = move->itemMove();
    if (itemMove.item == TransitionItem_ActionLabel || itemMove.item == TransitionItem_GuardLabel)
        moves.movedLabels.insert({itemMove.transitionId, itemMove.item});
    else // the first move of a point holds where it was before the step
        moves.oldPoints[itemMove.transitionId].insert({itemMove.item, itemMove.oldPosition});
}

QPointF pointBefore(const std::map<int, QPointF> &oldPoints, int kind, const QPointF &now)
{
    const auto it = oldPoints.find(kind);
    return it == oldPoints.end() ? now : it->second;
}

} // namespace

void addFollowingLabelMoves(CompositeCommand *step)
{
    RecordedMoves moves;
    collect(step, moves);
    FsmManager *manager = step->manager();
    for (const auto &transitionPoints : moves.oldPoints) {
        const int id = transitionPoints.first;
        GraphicTransition *transition = manager->getGraphicTransition(id);
        if (!transition)
            continue;
        const std::map<int, QPointF> &old = transitionPoints.second;
        const QPointF start = pointBefore(old, TransitionItem_StartPoint, transition->startPoint());
        const QPointF control = pointBefore(old, TransitionItem_ControlPoint, transition->middlePoint());
        const QPointF end = pointBefore(old, TransitionItem_EndPoint, transition->endPoint());
        for (TextItem *label : {transition->actionLabel(), transition->guardLabel()}) {
            const int kind = label->kind();
            if (!label->isVisible() || moves.movedLabels.count({id, kind}))
                continue;
            const QPointF from = label->pos();
            const QPointF to = transition->followingLabelPosition(kind, start, control, end);
            if (to == from)
                continue;
            auto *move = new MoveTransitionItemCommand(manager);
            move->itemMove() = {id, kind, from, to};
            move->execute();
            step->addCommand(move);
        }
    }
}
