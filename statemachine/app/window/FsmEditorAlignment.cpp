// The alignment commands of the editor window: the selected states of the
// shown level line up with each other or with the page, as one undo step.
#include "app/window/FsmEditor.h"

#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/EditorPreferences.h"
#include "GraphicItems/InternalStateItem.h"
#include "GraphicObjects/GraphicState.h"
#include "editor/FollowingLabels.h"
#include "editor/StateCommands.h"

#include "ui_FsmEditor.h"

namespace {

// The selected states that an alignment may move, in the scene's order.
std::vector<InternalStateItem *> movableSelectedStates(const QGraphicsScene &scene)
{
    std::vector<InternalStateItem *> items;
    for (QGraphicsItem *item : scene.selectedItems()) {
        // The selection can also hold items that are not states; the cast yields null for those
        // and they are skipped.
        auto *state = dynamic_cast<InternalStateItem *>(item);
        if (state && state->isMovable())
            items.push_back(state);
    }
    return items;
}

} // namespace

QSizeF FsmEditor::visiblePage() const
{
    // The view's pixels at its zoom, in scene units.
    const QWidget *viewport = ui_->view->viewport();
    // The horizontal scale serves both axes, so this relies on a zoom that is equal in both
    // directions and has no rotation. A viewport of 800 by 600 pixels at zoom 2 shows 400 by 300
    // units.
    const double zoom = ui_->view->transform().m11();
    return QSizeF(viewport->width() / zoom, viewport->height() / zoom);
}

QRectF FsmEditor::alignmentArea() const
{
    const int shown = fsmManager_.getOpenSuperStateId();
    // Only an open OR super state has a frame of its own to align to, offset from the origin by
    // frameOffset_. The top level (-1) and other super states use the visible page. The type test
    // also makes the static_cast below valid.
    if (shown != -1 && fsmManager_.getOpenSuperStateType() == StateData::SuperOr) {
        const double g = EditorPreferences::instance()->frameOffset_;
        const auto *data = static_cast<const SuperStateData *>(fsmManager_.getGraphicState(shown)->stateData());
        return QRectF(g, g, data->superHmi().width, data->superHmi().height);
    }
    return QRectF(QPointF(0.0, 0.0), visiblePage());
}

// Alignment computes one target coordinate for each state, and the results are matched by index,
// so states, items and targets must keep the same order. The moves are gathered in one composite,
// so that a single undo takes them all back.
void FsmEditor::align(Alignment::Command command)
{
    const std::vector<InternalStateItem *> states = movableSelectedStates(scene_);
    // Half the state item border, as an integer, beyond each side.
    const double margin = double(EditorPreferences::instance()->handleSize_ / 2);
    std::vector<Alignment::Item> items;
    for (const InternalStateItem *state : states) {
        const StateHmi &hmi = state->graphicState()->stateData()->hmi();
        // Half extents including the border: a width of 100 with a margin of 3 gives 53 on each
        // side.
        items.push_back({state->pos(), 0.5 * hmi.width + margin, 0.5 * hmi.height + margin});
    }
    Alignment::Frame frame;
    frame.page = pageAlignment_;
    frame.area = alignmentArea();
    frame.sceneSize = scene_.sceneRect().size();
    frame.viewSize = visiblePage();
    const std::vector<double> targets = Alignment::targets(command, items, frame);
    const bool alongX = Alignment::movesAlongX(command);

    auto *composite = new MoveItemsCommand(&fsmManager_);
    for (std::size_t i = 0; i < states.size(); ++i) {
        GraphicState *graphic = states[i]->graphicState();
        const QPointF position = states[i]->pos();
        // Only one axis changes. With a target of 40 and a state at x 100 the offset is (-60, 0).
        // The position must be read before the move is executed below.
        const QPointF offset = alongX ? QPointF(targets[i] - position.x(), 0.0)
                                      : QPointF(0.0, targets[i] - position.y());
        auto *move = new MoveStateCommand(&fsmManager_);
        move->setMove(graphic->id(), offset);
        move->execute();
        composite->addCommand(move);
        // The transition ends get the same offset as their state. The command made next records
        // that for undo, and is null when there is nothing to record.
        graphic->moveTransitionEnds(offset, true);
        if (CompositeCommand *transitions = graphic->createMoveTransitionsCommand(true))
            composite->addCommand(transitions);
    }
    // With no movable state selected nothing was added; the composite is deleted here so that no
    // empty step enters the history.
    if (composite->isEmpty()) {
        delete composite;
        return;
    }
    // Done once, after all states have moved, and before the push so that the label moves belong
    // to the same undo step.
    addFollowingLabelMoves(composite);
    history_.push(composite);
}

void FsmEditor::SL_PageAlignment()
{
    // Moves nothing by itself; the next alignment command reads the flag.
    pageAlignment_ = ui_->act_PageAlignment->isChecked();
}

void FsmEditor::SL_AlignLeft()
{
    align(Alignment::Left);
}

void FsmEditor::SL_AlignRight()
{
    align(Alignment::Right);
}

void FsmEditor::SL_AlignTop()
{
    align(Alignment::Top);
}

void FsmEditor::SL_AlignBottom()
{
    align(Alignment::Bottom);
}

void FsmEditor::SL_CenterHorizontally()
{
    align(Alignment::CenterHorizontally);
}

void FsmEditor::SL_CenterVertically()
{
    align(Alignment::CenterVertically);
}
