#ifndef DESIGNER_CANVAS_RESIZEHANDLEITEM_H
#define DESIGNER_CANVAS_RESIZEHANDLEITEM_H

#include <QGraphicsPolygonItem>
#include <QPointF>

#include <memory>

// What a resize handle limits, applies and follows. Sizes are points:
// x the width, y the height.
class ResizeHandleDelegate
{
public:
    virtual ~ResizeHandleDelegate() = default;

    // The nearest allowed size for a proposed one.
    virtual QPointF limitSize(const QPointF &size) const = 0;
    // Makes the size the owner's, by an undo command.
    virtual void applySize(const QPointF &size) = 0;
    // The owner's size; (-1, -1) when the owner is gone.
    virtual QPointF currentSize() const = 0;
};

// The small blue triangle at the bottom-right corner of a frame or an
// element. Its position is the owner's size; dragging it resizes the owner
// through its delegate, and only dragging does.
class ResizeHandleItem : public QGraphicsPolygonItem
{
public:
    // Takes the delegate.
    ResizeHandleItem(ResizeHandleDelegate *delegate, QGraphicsItem *parent = nullptr);
    ~ResizeHandleItem() override;

    ResizeHandleDelegate *delegate() const { return delegate_.get(); }
    // Takes the delegate and moves to its size.
    void setDelegate(ResizeHandleDelegate *delegate);
    // Moves to the delegate's current size, as it is.
    void updatePosition();

    QPainterPath shape() const override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    std::unique_ptr<ResizeHandleDelegate> delegate_;
    bool following_ = false;
};

#endif
