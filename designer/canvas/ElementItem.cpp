/*
 * Represents an element on the canvas and keeps both positions in step. A drag passes through
 * itemChange(), which first limits the proposed position and, once it is applied, pushes a
 * position command; the element's positionChanged signal then returns through the event loop to
 * updatePosition(), which moves the item only if it still differs. Position changes made elsewhere
 * arrive by that same signal.
 */
#include "canvas/ElementItem.h"

#include "canvas/FrameScene.h"
#include "canvas/HandleDelegates.h"
#include "commands/SetPropertyCommand.h"

#include "Elements/Element.h"

#include <QPainter>
#include <QUndoStack>

ElementItem::ElementItem(Element *element, QGraphicsItem *parent) : QGraphicsObject(parent), element_(element)
{
    // Without ItemSendsGeometryChanges itemChange() would hear of no move, and drags would neither
    // be limited nor reach the undo stack.
    setFlags(ItemIsMovable | ItemIsFocusable | ItemSendsGeometryChanges);
    setPos(element->position().x(), element->position().y());
    // Queued: the item follows a change after it, never inside the command
    // that its own drag pushed.
    connect(element, &Element::positionChanged, this, &ElementItem::updatePosition, Qt::QueuedConnection);
    connect(element, &Element::sizeChanged, this, &ElementItem::updateSize, Qt::QueuedConnection);
    handle_ = new ResizeHandleItem(new ElementItemHandleDelegate(this), this);
    handle_->hide();
}

QRectF ElementItem::rect() const
{
    if (!element_)
        return QRectF(0, 0, -1, -1);
    return QRectF(0, 0, element_->size().width(), element_->size().height());
}

FrameScene *ElementItem::frameScene() const
{
    return qobject_cast<FrameScene *>(scene());
}

void ElementItem::setElementSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    // An obscured element is raised while selected, so that it and its handle can be reached by
    // the mouse.
    setZValue(selected_ && isObscured() ? 1.0 : 0.0);
    handle_->setVisible(selected_);
    update();
}

QRectF ElementItem::boundingRect() const
{
    return rect().adjusted(-1, -1, 1, 1);
}

void ElementItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (selected_)
        painter->setPen(QPen(QBrush(Qt::blue), 1.0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    else
        painter->setPen(QPen(QBrush(Qt::gray, Qt::SolidPattern), 1.0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect());
}

QPainterPath ElementItem::opaqueArea() const
{
    // The whole rectangle counts as opaque although only its outline is painted: isObscured() then
    // tells when another element covers this one.
    QPainterPath path;
    path.addRect(rect());
    return path;
}

QVariant ElementItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange && scene()) {
        // The element stays wholly inside the frame while it is dragged.
        const QRectF area = scene()->sceneRect().adjusted(0, 0, -rect().width(), -rect().height());
        const QPointF proposed = value.toPointF();
        // In a frame 200 wide an element 50 wide stays within 0 to 150, so 170 becomes 150. One
        // 250 wide would give an upper limit of -50, which qMax() raises to 0.
        return QPointF(qBound(area.left(), proposed.x(), qMax(area.left(), area.right())),
                       qBound(area.top(), proposed.y(), qMax(area.top(), area.bottom())));
    }
    if (change == ItemPositionHasChanged)
        pushPosition(value.toPointF());
    return QGraphicsItem::itemChange(change, value);
}

void ElementItem::pushPosition(const QPointF &position)
{
    FrameScene *scene = frameScene();
    if (!element_ || !scene || !scene->undoStack())
        return;
    if (QUndoCommand *command = SetPropertyCommand::create(element_->gui(), element_, "position",
                                                           QVariant::fromValue(truncatedCoord(position))))
        scene->undoStack()->push(command);
}

void ElementItem::updatePosition()
{
    if (!element_)
        return;
    const QPointF position(element_->position().x(), element_->position().y());
    if (pos() != position)
        setPos(position);
}

void ElementItem::updateSize()
{
    prepareGeometryChange();
    handle_->updatePosition();
}
