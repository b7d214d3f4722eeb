/*
 * Turns the mouse events of the scene into a live drag of the selection and then into one undo
 * step. A press on a selectable item arms the drag, the first move saves the start positions, and
 * each permitted move shifts the items at once. The release compares the saved positions with the
 * current ones, builds the commands from the difference and pushes them without executing the
 * whole. pressedOnItem_, itemsMoved_ and lastScenePos_ carry the gesture from one event to the
 * next.
 */
#include "editor/SelectionDrag.h"

#include "Common/Assert.h"
#include "Common/DataStructures/StateData.h"
#include "Common/EditorPreferences.h"
#include "GraphicItems/InternalStateItem.h"
#include "GraphicItems/LineItem.h"
#include "GraphicItems/TextItem.h"
#include "GraphicObjects/GraphicSuperState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "GraphicItems/EditorCommon.h"
#include "editor/FollowingLabels.h"
#include "editor/FsmManager.h"
#include "editor/History.h"
#include "editor/StateCommands.h"
#include "editor/TransitionCommands.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QTransform>

#include <memory>

namespace {

const int HandleKinds[] = {TransitionItem_StartPoint, TransitionItem_ControlPoint, TransitionItem_EndPoint};

// Null for any other kind of item and for a state that may not move, so callers can use it
// directly as the test in an if.
InternalStateItem *movableStateItem(QGraphicsItem *item)
{
    auto *stateItem = dynamic_cast<InternalStateItem *>(item);
    return stateItem && stateItem->isMovable() ? stateItem : nullptr;
}

// The gestures of the items themselves: a state's border grabbed for a
// resize or a new transition, and the handle of a transition being drawn,
// which takes the mouse from its state.
bool isItemGesture(const QGraphicsItem *grabber)
{
    // No grabber counts as an item gesture too: without an item holding the mouse there is nothing
    // for the selection to follow.
    const auto *state = dynamic_cast<const InternalStateItem *>(grabber);
    return !grabber || !(grabber->flags() & QGraphicsItem::ItemIsSelectable) || (state && state->isBorderGrabbed());
}

// A transition attached to a state is not dragged by its line alone.
bool isLoneAttachedLine(const QList<QGraphicsItem *> &selection)
{
    // One attached end is enough. With a second item selected the line is dragged along, and comes
    // loose at the release from a state that is not selected.
    const auto *line = selection.size() == 1 ? dynamic_cast<const LineItem *>(selection.first()) : nullptr;
    return line && (line->transition()->getSourceState() || line->transition()->getTargetState());
}

} // namespace

SelectionDrag::SelectionDrag(FsmManager *manager, QObject *parent) : QObject(parent), manager_(manager)
{
    // The filter sees each event before the scene does. At the press the selection is therefore
    // still the old one, which is why it is read in step() and not in press().
    manager_->scene()->installEventFilter(this);
}

bool SelectionDrag::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
        press(static_cast<QGraphicsSceneMouseEvent *>(event));
        break;
    case QEvent::GraphicsSceneMouseMove:
        // True swallows the move, so the scene and its items never get it.
        if (step(static_cast<QGraphicsSceneMouseEvent *>(event)))
            return true;
        break;
    case QEvent::GraphicsSceneMouseRelease:
        release(static_cast<QGraphicsSceneMouseEvent *>(event));
        break;
    default:
        break;
    }
    // The scene's own handling (selection, the items' gestures) follows.
    return QObject::eventFilter(watched, event);
}

void SelectionDrag::press(const QGraphicsSceneMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // An identity transform is enough here; it matters only for items that ignore the view's
    // transformations.
    const QGraphicsItem *item = manager_->scene()->itemAt(event->scenePos(), QTransform());
    if (item && (item->flags() & QGraphicsItem::ItemIsSelectable))
        pressedOnItem_ = true;
    lastScenePos_ = event->scenePos();
}

bool SelectionDrag::step(const QGraphicsSceneMouseEvent *event)
{
    if (!pressedOnItem_)
        return false;
    // Checked at the move, when the scene has handled the press and the grabber is known. Clearing
    // pressedOnItem_ leaves the rest of the gesture to the item until the next press.
    if (isItemGesture(manager_->scene()->mouseGrabberItem())) {
        pressedOnItem_ = false;
        return false;
    }
    const QList<QGraphicsItem *> selection = manager_->scene()->selectedItems();
    // Saved before the first shift only. Saving again on later steps would make the command start
    // from the middle of the drag, and undo would stop there.
    if (!itemsMoved_)
        saveStartPositions(selection);
    itemsMoved_ = true;
    // A refused step is lost: the items lag behind the cursor from then on.
    const QPointF offset = event->scenePos() - lastScenePos_;
    // Advanced before the check, so a refused offset is not added to the next. If the cursor goes
    // from x 50 to 60 and is refused, a move on to 63 gives an offset of 3, not 13.
    lastScenePos_ = event->scenePos();
    if (!isMoveAllowed(offset))
        return false;
    if (isLoneAttachedLine(selection)) {
        // Nothing was shifted, so a release right after this step has nothing to record.
        itemsMoved_ = false;
        return true;
    }
    moveSelection(selection, offset);
    return false;
}

void SelectionDrag::saveStartPositions(const QList<QGraphicsItem *> &selection)
{
    // A line saves all three of its points and a label its own place. A state also saves the ends
    // of its transitions, since moveSelection shifts those with it.
    for (QGraphicsItem *item : selection) {
        if (auto *line = dynamic_cast<LineItem *>(item)) {
            for (int kind : HandleKinds)
                line->transition()->saveItemPosition(kind);
        } else if (auto *label = dynamic_cast<TextItem *>(item)) {
            label->transition()->saveItemPosition(label->kind());
        } else if (InternalStateItem *stateItem = movableStateItem(item)) {
            GraphicState *state = stateItem->graphicState();
            state->savePosition();
            state->saveTransitionEnds();
        }
    }
}

void SelectionDrag::moveSelection(const QList<QGraphicsItem *> &selection, const QPointF &offset)
{
    // States first: a junction puts the ends of a selected transition that
    // moves with it back onto its circle where it stands now.
    for (QGraphicsItem *item : selection) {
        if (InternalStateItem *stateItem = movableStateItem(item)) {
            stateItem->moveBy(offset.x(), offset.y());
            // The selected transitions move with the selection.
            stateItem->graphicState()->moveTransitionEnds(offset, false);
        }
    }
    for (QGraphicsItem *item : selection) {
        if (auto *line = dynamic_cast<LineItem *>(item)) {
            GraphicTransition *t = line->transition();
            // All three points are read before one is set, so each new point is its own old one
            // plus the offset, whatever a setter does to the others.
            const QPointF start = t->startPoint();
            const QPointF middle = t->middlePoint();
            const QPointF end = t->endPoint();
            t->setStartPoint(start + offset);
            t->setMiddlePoint(middle + offset);
            t->setEndPoint(end + offset);
        } else if (!dynamic_cast<InternalStateItem *>(item)) {
            // A transition's label; a state that is not movable stays.
            item->moveBy(offset.x(), offset.y());
        }
    }
}

void SelectionDrag::release(const QGraphicsSceneMouseEvent *event)
{
    // The release of any button stops the steps, but itemsMoved_ stays set until the left one goes
    // up, so the distance covered so far is still recorded.
    pressedOnItem_ = false;
    if (event->button() != Qt::LeftButton || !itemsMoved_)
        return;
    itemsMoved_ = false;
    // Owned here until the push, so the early return below frees an empty command.
    auto command = std::make_unique<MoveItemsCommand>(manager_);
    for (QGraphicsItem *item : manager_->scene()->selectedItems()) {
        if (auto *line = dynamic_cast<LineItem *>(item))
            addLineCommands(command.get(), line);
        else if (auto *label = dynamic_cast<TextItem *>(item))
            command->addCommand(createMoveTransitionItemCommand(label));
        else if (InternalStateItem *stateItem = movableStateItem(item))
            command->addCommand(createMoveStateCommand(stateItem));
    }
    // The items have moved already, the dragged transitions came loose
    // while the command was built: pushed, not executed.
    if (command->isEmpty())
        return;
    addFollowingLabelMoves(command.get());
    manager_->history()->push(command.release());
}

void SelectionDrag::addLineCommands(CompositeCommand *moveItems, LineItem *line)
{
    GraphicTransition *t = line->transition();
    // The move is built first, because it reads the points where the drag left them and the
    // disconnect commands below take effect as soon as they are created.
    moveItems->addCommand(createMoveTransitionCommand(t));
    // A transition dragged without its source or target comes loose from it.
    if (t->getSourceState() && !line->sourceStateSelected())
        moveItems->addCommand(
            createDisconnectSourceCommand(t->getId(), TransitionItem_StartPoint, t->getSourceState()->id()));
    if (t->getTargetState() && !line->targetStateSelected())
        moveItems->addCommand(
            createDisconnectCommand(t->getId(), TransitionItem_EndPoint, t->getTargetState()->id()));
}

// The offset is accepted or refused as a whole for the common box of the selection: an item
// blocked at the top also stops the sideways part of the step for all the others.
bool SelectionDrag::isMoveAllowed(const QPointF &offset) const
{
    const QList<QGraphicsItem *> selection = manager_->scene()->selectedItems();
    if (selection.isEmpty())
        return true;
    QRectF box = selection.first()->sceneBoundingRect();
    for (const QGraphicsItem *item : selection)
        box |= item->sceneBoundingRect();
    const double dx = offset.x();
    const double dy = offset.y();
    // The cast to GraphicSuperState below rests on this type check.
    if (manager_->getOpenSuperStateId() != -1 && manager_->getOpenSuperStateType() == StateData::SuperOr) {
        // Inside an OR frame: never out over its left or top side; what
        // sticks out on the right or at the bottom may still move back.
        const auto *frame = static_cast<const GraphicSuperState *>(
            manager_->getGraphicState(manager_->getOpenSuperStateId()));
        // The content area starts at m on both axes. With m 20 and a frame width of 400 the right
        // limit is 420: a box whose right side is at 430 may move by -5 to 425, still outside, but
        // not by 5.
        const double m = EditorPreferences::instance()->frameOffset_;
        return box.left() + dx >= m && box.top() + dy >= m
               && (box.right() + dx <= m + frame->frameWidth() || dx < 0)
               && (box.bottom() + dy <= m + frame->frameHeight() || dy < 0);
    }
    // A selection that lies partly off the canvas may only move back in.
    if (box.left() >= 0.0 && box.top() >= 0.0)
        return box.left() + dx >= 0.0 && box.top() + dy >= 0.0;
    // Only the direction counts on the side that is off the canvas: from left -10 a dx of 3 is
    // accepted although the box is still at -7.
    if (box.left() < 0.0 && box.top() >= 0.0)
        return dx >= 0.0 && box.top() + dy >= 0.0;
    return dx >= 0.0 && dy >= 0.0;
}

// Offset and both positions come from the saved place: saved at (100, 50) and now at (130, 70)
// gives an offset of (30, 20). As the new position is set, MoveStateCommand will replay it instead
// of recording one itself.
Command *SelectionDrag::createMoveStateCommand(InternalStateItem *item)
{
    GraphicState *state = item->graphicState();
    auto *composite = new CompositeCommand(manager_);
    auto *move = new MoveStateCommand(manager_);
    move->setMove(state->id(), item->pos() - state->savedPosition());
    move->setPositions(state->savedPosition(), item->pos());
    // Only after both reads of the saved position; earlier, the offset would come out as zero.
    state->savePosition();
    composite->addCommand(move);
    // Null when there are no ends to record; otherwise they follow the state's move in the same
    // composite.
    if (CompositeCommand *ends = state->createMoveTransitionsCommand(false))
        composite->addCommand(ends);
    return composite;
}

// Old points are the saved ones, new points the current ones. Saving comes after the copy, or old
// and new would be equal and undo would move nothing.
Command *SelectionDrag::createMoveTransitionCommand(GraphicTransition *transition)
{
    TransitionMove move;
    move.transitionId = transition->getId();
    move.oldStartPoint = transition->savedItemPosition(TransitionItem_StartPoint);
    move.oldControlPoint = transition->savedItemPosition(TransitionItem_ControlPoint);
    move.oldEndPoint = transition->savedItemPosition(TransitionItem_EndPoint);
    move.newStartPoint = transition->startPoint();
    move.newControlPoint = transition->middlePoint();
    move.newEndPoint = transition->endPoint();
    for (int kind : HandleKinds)
        transition->saveItemPosition(kind);
    auto *command = new MoveTransitionCommand(manager_);
    command->setPositions(move);
    return command;
}

// Takes the label's saved place as the old one, so it depends on saveStartPositions having run for
// this label in the same drag.
Command *SelectionDrag::createMoveTransitionItemCommand(TextItem *label)
{
    GraphicTransition *transition = label->transition();
    auto *command = new MoveTransitionItemCommand(manager_);
    command->itemMove() = {transition->getId(), label->kind(), transition->savedItemPosition(label->kind()),
                           label->pos()};
    transition->saveItemPosition(label->kind());
    return command;
}

// Both parts are already in effect when the composite is returned, so it must be pushed and not
// executed again. The priority is released first, while the transition is still connected to its
// source.
Command *SelectionDrag::createDisconnectSourceCommand(int transitionId, int end, int stateId)
{
    GraphicState *sourceState = manager_->getGraphicState(stateId);
    ORV_ASSERT(sourceState!=0);
    auto *composite = new CompositeCommand(manager_);
    auto *release = new CompositeCommand(manager_);
    sourceState->releaseOutgoingPriority(transitionId, release);
    release->execute();
    composite->addCommand(release);
    composite->addCommand(createDisconnectCommand(transitionId, end, stateId));
    return composite;
}

Command *SelectionDrag::createDisconnectCommand(int transitionId, int end, int stateId)
{
    auto *disconnect = new DisconnectTransitionCommand(manager_);
    disconnect->connection() = {transitionId, end, stateId};
    // Executed at once because release() pushes the finished command without running it; otherwise
    // the end would stay attached until an undo and redo.
    disconnect->execute();
    return disconnect;
}
