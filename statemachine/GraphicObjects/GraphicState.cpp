/*
 * Implements what drawn states share: keeping StateData, the item and the attached transition ends
 * in step, and building commands from changes. Item positions are centres, so a resize both alters
 * the size in data_ and shifts the item by half the change. A mouse resize runs from beginResize,
 * which takes a snapshot, through resize steps to finishResize, which pushes one step or restores
 * the snapshot. Moves of attached ends are measured against positions saved earlier, so saving
 * them at the right moment decides what a later command records. Priority changes are applied at
 * once and recorded in a composite.
 */
#include "GraphicObjects/GraphicState.h"

#include "Common/Assert.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "GraphicItems/BorderBand.h"
#include "GraphicItems/ExactPosition.h"
#include "GraphicItems/InternalStateItem.h"
#include "GraphicObjects/GraphicTransition.h"
#include "GraphicItems/EditorCommon.h"
#include "editor/FsmManager.h"
#include "editor/History.h"
#include "editor/LinePoints.h"
#include "editor/StateCommands.h"
#include "editor/TransitionCommands.h"

#include <QGraphicsScene>

#include <algorithm>
#include <memory>
#include <cmath>

namespace {

// One priority change as a child of cmd: applied now, recorded for undo.
void changePriority(GraphicTransition *transition, const TransitionPriority &priority, FsmManager *manager,
                    CompositeCommand *cmd)
{
    auto *command = new TransitionPreferencesCommand(manager);
    // The old values must be read before setPriority and the new ones after it, or undo would have
    // nothing to go back to.
    command->setOldPreferences(transition->getTransitionData());
    transition->setPriority(priority);
    command->setNewPreferences(transition->getTransitionData());
    cmd->addCommand(command);
}

} // namespace

GraphicState::GraphicState(StateData *data, FsmManager *manager, History *history, QGraphicsScene *scene)
    : data_(data), manager_(manager), history_(history), scene_(scene)
{
}

// Pure in the class, but derived destructors still call it, so it needs a definition. It leaves
// item_ alone; the concrete classes delete it.
GraphicState::~GraphicState() = default;

void GraphicState::setUpItem(StateItem *item)
{
    item_ = item;
    scene_->addItem(item_);
    // The stored position passes through placeAt, so the item may end up elsewhere than data_
    // says; nothing is written back here.
    item_->setPos(placeAt(QPointF(data_->hmi().x, data_->hmi().y)));
}

int GraphicState::id() const
{
    return data_->id().value();
}

int GraphicState::outgoingTransitionsCount() const
{
    return int(outgoingTransitions_.size());
}

void GraphicState::setError(bool error)
{
    item_->setError(error);
}

void GraphicState::setCurrent(bool current)
{
    item_->setCurrent(current);
}

void GraphicState::addIncomingTransition(GraphicTransition *transition)
{
    item_->setCurrent(false);
    incomingTransitions_.push_back(transition);
}

void GraphicState::addOutgoingTransition(GraphicTransition *transition)
{
    item_->setCurrent(false);
    outgoingTransitions_.push_back(transition);
}

void GraphicState::removeTransition(std::vector<GraphicTransition *> &list, int transitionId)
{
    const auto it = std::find_if(list.begin(), list.end(),
                                 [transitionId](const GraphicTransition *t) { return t->getId() == transitionId; });
    // An unknown id leaves the list as it is. Only the pointer is erased, not the transition.
    if (it != list.end())
        list.erase(it);
}

void GraphicState::removeIncomingTransition(int transitionId)
{
    removeTransition(incomingTransitions_, transitionId);
}

void GraphicState::removeOutgoingTransition(int transitionId)
{
    removeTransition(outgoingTransitions_, transitionId);
}

void GraphicState::resize(int resizeType, double dw, double dh)
{
    // Computed before anything changes, because scaledBorderPoint reads the old size from data_
    // and maps through the item's old position. The results are in item coordinates.
    std::vector<QPointF> starts;
    for (const GraphicTransition *t : outgoingTransitions_)
        starts.push_back(scaledBorderPoint(t->startPoint(), dw, dh));
    std::vector<QPointF> ends;
    for (const GraphicTransition *t : incomingTransitions_)
        ends.push_back(scaledBorderPoint(t->endPoint(), dw, dh));

    data_->hmi().width += dw;
    data_->hmi().height += dh;
    static_cast<InternalStateItem *>(item_)->setStateData(data_);

    // The centre moves by half the growth towards the dragged corner, which holds the opposite
    // corner still. Growing by (20, 10) shifts it by (10, 5) from the bottom right and by (-10,
    // -5) from the top left.
    double sx = dw;
    double sy = dh;
    switch (resizeType) {
    case ResizePoint_TopLeft:
        sx = -dw;
        sy = -dh;
        break;
    case ResizePoint_TopRight:
        sy = -dh;
        break;
    case ResizePoint_BottomLeft:
        sx = -dw;
        break;
    default:
        break;
    }
    item_->setPos(item_->mapToScene(QPointF(sx * 0.5, sy * 0.5)));
    savePosition();

    // Mapped back only now, with the item at its new centre. The indices match the lists as they
    // were read above, so the lists must not change in between.
    for (std::size_t i = 0; i < outgoingTransitions_.size(); ++i)
        outgoingTransitions_[i]->setStartPoint(item_->mapToScene(starts[i]));
    for (std::size_t i = 0; i < incomingTransitions_.size(); ++i)
        incomingTransitions_[i]->setEndPoint(item_->mapToScene(ends[i]));
}

void GraphicState::saveTransitionEnds()
{
    for (GraphicTransition *t : incomingTransitions_)
        t->saveItemPosition(TransitionItem_EndPoint);
    for (GraphicTransition *t : outgoingTransitions_)
        t->saveItemPosition(TransitionItem_StartPoint);
}

QPointF GraphicState::scaledBorderPoint(const QPointF &s, double dw, double dh) const
{
    // Both rectangles are centred on the item's origin: a width of 100 growing by 20 goes from
    // -50..50 to -60..60.
    const double w = data_->hmi().width;
    const double h = data_->hmi().height;
    return placeEndOnResize(item_->mapFromScene(s), QRectF(-w / 2, -h / 2, w, h),
                            QRectF(-(w + dw) / 2, -(h + dh) / 2, w + dw, h + dh), CentreLine::ToCentre);
}

void GraphicState::applyStateData(const StateData *values)
{
    // The size comes first, through resize, so that the attached ends follow. Writing the new
    // width into data_ directly would leave no difference to scale them by.
    const double dw = values->hmi().width - data_->hmi().width;
    const double dh = values->hmi().height - data_->hmi().height;
    if (dw != 0.0 || dh != 0.0)
        resize(ResizePoint_BottomRight, dw, dh);
    data_->setName(values->name());
    data_->setEntryAction(values->entryAction());
    data_->setExitAction(values->exitAction());
    data_->setWhileAction(values->whileAction());
    data_->setPriority(values->priority());
    data_->hmi().fontFamily = values->hmi().fontFamily;
    data_->hmi().fontSize = values->hmi().fontSize;
    // Needed even after a resize, since the texts, priority and font were set after the item was
    // last refreshed.
    static_cast<InternalStateItem *>(item_)->setStateData(data_);
}

void GraphicState::fitSceneRect()
{
    // The scene only grows, to the right and downwards. With a width of 800, a state 100 wide
    // centred at x = 780 extends it to 830.
    const QRectF r = scene_->sceneRect();
    const QPointF c = item_->scenePos();
    const double height = std::max(r.height(), c.y() + data_->hmi().height * 0.5);
    const double width = std::max(r.width(), c.x() + data_->hmi().width * 0.5);
    scene_->setSceneRect(0, 0, width, height);
}

void GraphicState::onItemEvent(int event, const QVariant &value)
{
    switch (event) {
    case ItemEvent_ContextMenu:
        showContextMenu(value.toPoint());
        break;
    case ItemEvent_HighlightOn:
        item_->setCurrent(true);
        break;
    case ItemEvent_HighlightOff:
        item_->setCurrent(false);
        break;
    case ItemEvent_DragStarted:
        savedPosition_ = item_->pos();
        break;
    // The value carries the dragged corner. Without a preceding beginResize the call has no
    // effect.
    case ItemEvent_Resized:
        finishResize(value.toInt());
        break;
    default:
        break;
    }
}

QPointF GraphicState::attachPoint(const QPointF &p, GraphicTransition *, bool)
{
    return item_->adjustPosition(p);
}

// Nothing to do for an ordinary state, whose ends stay where they were attached; a junction
// overrides this to recompute them.
void GraphicState::attachIncomingTransition(GraphicTransition *)
{
}

void GraphicState::attachOutgoingTransition(GraphicTransition *)
{
}

void GraphicState::releasePriority(const std::vector<GraphicTransition *> &list, int transitionId,
                                   CompositeCommand *cmd)
{
    const auto it = std::find_if(list.begin(), list.end(),
                                 [transitionId](const GraphicTransition *t) { return t->getId() == transitionId; });
    const TransitionData *transitionData = it == list.end() ? nullptr : (*it)->getTransitionData();
    // The transition must be in the list; the iterator is dereferenced again at the end.
    ORV_ASSERT(transitionData!=0);
    FsmManager *manager = cmd->manager();
    const TransitionPriority released = transitionData->priority();
    // A transition without a priority leaves the others as they are.
    if (released.isValid()) {
        // Releasing 2 from 1, 2, 3, 4 turns 3 into 2 and 4 into 3. The comparison is strict, so
        // the transition itself is not touched in this loop.
        for (GraphicTransition *t : list) {
            TransitionPriority p = t->getPriority();
            if (released < p)
                changePriority(t, --p, manager, cmd);
        }
    }
    // Appended even when the transition had no priority, so cmd gets at least this one change.
    changePriority(*it, TransitionPriority(), manager, cmd);
}

void GraphicState::shiftPriorities(const std::vector<GraphicTransition *> &list, int from, int to,
                                   CompositeCommand *cmd)
{
    // Moving 4 to 2 turns 2, 3 into 3, 4; moving 1 to 3 turns 2, 3 into 1, 2. The value from lies
    // outside both ranges, which leaves the moved transition to the caller, and equal arguments
    // change nothing.
    for (GraphicTransition *t : list) {
        TransitionPriority p = t->getPriority();
        const int value = p.value();
        if (to > from && from < value && value <= to)
            changePriority(t, --p, cmd->manager(), cmd);
        else if (to < from && to <= value && value < from)
            changePriority(t, ++p, cmd->manager(), cmd);
    }
}

void GraphicState::releaseOutgoingPriority(int transitionId, CompositeCommand *cmd)
{
    releasePriority(outgoingTransitions_, transitionId, cmd);
}

void GraphicState::shiftOutgoingPriorities(int from, int to, CompositeCommand *cmd)
{
    shiftPriorities(outgoingTransitions_, from, to, cmd);
}

void GraphicState::releaseAllOutgoingPriorities(CompositeCommand *cmd)
{
    // No renumbering is needed, because no transition in the list keeps a priority.
    for (GraphicTransition *t : outgoingTransitions_)
        changePriority(t, TransitionPriority(), cmd->manager(), cmd);
}

CompositeCommand *GraphicState::createMoveTransitionsCommand(bool all)
{
    auto composite = std::make_unique<CompositeCommand>(manager_);
    const auto addMoves = [&](const std::vector<GraphicTransition *> &list, int kind) {
        for (GraphicTransition *t : list) {
            if (!all && t->isSelected())
                continue;
            auto *move = new MoveTransitionItemCommand(manager_);
            TransitionItemMove &itemMove = move->itemMove();
            itemMove.transitionId = t->getId();
            itemMove.item = kind;
            // The old position is the one saved last, the new one where the end is now. Saving
            // again below makes this position the start of the next move, so two calls do not
            // record the same distance twice.
            itemMove.oldPosition = t->savedItemPosition(kind);
            itemMove.newPosition = kind == TransitionItem_EndPoint ? t->endPoint() : t->startPoint();
            t->saveItemPosition(kind);
            composite->addCommand(move);
        }
    };
    addMoves(incomingTransitions_, TransitionItem_EndPoint);
    addMoves(outgoingTransitions_, TransitionItem_StartPoint);
    // Null when nothing is attached or each transition was skipped; the empty composite is then
    // freed by the unique_ptr.
    return composite->isEmpty() ? nullptr : composite.release();
}

void GraphicState::setItemSelectable(bool selectable)
{
    item_->setFlag(QGraphicsItem::ItemIsSelectable, selectable);
}

void GraphicState::disableSelection()
{
    selectable_ = false;
    setItemSelectable(false);
}

void GraphicState::enableSelection()
{
    selectable_ = true;
    setItemSelectable(true);
}

void GraphicState::moveTransitionEnds(const QPointF &offset, bool all)
{
    // A transition that starts and ends at this state is in both lists, and each loop moves just
    // one of its ends.
    for (GraphicTransition *t : incomingTransitions_) {
        if (all || !t->isSelected())
            t->setEndPoint(t->endPoint() + offset);
    }
    for (GraphicTransition *t : outgoingTransitions_) {
        if (all || !t->isSelected())
            t->setStartPoint(t->startPoint() + offset);
    }
}

void GraphicState::removeFromScene()
{
    item_->setSelected(false);
    // Qt hands ownership of a removed item back to the caller, so the item lives on and addToScene
    // can insert it again.
    scene_->removeItem(item_);
}

void GraphicState::addToScene()
{
    scene_->addItem(item_);
    fitSceneRect();
}

bool GraphicState::isSelected() const
{
    return item_->isSelected();
}

void GraphicState::detachTransitions()
{
    // Only the transitions forget the state; the two lists here keep their entries.
    for (GraphicTransition *t : incomingTransitions_)
        t->setTargetState(nullptr);
    for (GraphicTransition *t : outgoingTransitions_)
        t->setSourceState(nullptr);
}

QPointF GraphicState::placeAt(const QPointF &p)
{
    // A trial placement to measure how far the rectangle's corner lies from the item position. For
    // p = (100, 100) and a corner at (50, 70), d is (-50, -30); if the corner is adjusted to (60,
    // 70), the result is (110, 100). The item stays at p until the caller moves it.
    item_->setPos(p);
    const QRectF r = item_->sceneBoundingRect();
    const QPointF d = r.topLeft() - p;
    return manager_->adjustToOpenSuperState(r) - d;
}

QPointF GraphicState::pos() const
{
    return item_->pos();
}

void GraphicState::storePosition(const QPointF &p)
{
    data_->hmi().x = p.x();
    data_->hmi().y = p.y();
}

void GraphicState::moveBy(const QPointF &offset)
{
    // Does not call storePosition, unlike moveTo, so a caller that needs the position in data_ has
    // to store it.
    item_->setPos(item_->pos() + offset);
}

void GraphicState::moveTo(const QPointF &position)
{
    setExactPosition(item_, position);
    storePosition(position);
}

StateGeometry GraphicState::geometry() const
{
    StateGeometry geometry;
    geometry.position = item_->pos();
    geometry.width = data_->hmi().width;
    geometry.height = data_->hmi().height;
    // Other states keep the frame size StateGeometry starts with, so their frame difference in
    // finishResize comes from that same value.
    if (const SuperStateData *superState = asSuperState(data_)) {
        geometry.frameWidth = superState->superHmi().width;
        geometry.frameHeight = superState->superHmi().height;
    }
    return geometry;
}

void GraphicState::setGeometry(const StateGeometry &geometry)
{
    data_->hmi().width = geometry.width;
    data_->hmi().height = geometry.height;
    if (asSuperState(data_)) {
        auto *superState = static_cast<SuperStateData *>(data_);
        superState->superHmi().width = geometry.frameWidth;
        superState->superHmi().height = geometry.frameHeight;
    }
    // The item is refreshed from data_, so the sizes above must be in place first.
    static_cast<InternalStateItem *>(item_)->setStateData(data_);
    moveTo(geometry.position);
    savePosition();
}

void GraphicState::savePosition()
{
    savedPosition_ = item_->pos();
}

void GraphicState::beginTransition(const QPointF &scenePoint)
{
    manager_->beginTransition(scenePoint, id());
}

void GraphicState::beginResize()
{
    // Has to run before the first resize step, since this snapshot is what finishResize compares
    // with and restores. A set resizeLines_ marks a resize as running.
    resizeStart_ = geometry();
    resizeLines_ = std::make_unique<LinePoints>(manager_);
}

void GraphicState::finishResize(int corner)
{
    if (!resizeLines_)
        return;
    // Moving the pointer out ends the resize on each return path, so a second release finds null
    // and is ignored.
    const std::unique_ptr<LinePoints> lines = std::move(resizeLines_);
    const StateGeometry now = geometry();
    // A state changes its own size, a super state shown open its frame's.
    const double dw = now.width - resizeStart_.width + now.frameWidth - resizeStart_.frameWidth;
    const double dh = now.height - resizeStart_.height + now.frameHeight - resizeStart_.frameHeight;
    // The steps there and back leave rounding behind.
    const double unchanged = 1e-9;
    if (std::abs(dw) < unchanged && std::abs(dh) < unchanged) {
        setGeometry(resizeStart_);
        lines->restore();
        // Saved after the restore, so that the remembered ends are the restored ones and not those
        // of the last step.
        saveTransitionEnds();
        return;
    }
    ResizeStateCommand *resize = createResizeCommand(corner, dw, dh);
    resize->setGeometries(resizeStart_, now);
    saveTransitionEnds();
    // If no recorded point moved, the resize alone is the undo step and no composite is needed.
    if (!lines->anyMoved()) {
        history_->push(resize);
        return;
    }
    // Undone first to last: the recorded points come back after the resize.
    auto *step = new CompositeCommand(manager_, resize->text(), false);
    step->addCommand(resize);
    lines->addMoves(step);
    history_->push(step);
}

ResizeStateCommand *GraphicState::createResizeCommand(int resizeType, double dw, double dh)
{
    auto *command = new ResizeStateCommand(manager_);
    StateResize &resize = command->stateResize();
    resize.id = id();
    resize.corner = resizeType;
    // The command holds the difference in size, not the size aimed at, so callers subtract the
    // present size first.
    resize.change = QPointF(dw, dh);
    return command;
}

int GraphicState::openSuperStateType() const
{
    return manager_->getOpenSuperStateType();
}
