/*
 * Links resize handles to what they resize. A dragged point passes through limitSize, and the
 * position that results goes to applySize, which turns it into a "size" property command on the
 * undo stack. currentSize leads the other way and tells a handle where to sit. Once the frame or
 * element is gone, a marker size is reported and nothing is applied.
 */
#include "canvas/HandleDelegates.h"

#include "canvas/ElementItem.h"
#include "canvas/FrameScene.h"
#include "canvas/SizeLimits.h"
#include "commands/PropertyCommand.h"

#include "Elements/Element.h"
#include "GUI/Frame.h"

#include <QFrame>
#include <QUndoStack>

namespace {

const QPointF GoneSize(-1, -1);

void pushSize(QUndoStack *stack, GUI *gui, TypedObject *object, const QPointF &size)
{
    if (!stack)
        return;
    // create() may yield no command; the stack then stays as it was.
    if (QUndoCommand *command =
            PropertyCommand::create(gui, object, "size", QVariant::fromValue(truncatedCoord(size))))
        stack->push(command);
}

} // namespace

Coord2D truncatedCoord(const QPointF &point)
{
    return Coord2D(static_cast<int>(point.x()), static_cast<int>(point.y()));
}

FrameHandleDelegate::FrameHandleDelegate(Frame *frame, QUndoStack *undoStack) : frame_(frame), undoStack_(undoStack)
{
}

QPointF FrameHandleDelegate::limitSize(const QPointF &size) const
{
    QPointF limited = SizeLimits::clamp(size);
    if (!frame_)
        return limited;
    // Elements are applied after the clamp, so they win over it: one at x 80 that is 50 wide keeps
    // the frame at least 130 wide.
    for (const Element *element : frame_->elements()) {
        limited.setX(qMax<qreal>(limited.x(), element->position().x() + element->size().width()));
        limited.setY(qMax<qreal>(limited.y(), element->position().y() + element->size().height()));
    }
    return limited;
}

void FrameHandleDelegate::applySize(const QPointF &size)
{
    if (frame_)
        pushSize(undoStack_, frame_->gui(), frame_, size);
}

QPointF FrameHandleDelegate::currentSize() const
{
    if (!frame_)
        return GoneSize;
    return QPointF(frame_->qFrame()->width(), frame_->qFrame()->height());
}

QPointF ElementItemHandleDelegate::limitSize(const QPointF &size) const
{
    const QRectF sceneRect = item_->scene() ? item_->scene()->sceneRect() : QRectF();
    // Clamping comes last, so an item at the very edge still gets the minimum. At x 150 in a scene
    // 200 wide, a proposed width of 80 is cut to 50.
    return SizeLimits::clamp(QPointF(qMin(size.x(), sceneRect.width() - item_->x()),
                                     qMin(size.y(), sceneRect.height() - item_->y())));
}

void ElementItemHandleDelegate::applySize(const QPointF &size)
{
    Element *element = item_->element();
    FrameScene *scene = item_->frameScene();
    if (element && scene)
        pushSize(scene->undoStack(), element->gui(), element, size);
}

QPointF ElementItemHandleDelegate::currentSize() const
{
    const Element *element = item_->element();
    if (!element)
        return GoneSize;
    return QPointF(element->size().width(), element->size().height());
}
