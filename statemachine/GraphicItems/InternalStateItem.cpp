/*
 * Handles selecting, moving and resizing a state in the shown level, and drawing transitions from
 * its edge. A left press sets the four grabbed flags from the border bands, and the moves read
 * them: two adjoining sides resize, one side starts a transition, and none leaves the move to
 * StateItem. The release reports a resize and clears the flags. Position and selection changes
 * reach graphicState_ through itemChange(). Inside an AND super state a press sets no flags, so
 * neither border gesture can start.
 */
#include "GraphicItems/InternalStateItem.h"

#include "Common/DataStructures/StateData.h"
#include "Common/EditorPreferences.h"
#include "GraphicItems/BorderBand.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicItems/EditorCommon.h"

#include <QCursor>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainterPath>

InternalStateItem::InternalStateItem(StateData *data, GraphicState *graphicState, QGraphicsItem *parent)
    : StateItem(graphicState, parent)
{
    setAcceptHoverEvents(true);
    // Qt 5 reports position changes only with ItemSendsGeometryChanges.
    setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemSendsScenePositionChanges
             | QGraphicsItem::ItemSendsGeometryChanges);
    setZValue(ZValue::State);
    setStateData(data);
}

void InternalStateItem::setStateData(const StateData *data)
{
    // Must come before the size changes, while boundingRect() still gives the bounds that Qt has
    // indexed.
    prepareGeometryChange();
    width_ = data->hmi().width;
    height_ = data->hmi().height;
    radius_ = data->hmi().radius;
    copyTexts(data);
    updateActionText();
}

bool InternalStateItem::inAndSuperState() const
{
    return graphicState_->openSuperStateType() == StateData::SuperAnd;
}

bool InternalStateItem::isMovable() const
{
    // A drag from the border already means a resize or a transition, so it must not move the state
    // as well.
    return !inAndSuperState() && !isBorderGrabbed();
}

bool InternalStateItem::isBorderGrabbed() const
{
    return leftGrabbed_ || rightGrabbed_ || topGrabbed_ || bottomGrabbed_;
}

bool InternalStateItem::onLeftBorder(QPointF p) const
{
    // The origin is the state's centre: with width_ 100 and a band of 6, the left band runs from
    // -50 to -44. Only x is tested, so p must already lie on the state; near a corner two of these
    // four tests hold at once.
    return -width_ / 2 <= p.x() && p.x() <= -width_ / 2 + borderBandWidth();
}

bool InternalStateItem::onRightBorder(QPointF p) const
{
    return width_ / 2 - borderBandWidth() <= p.x() && p.x() <= width_ / 2;
}

bool InternalStateItem::onTopBorder(QPointF p) const
{
    return -height_ / 2 <= p.y() && p.y() <= -height_ / 2 + borderBandWidth();
}

bool InternalStateItem::onBottomBorder(QPointF p) const
{
    return height_ / 2 - borderBandWidth() <= p.y() && p.y() <= height_ / 2;
}

QRectF InternalStateItem::stateRect() const
{
    return QRectF(-width_ / 2, -height_ / 2, width_, height_);
}

QRectF InternalStateItem::boundingRect() const
{
    // Adds half a handle on each side, 4 units for a handle size of 8. shape() keeps to the
    // outline, so the extra room takes no presses.
    const double m = EditorPreferences::instance()->handleSize_;
    return QRectF(-(width_ + m) / 2, -(height_ + m) / 2, width_ + m, height_ + m);
}

QPainterPath InternalStateItem::shape() const
{
    QPainterPath path;
    path.addRoundedRect(stateRect(), radius_, radius_);
    return path;
}

QPointF InternalStateItem::adjustPosition(QPointF s)
{
    return attachToOutline(s, mapToScene(QPointF(-width_ / 2, -height_ / 2)), width_, height_, radius_);
}

bool InternalStateItem::isDropTarget(QPointF scenePoint, int kind) const
{
    return isPositionValid(scenePoint, kind);
}

void InternalStateItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    if (inAndSuperState())
        return;
    const QPointF p = event->pos();
    const bool left = onLeftBorder(p);
    const bool right = onRightBorder(p);
    const bool top = onTopBorder(p);
    const bool bottom = onBottomBorder(p);

    // Corners are tested before edges, because a point there lies in two bands and would also pass
    // the test for a single edge.
    if ((top && left) || (bottom && right)) {
        setCursor(Qt::SizeFDiagCursor);
    } else if ((top && right) || (bottom && left)) {
        setCursor(Qt::SizeBDiagCursor);
    } else if (top || bottom || left || right) {
        setCursor(Qt::CrossCursor);
    } else {
        const int type = graphicState_->stateData()->type();
        if (type == StateData::SuperOr || type == StateData::SuperAnd)
            setToolTip(QStringLiteral("Double click to open the super state"));
        setCursor(Qt::OpenHandCursor);
    }
}

void InternalStateItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    if (!inAndSuperState())
        setCursor(Qt::ArrowCursor);
}

void InternalStateItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The event stays accepted, as Qt delivers it, so this item still gets the release, which can
    // open the context menu.
    if (inAndSuperState())
        return;
    if (event->buttons() & Qt::LeftButton) {
        const QPointF p = event->pos();
        leftGrabbed_ = onLeftBorder(p);
        rightGrabbed_ = onRightBorder(p);
        topGrabbed_ = onTopBorder(p);
        bottomGrabbed_ = onBottomBorder(p);
        // Only a corner begins a resize at the press; a single side waits for a move to become a
        // transition.
        if (grabbedCorner() >= 0)
            graphicState_->beginResize();
        if (cursor().shape() == Qt::OpenHandCursor)
            setCursor(Qt::ClosedHandCursor);
        StateItem::mousePressEvent(event);
        return;
    }
    // Another button alone: keep the mouse for the release, no selection.
    if (cursor().shape() == Qt::OpenHandCursor)
        setCursor(Qt::ArrowCursor);
}

int InternalStateItem::grabbedCorner() const
{
    // On a state so small that opposite bands overlap, more than two flags may be set; the order
    // then prefers bottom over top and right over left.
    if (rightGrabbed_ && bottomGrabbed_)
        return ResizePoint_BottomRight;
    if (leftGrabbed_ && bottomGrabbed_)
        return ResizePoint_BottomLeft;
    if (rightGrabbed_ && topGrabbed_)
        return ResizePoint_TopRight;
    if (leftGrabbed_ && topGrabbed_)
        return ResizePoint_TopLeft;
    return -1;
}

void InternalStateItem::clearGrabbed()
{
    leftGrabbed_ = rightGrabbed_ = topGrabbed_ = bottomGrabbed_ = false;
}

void InternalStateItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (inAndSuperState() || !(event->buttons() & Qt::LeftButton)) {
        StateItem::mouseMoveEvent(event);
        return;
    }
    const QPointF p = event->pos();
    const QPointF s = event->scenePos();
    const int corner = grabbedCorner();
    if (corner >= 0) {
        const bool right = corner == ResizePoint_BottomRight || corner == ResizePoint_TopRight;
        const bool bottom = corner == ResizePoint_BottomRight || corner == ResizePoint_BottomLeft;
        // How far the pointer lies outside the grabbed corner, positive when the state grows: with
        // width_ 100 and a left corner, p.x() = -60 gives dx = 10.
        const double dx = right ? p.x() - width_ / 2 : -p.x() - width_ / 2;
        const double dy = bottom ? p.y() - height_ / 2 : -p.y() - height_ / 2;
        const double halfHandle = EditorPreferences::instance()->handleSize_ / 2;
        // Half a handle is what boundingRect() adds around the state, so a corner following the
        // pointer stays far enough from the scene's zero lines for the handle to fit.
        if (s.x() < halfHandle || s.y() < halfHandle) {
            StateItem::mouseMoveEvent(event);
            return;
        }
        double nw = width_ + dx;
        double nh = height_ + dy;
        EditorPreferences::instance()->clampStateSize(nw, nh);
        // Taken again after the clamping, so that the state hears only of growth that happened:
        // from width_ 100, a wish for 140 clamped to 120 gives ddx = 20.
        const double ddx = nw - width_;
        const double ddy = nh - height_;
        prepareGeometryChange();
        width_ += ddx;
        height_ += ddy;
        graphicState_->resize(corner, ddx, ddy);
        return;
    }
    if (leftGrabbed_ || rightGrabbed_ || topGrabbed_ || bottomGrabbed_) {
        // The flags are cleared once the transition has begun, so that the next move does not
        // begin another.
        beginTransitionAtPress(event);
        clearGrabbed();
        setSelected(false);
        return;
    }
    StateItem::mouseMoveEvent(event);
}

void InternalStateItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Stands before the AND check, so the regions of an AND super state have a context menu too.
    if (event->button() == Qt::RightButton) {
        graphicState_->onItemEvent(ItemEvent_ContextMenu, event->screenPos());
        return;
    }
    if (inAndSuperState()) {
        StateItem::mouseReleaseEvent(event);
        return;
    }
    const int corner = grabbedCorner();
    // The corner must be read and reported before clearGrabbed() wipes the flags it comes from.
    if (corner >= 0)
        graphicState_->onItemEvent(ItemEvent_Resized, corner);
    clearGrabbed();
    StateItem::mouseReleaseEvent(event);
}

QVariant InternalStateItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // This change arrives after Qt has applied the move, so pos() is already the new position. It
    // comes for moves made by code as well as by the mouse.
    if (change == QGraphicsItem::ItemPositionHasChanged) {
        graphicState_->fitSceneRect();
        graphicState_->storePosition(pos());
    } else if (change == QGraphicsItem::ItemSelectedHasChanged && isSelected()) {
        graphicState_->onItemEvent(ItemEvent_DragStarted, QVariant());
    }
    return StateItem::itemChange(change, value);
}
