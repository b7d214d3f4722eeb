/*
 * Turns the drag of a square handle into changes of a transition's line. Qt proposes each new
 * position to itemChange(), which limits it, writes it to the line and returns it for the handle
 * to take; once the handle has moved, the transition is told. The press stores the starting
 * position, and a left release elsewhere is reported as a finished drag by the subclass for that
 * point.
 */
#include "GraphicItems/ControlPointItem.h"

#include "Common/EditorPreferences.h"
#include "GraphicItems/LineItem.h"
#include "GraphicObjects/GraphicTransition.h"
#include "GraphicItems/EditorCommon.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <algorithm>

ControlPointItem::ControlPointItem(int kind, GraphicTransition *transition, LineItem *line, QGraphicsItem *parent)
    : FsmItem(parent), kind_(kind), transition_(transition), line_(line)
{
    // The flags that make the handle movable and report its position are left to each subclass;
    // without ItemSendsGeometryChanges, itemChange() would not be asked and the line would stay
    // behind.
    setZValue(ZValue::Handle);
    setAcceptHoverEvents(true);
}

int ControlPointItem::transitionId() const
{
    return transition_->getId();
}

QPointF ControlPointItem::boundedPosition(const QPointF &position) const
{
    // The empty rectangle limits the point itself, not the handle's square around it.
    return transition_->boundPoint(QRectF(position, QSizeF(0, 0)), this);
}

QRectF ControlPointItem::boundingRect() const
{
    const int size = EditorPreferences::instance()->handleSize_;
    // Whole-number halving: a size of 7 gives a square from -3 to 4.
    const int half = size / 2;
    return QRectF(-half, -half, size, size);
}

void ControlPointItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // An error outranks being current.
    const int role = error_ ? 27 : current_ ? 26 : 25;
    const ItemColors colors = EditorPreferences::instance()->itemColors(role);
    QPen pen(colors.pen, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(QBrush(colors.brush));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->drawRect(boundingRect());
}

void ControlPointItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(Qt::OpenHandCursor);
    FsmItem::hoverMoveEvent(event);
}

void ControlPointItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(Qt::ArrowCursor);
    FsmItem::hoverLeaveEvent(event);
}

void ControlPointItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const bool openHand = cursor().shape() == Qt::OpenHandCursor;
    if (event->button() == Qt::LeftButton) {
        if (openHand)
            setCursor(Qt::ClosedHandCursor);
        pressPos_ = pos();
    } else if (openHand) {
        setCursor(Qt::ArrowCursor);
    }
    // The scene drags the movable handle.
    FsmItem::mousePressEvent(event);
}

QVariant ControlPointItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == QGraphicsItem::ItemPositionChange) {
        QPointF p = boundedPosition(value.toPointF());
        // The whole handle stays in the positive quadrant of the scene.
        const int half = EditorPreferences::instance()->handleSize_ / 2;
        // Applied last, so it overrules the level's limit: with a handle size of 8, (1, 30)
        // becomes (4, 30).
        p = QPointF(std::max(p.x(), double(half)), std::max(p.y(), double(half)));
        switch (kind_) {
        case TransitionItem_StartPoint:
            line_->setStartPoint(p);
            break;
        case TransitionItem_ControlPoint:
            line_->setControlPoint(p);
            break;
        default:
            line_->setEndPoint(p);
            break;
        }
        // Around the line as it is now, so that a moved end is never left
        // outside the scene.
        transition_->fitSceneRect();
        // Returning p makes the handle take the limited position; passing on the proposed value
        // would part it from the line's point.
        return p;
    }
    // Sent only after the move, when pos() already gives the new place.
    if (change == QGraphicsItem::ItemPositionHasChanged)
        transition_->onItemEvent(TransitionEvent_ItemMoved, kind_);
    return FsmItem::itemChange(change, value);
}

bool ControlPointItem::releaseMoved(const QGraphicsSceneMouseEvent *event) const
{
    // A drag that returns to where it began counts as no move.
    return event->button() == Qt::LeftButton && pos() != pressPos_;
}

MiddlePointItem::MiddlePointItem(GraphicTransition *transition, LineItem *line, QGraphicsItem *parent)
    : ControlPointItem(TransitionItem_ControlPoint, transition, line, parent)
{
    // Qt 5 reports position changes only with ItemSendsGeometryChanges.
    setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemSendsScenePositionChanges |
             QGraphicsItem::ItemSendsGeometryChanges);
}

void MiddlePointItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (releaseMoved(event))
        transition_->onItemEvent(TransitionEvent_MiddleReleased, QVariantList{pressPos_, pos()});
    ControlPointItem::mouseReleaseEvent(event);
}
