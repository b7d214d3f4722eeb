/*
 * Turns mouse gestures on the frame of an opened OR super state into resizes and new transitions,
 * and keeps content inside it. A left press on the grip sets resizeGrabbed_; the moves then go to
 * resizeStep(), and the release lets finishResize() fit the frame to its content and report the
 * change. Without the grip, a drag that began in the border band starts a transition. Some checks
 * compare item coordinates directly with scene rectangles, which holds only while the frame stands
 * at the scene origin.
 */
#include "GraphicItems/ExternalOrStateItem.h"

#include "Common/EditorPreferences.h"
#include "GraphicItems/BorderBand.h"
#include "GraphicItems/ConnectionPointItem.h"
#include "GraphicItems/EditorResources.h"
#include "GraphicItems/LineItem.h"
#include "GraphicItems/TextItem.h"
#include "GraphicObjects/GraphicOrSuperState.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicItems/EditorCommon.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>

ExternalOrStateItem::ExternalOrStateItem(SuperStateData *data, GraphicState *graphicState, QGraphicsItem *parent)
    : ExternalStateItem(data, graphicState, parent)
{
}

// The cast is unchecked, so this item may only be created for a GraphicOrSuperState.
const GraphicOrSuperState *ExternalOrStateItem::orState() const
{
    return static_cast<const GraphicOrSuperState *>(graphicState_);
}

QRectF ExternalOrStateItem::resizeHandleRect() const
{
    const double m = margin();
    // The square begins one radius inside the corner and is wider than that by the border band, so
    // it sticks out: with radius 20 and band 6 it runs from 20 inside to 6 outside.
    const double side = EditorPreferences::instance()->frameCornerRadius_ + borderBandWidth();
    return QRectF(m + width_ - radius_, m + height_ - radius_, side, side);
}

bool ExternalOrStateItem::isOnResizeGrip(const QPointF &p) const
{
    return (iconRect() | resizeHandleRect()).contains(p);
}

QRectF ExternalOrStateItem::bandInside() const
{
    const double b = borderBandWidth();
    return frameRect().adjusted(b, b, -b, -b);
}

QRectF ExternalOrStateItem::boundingRect() const
{
    const double m = margin();
    // The part of the handle that passes the right and bottom sides; Qt needs it in the bounds to
    // repaint the handle fully.
    const double reach = EditorPreferences::instance()->frameCornerRadius_ + borderBandWidth() - radius_;
    return QRectF(m, m, width_ + reach, height_ + reach);
}

QPainterPath ExternalOrStateItem::shape() const
{
    QPainterPath path;
    // Under this rule the inner rounded rectangle cuts a hole into the outer one; otherwise the
    // frame's whole inside would take presses.
    path.setFillRule(Qt::OddEvenFill);
    // The whole border band, where transitions start and attach.
    path.addRoundedRect(frameRect(), radius_, radius_);
    path.addRoundedRect(bandInside(), radius_, radius_);
    path.addRect(resizeHandleRect());
    path.addRect(iconRect());
    return path;
}

void ExternalOrStateItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // The handle is drawn first, so that the frame's outline lies over it.
    painter->save();
    setRoleColors(painter, 19, 1.0);
    painter->drawRect(resizeHandleRect());
    painter->restore();
    paintFrame(painter);
    drawIcon(painter, iconRect(), EditorImage::OrStateIcon);
}

bool ExternalOrStateItem::isOnBorder(const QPointF &scenePoint) const
{
    const QPointF p = mapFromScene(scenePoint);
    return frameRect().contains(p) && !bandInside().contains(p);
}

bool ExternalOrStateItem::isPositionValid(QPointF scenePoint, int) const
{
    return isOnBorder(scenePoint);
}

bool ExternalOrStateItem::isDropTarget(QPointF scenePoint, int) const
{
    return isOnBorder(scenePoint);
}

QPointF ExternalOrStateItem::adjustPosition(QPointF scenePoint)
{
    return attachToOutline(scenePoint, mapToScene(QPointF(margin(), margin())), width_, height_, radius_);
}

QPointF ExternalOrStateItem::keepInside(const QRectF &sceneRect) const
{
    if (resizeGrabbed_ || orState()->isResizing())
        return sceneRect.topLeft();
    // Three corners are enough: the fourth shares its x with the right side and its y with the
    // bottom.
    const QPointF tl = mapFromScene(sceneRect.topLeft());
    const QPointF tr = mapFromScene(sceneRect.topRight());
    const QPointF bl = mapFromScene(sceneRect.bottomLeft());
    const QRectF frame = frameRect();
    if (frame.contains(tl) && frame.contains(tr) && frame.contains(bl))
        return sceneRect.topLeft();
    // Per axis one side is corrected: the left before the right, the top
    // before the bottom.
    const double m = margin();
    // With m = 10 and width_ = 400 the right side is at 410; a rectangle from 390 to 430 gets dx =
    // -20 and moves to 370.
    double dx = 0.0;
    if (tl.x() < m)
        dx = m - tl.x();
    else if (tr.x() > m + width_)
        dx = m + width_ - tr.x();
    double dy = 0.0;
    if (tl.y() < m)
        dy = m - tl.y();
    else if (bl.y() > m + height_)
        dy = m + height_ - bl.y();
    return sceneRect.topLeft() + QPointF(dx, dy);
}

bool ExternalOrStateItem::isOwnTransitionHandle(QGraphicsItem *item) const
{
    if (const auto *start = dynamic_cast<const StartPointItem *>(item))
        return orState()->hasFrameOutgoingTransition(start->transitionId());
    if (const auto *end = dynamic_cast<const EndPointItem *>(item))
        return orState()->hasFrameIncomingTransition(end->transitionId());
    return false;
}

bool ExternalOrStateItem::isIgnoredByResize(QGraphicsItem *item) const
{
    if (const auto *label = dynamic_cast<const TextItem *>(item); label && !label->isVisible())
        return true;
    // The scene's list holds this frame too, and it lies across its own sides, so without this
    // test it would block resizing itself.
    return dynamic_cast<const ExternalOrStateItem *>(item) || dynamic_cast<const LineItem *>(item)
           || isOwnTransitionHandle(item);
}

bool ExternalOrStateItem::resizeWouldCrossItems(const QPointF &delta) const
{
    const double dx = delta.x();
    const double dy = delta.y();
    if (dx > 0 && dy > 0)
        return false; // growing both ways crosses nothing
    if (!scene())
        return false;
    const double m = margin();
    // Just inside a side that moves in, just outside one that does not.
    const double x = dx >= 0 ? m + width_ + 1 : m + width_ - 1;
    // Only the signs of dx and dy matter, not their size: for a right side at 410 the tested line
    // is 409 when it moves in and 411 otherwise.
    const double y = dy >= 0 ? m + height_ + 1 : m + height_ - 1;
    for (QGraphicsItem *item : scene()->items()) {
        if (isIgnoredByResize(item))
            continue;
        const QRectF r = item->sceneBoundingRect();
        if (r.isEmpty())
            continue;
        // Each test point borrows its other coordinate from the item itself, so an item counts
        // when it spans the line x or the line y, wherever along that line it lies.
        if (r.contains(QPointF(x, r.bottom())) || r.contains(QPointF(r.right(), y)))
            return true;
    }
    return false;
}

QPointF ExternalOrStateItem::contentExtent() const
{
    // Without content the extent stays at (0, 0), and finishResize() then finds nothing to grow
    // for.
    QPointF extent(0.0, 0.0);
    if (!scene())
        return extent;
    for (QGraphicsItem *item : scene()->items()) {
        if (const auto *label = dynamic_cast<const TextItem *>(item); label && !label->isVisible())
            continue;
        if (dynamic_cast<const ExternalOrStateItem *>(item) || dynamic_cast<const LineItem *>(item))
            continue;
        const QRectF r = item->sceneBoundingRect();
        // A control point counts by its centre, so half of it may overlap the side.
        const QPointF corner = dynamic_cast<const ControlPointItem *>(item) ? r.center() : r.bottomRight();
        extent.setX(std::max(extent.x(), corner.x()));
        extent.setY(std::max(extent.y(), corner.y()));
    }
    return extent;
}

void ExternalOrStateItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    // The grip overlaps the border band at the corner, so it is tested first, in the same order as
    // mouseMoveEvent() chooses the gesture.
    if (isOnResizeGrip(event->pos()))
        setCursor(Qt::SizeFDiagCursor);
    else if (isOnBorder(event->scenePos()))
        setCursor(Qt::CrossCursor);
    else
        setCursor(Qt::ArrowCursor);
}

void ExternalOrStateItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    setCursor(Qt::ArrowCursor);
}

void ExternalOrStateItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Locked during a simulation: no resize, no transition from the frame.
    if (!graphicState_->isSelectable()) {
        // Qt gives an ignored press to the items below, and this frame does not become the mouse
        // grabber, so no drag can follow here.
        event->ignore();
        return;
    }
    if (event->buttons() & Qt::LeftButton) {
        resizeGrabbed_ = isOnResizeGrip(event->pos());
        if (resizeGrabbed_)
            graphicState_->beginResize();
    }
    StateItem::mousePressEvent(event);
    // The frame takes the moves and the release that follow.
    event->accept();
}

void ExternalOrStateItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        StateItem::mouseMoveEvent(event);
        return;
    }
    if (resizeGrabbed_) {
        resizeStep(event->pos());
        return;
    }
    // The place of the press decides, since the pointer may have left the narrow band by the time
    // the move arrives.
    if (isOnBorder(event->buttonDownScenePos(Qt::LeftButton))) {
        // A transition drawn from the super state's frame.
        beginTransitionAtPress(event);
        return;
    }
    StateItem::mouseMoveEvent(event);
}

void ExternalOrStateItem::resizeStep(const QPointF &p)
{
    const EditorPreferences *preferences = EditorPreferences::instance();
    const double m = margin();
    // The distance from the frame's present corner to the pointer: with the right side at 410, a
    // pointer at 425 gives dx = 15.
    double dx = p.x() - (m + width_);
    double dy = p.y() - (m + height_);
    // Each axis stops on its own below its smallest size.
    if (width_ + dx < 8 * preferences->minStateWidth_)
        dx = 0;
    if (height_ + dy < 8 * preferences->minStateHeight_)
        dy = 0;
    // A crossing drops the step on both axes, even if only one side would meet an item.
    if (resizeWouldCrossItems(QPointF(dx, dy)))
        return;
    graphicState_->resize(ResizePoint_BottomRight, dx, dy);
}

void ExternalOrStateItem::finishResize()
{
    const double m = margin();
    // Steps pass over items that isIgnoredByResize() names, such as the frame's own transition
    // handles, so content may now stick out. The frame only grows here: with the right side at 410
    // and an extent of 430, ddx is 20.
    const QPointF extent = contentExtent();
    const double ddx = extent.x() > m + width_ ? extent.x() - (m + width_) : 0.0;
    const double ddy = extent.y() > m + height_ ? extent.y() - (m + height_) : 0.0;
    if (ddx != 0.0 || ddy != 0.0)
        graphicState_->resize(ResizePoint_BottomRight, ddx, ddy);
    // Reported after the last growth, so that the report covers the final size; it is sent even if
    // the grip never moved.
    graphicState_->onItemEvent(ItemEvent_Resized, int(ResizePoint_BottomRight));
}

void ExternalOrStateItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // The flag stays set during finishResize(), so keepInside() still leaves content where it is
    // while the frame takes its final size.
    if (resizeGrabbed_)
        finishResize();
    resizeGrabbed_ = false;
    StateItem::mouseReleaseEvent(event);
}
