#ifndef DESIGNER_CANVAS_HANDLEDELEGATES_H
#define DESIGNER_CANVAS_HANDLEDELEGATES_H

#include "canvas/ResizeHandleItem.h"

#include "Common/Coord2D.h"
#include "GUI/Frame.h"

#include <QPointer>

class ElementItem;
class QUndoStack;

// The frame's handle: the frame never gets smaller than what its elements
// cover.
class FrameHandleDelegate : public ResizeHandleDelegate
{
public:
    FrameHandleDelegate(Frame *frame, QUndoStack *undoStack);

    QPointF limitSize(const QPointF &size) const override;
    void applySize(const QPointF &size) override;
    QPointF currentSize() const override;

private:
    QPointer<Frame> frame_;
    QUndoStack *undoStack_;
};

// An element's handle: the element keeps at least 1 x 1 and stays inside
// the frame.
class ElementItemHandleDelegate : public ResizeHandleDelegate
{
public:
    explicit ElementItemHandleDelegate(ElementItem *item) : item_(item) {}

    QPointF limitSize(const QPointF &size) const override;
    void applySize(const QPointF &size) override;
    QPointF currentSize() const override;

private:
    ElementItem *item_;
};

// A size as the panel stores it: each coordinate truncated toward zero.
Coord2D truncatedCoord(const QPointF &point);

#endif
