#include "editor/SelectionDrag.h"

#include "Common/DataStructures/StateData.h"
#include "Common/EditorPreferences.h"
#include "GraphicItems/InternalStateItem.h"
#include "GraphicObjects/GraphicSuperState.h"
#include "editor/FsmManager.h"
#include "editor/History.h"
#include "editor/StateCommands.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QTransform>

#include <memory>

namespace {

InternalStateItem *movableStateItem(QGraphicsItem *item)
{
    auto *stateItem = dynamic_cast<InternalStateItem *>(item);
    return stateItem && stateItem->isMovable() ? stateItem : nullptr;
}

} // namespace

SelectionDrag::SelectionDrag(FsmManager *manager, QObject *parent) : QObject(parent), manager_(manager)
{
    manager_->scene()->installEventFilter(this);
}

bool SelectionDrag::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
        press(static_cast<QGraphicsSceneMouseEvent *>(event));
        break;
    case QEvent::GraphicsSceneMouseMove:
        step(static_cast<QGraphicsSceneMouseEvent *>(event));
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
    const QGraphicsItem *item = manager_->scene()->itemAt(event->scenePos(), QTransform());
    if (item && (item->flags() & QGraphicsItem::ItemIsSelectable))
        pressedOnItem_ = true;
    lastScenePos_ = event->scenePos();
}

void SelectionDrag::step(const QGraphicsSceneMouseEvent *event)
{
    if (!pressedOnItem_)
        return;
    itemsMoved_ = true;
    // A refused step is lost: the items lag behind the cursor from then on.
    const QPointF offset = event->scenePos() - lastScenePos_;
    lastScenePos_ = event->scenePos();
    if (!isMoveAllowed(offset))
        return;
    for (QGraphicsItem *item : manager_->scene()->selectedItems()) {
        if (InternalStateItem *stateItem = movableStateItem(item)) {
            stateItem->moveBy(offset.x(), offset.y());
            stateItem->graphicState()->moveTransitionEnds(offset, false);
        }
    }
}

void SelectionDrag::release(const QGraphicsSceneMouseEvent *event)
{
    pressedOnItem_ = false;
    if (event->button() != Qt::LeftButton || !itemsMoved_)
        return;
    itemsMoved_ = false;
    auto command = std::make_unique<MoveItemsCommand>(manager_);
    for (QGraphicsItem *item : manager_->scene()->selectedItems()) {
        if (InternalStateItem *stateItem = movableStateItem(item))
            command->addCommand(createMoveStateCommand(stateItem));
    }
    // The items have moved already: pushed, not executed.
    if (!command->isEmpty())
        manager_->history()->push(command.release());
}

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
    if (manager_->getOpenSuperStateId() != -1 && manager_->getOpenSuperStateType() == StateData::SuperOr) {
        // Inside an OR frame: never out over its left or top side; what
        // sticks out on the right or at the bottom may still move back.
        const auto *frame = static_cast<const GraphicSuperState *>(
            manager_->getGraphicState(manager_->getOpenSuperStateId()));
        const double m = EditorPreferences::instance()->frameOffset_;
        return box.left() + dx >= m && box.top() + dy >= m
               && (box.right() + dx <= m + frame->frameWidth() || dx < 0)
               && (box.bottom() + dy <= m + frame->frameHeight() || dy < 0);
    }
    // A selection that lies partly off the canvas may only move back in.
    if (box.left() >= 0.0 && box.top() >= 0.0)
        return box.left() + dx >= 0.0 && box.top() + dy >= 0.0;
    if (box.left() < 0.0 && box.top() >= 0.0)
        return dx >= 0.0 && box.top() + dy >= 0.0;
    return dx >= 0.0 && dy >= 0.0;
}

Command *SelectionDrag::createMoveStateCommand(InternalStateItem *item)
{
    GraphicState *state = item->graphicState();
    auto *composite = new CompositeCommand(manager_);
    auto *move = new MoveStateCommand(manager_);
    move->setMove(state->id(), item->pos() - state->savedPosition());
    state->savePosition();
    composite->addCommand(move);
    if (CompositeCommand *ends = state->createMoveTransitionsCommand(false))
        composite->addCommand(ends);
    return composite;
}
