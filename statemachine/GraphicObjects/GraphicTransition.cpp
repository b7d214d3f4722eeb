/*
 * Ties one transition's data to the six scene items that show it and keeps the two in step.
 * Positions flow from the items to the data, as each item reports its moves, while texts, font,
 * priority and label visibility flow from the data to the items through refresh(). A second set of
 * saved positions, written only by saveItemPosition, records where the items stood at a chosen
 * moment. The end states are plain pointers: setting one here does not enter the transition in
 * that state's lists, which is a separate step for the caller. The connection rules are queries
 * only and are not enforced by the setters.
 */
#include "GraphicObjects/GraphicTransition.h"

#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/EditorPreferences.h"
#include "GraphicItems/ConnectionPointItem.h"
#include "GraphicItems/ExactPosition.h"
#include "GraphicItems/LineItem.h"
#include "GraphicItems/ModelFont.h"
#include "GraphicItems/TextItem.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicItems/EditorCommon.h"
#include "editor/FsmManager.h"

#include <QFontMetricsF>
#include <QGraphicsScene>

#include <algorithm>

namespace {

QString latin1(const std::string &text)
{
    // Each byte becomes one character. The size is passed so that a zero byte inside the text does
    // not cut it short.
    return QString::fromLatin1(text.c_str(), int(text.size()));
}

} // namespace

GraphicTransition::GraphicTransition(TransitionData *data, FsmManager *manager, History *history,
                                     QGraphicsScene *scene, bool initial, bool creating)
    : data_(data),
      manager_(manager),
      history_(history),
      scene_(scene),
      startHandle_(nullptr),
      middleHandle_(nullptr),
      endHandle_(nullptr),
      line_(nullptr),
      guardLabel_(nullptr),
      actionLabel_(nullptr),
      creating_(creating),
      initial_(initial)
{
    const EditorPreferences *preferences = EditorPreferences::instance();
    // The line is created first because all three handles take it in their constructors.
    line_ = new LineItem(this);
    startHandle_ = new StartPointItem(this, line_);
    endHandle_ = new EndPointItem(this, line_);
    middleHandle_ = new MiddlePointItem(this, line_);
    actionLabel_ = new TextItem(TransitionItem_ActionLabel, this, preferences->itemColors(29).pen);
    guardLabel_ = new TextItem(TransitionItem_GuardLabel, this, preferences->itemColors(30).pen);

    // The items report these moves, which writes their (bounded) positions
    // back into the data.
    const TransitionHmi hmi = data_->hmi();
    if (initial_ && data_->source()) {
        const StateHmi &initialHmi = data_->source()->hmi();
        // Taken before any item is placed, while both points are still as loaded. An initial state
        // at (100, 80) with the start at (110, 90) gives (-10, -10).
        initialStateOffset_ = QPointF(initialHmi.x, initialHmi.y) - hmi.startPoint;
    }
    // hmi is a copy, so the write-back caused by one setPos cannot disturb the points still to be
    // placed.
    startHandle_->setPos(hmi.startPoint);
    middleHandle_->setPos(hmi.controlPoint);
    endHandle_->setPos(hmi.endPoint);
    actionLabel_->setPos(hmi.actionPoint);
    guardLabel_->setPos(hmi.guardPoint);
    // Relies on the five kinds from the action label to the end point having consecutive values.
    for (int kind = TransitionItem_ActionLabel; kind <= TransitionItem_EndPoint; ++kind)
        saveItemPosition(kind);
    // The line takes the handles' positions rather than hmi's, since the handles may have been
    // bounded when they were placed.
    line_->setStartPoint(startHandle_->pos());
    line_->setControlPoint(middleHandle_->pos());
    line_->setEndPoint(endHandle_->pos());

    // Comes after the line has its points, because addToScene fits the scene rectangle to the
    // line.
    addToScene();
    setHandlesVisible(false);
    setLabelsCurrent(false);
    refresh();
    if (creating_ && !initial_) {
        // The drag that started the transition now moves its end.
        setHandlesVisible(true);
        // Qt refuses a mouse grab by an item that is hidden or not on a scene, so this must follow
        // both addToScene and setHandlesVisible(true).
        endHandle_->grabMouse();
    }
}

GraphicTransition::~GraphicTransition()
{
    // Deleting a QGraphicsItem also takes it off its scene, so removeFromScene need not be called
    // first.
    delete startHandle_;
    delete middleHandle_;
    delete endHandle_;
    delete line_;
    delete actionLabel_;
    delete guardLabel_;
}

bool GraphicTransition::isJunction(const GraphicState *state)
{
    // A missing state counts as no junction, which lets the connection rules accept a transition
    // whose other end is still free.
    return state && state->stateData()->type() == StateData::Junction;
}

std::vector<QGraphicsItem *> GraphicTransition::items() const
{
    // The order matters on the scene: items of equal z value are stacked in the order they are
    // added, later ones on top.
    return {startHandle_, middleHandle_, endHandle_, line_, actionLabel_, guardLabel_};
}

void GraphicTransition::addToScene()
{
    for (QGraphicsItem *item : items())
        scene_->addItem(item);
    fitSceneRect();
}

void GraphicTransition::removeFromScene()
{
    // The selected flag would survive off the scene, and the items would be selected again on the
    // next addToScene.
    for (QGraphicsItem *item : items())
        item->setSelected(false);
    for (QGraphicsItem *item : items())
        scene_->removeItem(item);
}

void GraphicTransition::fitSceneRect()
{
    const QRectF r = line_->sceneBoundingRect();
    const QRectF s = scene_->sceneRect();
    // Only grows. A scene of 800 by 600 with a line reaching to (900, 500) becomes 900 by 600. The
    // labels are not considered.
    scene_->setSceneRect(0, 0, std::max(s.width(), r.right()), std::max(s.height(), r.bottom()));
}

QGraphicsItem *GraphicTransition::item(int kind) const
{
    switch (kind) {
    case TransitionItem_ActionLabel:
        return actionLabel_;
    case TransitionItem_GuardLabel:
        return guardLabel_;
    case TransitionItem_StartPoint:
        return startHandle_;
    case TransitionItem_ControlPoint:
        return middleHandle_;
    case TransitionItem_EndPoint:
        return endHandle_;
    default:
        return nullptr;
    }
}

// Returns a pointer to the member rather than a value, so that saving and reading share one
// mapping. The kinds listed must also be known to item(), because saveItemPosition uses its result
// without a null check.
QPointF GraphicTransition::*GraphicTransition::savedPosition(int kind)
{
    switch (kind) {
    case TransitionItem_ActionLabel:
        return &GraphicTransition::savedActionPosition_;
    case TransitionItem_GuardLabel:
        return &GraphicTransition::savedGuardPosition_;
    case TransitionItem_StartPoint:
        return &GraphicTransition::savedStartPosition_;
    case TransitionItem_ControlPoint:
        return &GraphicTransition::savedMiddlePosition_;
    case TransitionItem_EndPoint:
        return &GraphicTransition::savedEndPosition_;
    default:
        return nullptr;
    }
}

void GraphicTransition::setItemPosition(int kind, const QPointF &point)
{
    if (QGraphicsItem *moved = item(kind))
        setExactPosition(moved, point);
}

void GraphicTransition::saveItemPosition(int kind)
{
    if (QPointF GraphicTransition::*saved = savedPosition(kind))
        this->*saved = item(kind)->pos();
}

QPointF GraphicTransition::savedItemPosition(int kind) const
{
    QPointF GraphicTransition::*saved = savedPosition(kind);
    // Another kind yields (0, 0), which cannot be told from a position really saved there.
    return saved ? this->*saved : QPointF();
}

void GraphicTransition::setStartPoint(const QPointF &point)
{
    // Moves just the handle; its report of the move carries the point into the data. The saved
    // position stays as it was until saveItemPosition is called.
    startHandle_->setPos(point);
}

void GraphicTransition::setMiddlePoint(const QPointF &point)
{
    middleHandle_->setPos(point);
}

void GraphicTransition::setEndPoint(const QPointF &point)
{
    endHandle_->setPos(point);
}

QPointF GraphicTransition::startPoint() const
{
    return startHandle_->pos();
}

QPointF GraphicTransition::middlePoint() const
{
    return middleHandle_->pos();
}

QPointF GraphicTransition::endPoint() const
{
    return endHandle_->pos();
}

QPointF GraphicTransition::boundPoint(const QRectF &rect, const ControlPointItem *) const
{
    return manager_->adjustToOpenSuperState(rect);
}

void GraphicTransition::setSourceState(GraphicState *state)
{
    // The highlight shown while the end was dragged over a state is dropped, whether the end is
    // now attached or detached.
    startHandle_->clearHighlighted();
    sourceState_ = state;
    refresh();
}

void GraphicTransition::setTargetState(GraphicState *state)
{
    endHandle_->clearHighlighted();
    targetState_ = state;
    // Dashed or solid at once: a lost end changes nothing else of the line.
    line_->update();
}

bool GraphicTransition::isIncomplete() const
{
    // An initial transition needs only a target; an ordinary one needs both ends.
    return !targetState_ || (!initial_ && !sourceState_);
}

bool GraphicTransition::canConnectTarget(int stateId) const
{
    const GraphicState *state = manager_->getGraphicState(stateId);
    if (!state)
        return false;
    const StateData *target = state->stateData();
    // Refused only when both ends would be junctions; a junction to a plain state is allowed.
    if (!initial_)
        return !isJunction(state) || !isJunction(sourceState_);
    if (isJunction(state))
        return false;
    // Not the OR super state that holds the initial state.
    if (target->type() == StateData::SuperOr) {
        const StateMachineData *content = static_cast<const SuperStateData *>(target)->stateMachine();
        // If the target's own machine contains this transition's id, the initial transition lies
        // inside that super state and may not end at it.
        return !content->findTransition(TransitionId(getId()));
    }
    return true;
}

bool GraphicTransition::canConnectSource(int stateId) const
{
    const GraphicState *state = manager_->getGraphicState(stateId);
    if (!state)
        return false;
    // The mirror of the ordinary case in canConnectTarget: an end not yet connected does not block
    // the source.
    return !isJunction(targetState_) || !isJunction(state);
}

int GraphicTransition::getId() const
{
    return data_->id().value();
}

TransitionPriority GraphicTransition::getPriority() const
{
    return data_->priority();
}

void GraphicTransition::setPriority(const TransitionPriority &priority)
{
    // The data must change first, as refresh() reads the priority back from it.
    data_->setPriority(priority);
    refresh();
}

void GraphicTransition::refresh()
{
    const QFont font = modelFont(data_->hmi().fontFamily, data_->hmi().fontSize);
    guardLabel_->setFont(font);
    actionLabel_->setFont(font);
    line_->setFont(font);
    // Events "e1" with guard "x > 0" read "e1 [x > 0]", and an action "y = 1" reads "{y = 1}". The
    // brackets are drawn even around empty texts.
    guardLabel_->setText(latin1(data_->events()) + QLatin1String(" [") + latin1(data_->guard()) +
                         QLatin1Char(']'));
    actionLabel_->setText(QLatin1Char('{') + latin1(data_->action()) + QLatin1Char('}'));
    line_->setPriority(data_->priority());
    const bool visible = data_->hmi().visible;
    // An initial transition never shows its guard label, whatever the data's visibility says.
    guardLabel_->setVisible(visible && !initial_);
    actionLabel_->setVisible(visible);
}

void GraphicTransition::applyTransitionData(const TransitionData &values)
{
    // Only the editable values are copied; the points, the id and the ends stay as they are in
    // data_.
    data_->setEvents(values.events());
    data_->setGuard(values.guard());
    data_->setAction(values.action());
    data_->setPriority(values.priority());
    data_->hmi().fontFamily = values.hmi().fontFamily;
    data_->hmi().fontSize = values.hmi().fontSize;
    // Visible labels simply take the new setting, and hidden ones that stay hidden need nothing.
    // Only the change from hidden to visible moves the labels.
    if (data_->hmi().visible) {
        data_->hmi().visible = values.hmi().visible;
    } else if (values.hmi().visible) {
        // Labels that show up again start at their default places.
        resetLabelPositions();
        data_->hmi().visible = true;
    }
    refresh();
}

QPointF GraphicTransition::labelPosition(const QPointF &from, const QPointF &to, const QString &text,
                                         const QFont &font)
{
    const QPointF middle = (from + to) / 2;
    const QFontMetricsF metrics(font);
    double width = 0.0;
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        width = std::max(width, metrics.horizontalAdvance(line));
    // The x offset is clamped at zero. From (100, 50) to (300, 50), with a widest line of 80 and a
    // font height of 20, the result is (160, 40). With a width of 260 the offset would be -30, so
    // x stays at 100. A segment running to the left also gives from's x.
    const double x = from.x() + std::max(0.0, (middle.x() - from.x()) - width / 2);
    return QPointF(x, middle.y() - metrics.height() / 2);
}

QPointF GraphicTransition::defaultGuardPosition() const
{
    // The guard label belongs to the second half of the line, from control point to end, and the
    // action label to the first half, from start to control point.
    return labelPosition(line_->controlPoint(), line_->endPoint(), guardLabel_->text(), guardLabel_->font());
}

QPointF GraphicTransition::defaultActionPosition() const
{
    return labelPosition(line_->startPoint(), line_->controlPoint(), actionLabel_->text(), actionLabel_->font());
}

void GraphicTransition::resetLabelPositions()
{
    actionLabel_->setPos(defaultActionPosition());
    guardLabel_->setPos(defaultGuardPosition());
}

QPointF GraphicTransition::followingLabelPosition(int kind, const QPointF &start, const QPointF &control,
                                                  const QPointF &end) const
{
    if (kind == TransitionItem_ActionLabel)
        return actionLabel_->pos() + defaultActionPosition()
               - labelPosition(start, control, actionLabel_->text(), actionLabel_->font());
    if (kind == TransitionItem_GuardLabel)
        return guardLabel_->pos() + defaultGuardPosition()
               - labelPosition(control, end, guardLabel_->text(), guardLabel_->font());
    return QPointF();
}

void GraphicTransition::setError(bool error)
{
    line_->setError(error);
    startHandle_->setError(error);
    middleHandle_->setError(error);
    endHandle_->setError(error);
    actionLabel_->setError(error);
    guardLabel_->setError(error);
}

void GraphicTransition::setCurrent(bool current)
{
    line_->setCurrent(current);
    startHandle_->setCurrent(current);
    middleHandle_->setCurrent(current);
    endHandle_->setCurrent(current);
    actionLabel_->setCurrent(current);
    guardLabel_->setCurrent(current);
}

void GraphicTransition::setLabelsCurrent(bool current)
{
    actionLabel_->setCurrent(current);
    guardLabel_->setCurrent(current);
}

void GraphicTransition::setHandlesVisible(bool visible)
{
    startHandle_->setVisible(visible);
    middleHandle_->setVisible(visible);
    endHandle_->setVisible(visible);
    line_->update();
}

bool GraphicTransition::handlesVisible() const
{
    // The middle handle can answer for all three, because setHandlesVisible switches them
    // together.
    return middleHandle_->isVisible();
}

bool GraphicTransition::isSelected() const
{
    // The line alone decides; a selected label does not make the transition count as selected.
    return line_->isSelected();
}

void GraphicTransition::disableSelection()
{
    setSelectable(false);
}

void GraphicTransition::enableSelection()
{
    setSelectable(true);
}

void GraphicTransition::setSelectable(bool selectable)
{
    // The handles keep their flags.
    selectable_ = selectable;
    // Qt deselects an item that loses this flag, so locking also clears any selection of the line
    // and labels.
    for (QGraphicsItem *item : std::initializer_list<QGraphicsItem *>{line_, actionLabel_, guardLabel_})
        item->setFlag(QGraphicsItem::ItemIsSelectable, selectable);
}
