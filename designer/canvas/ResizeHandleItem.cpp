#include "canvas/ResizeHandleItem.h"

#include <QBrush>
#include <QCursor>
#include <QPen>
#include <QPolygonF>

ResizeHandleItem::ResizeHandleItem(ResizeHandleDelegate *delegate, QGraphicsItem *parent)
    : QGraphicsPolygonItem(parent)
{
    setPolygon(QPolygonF({QPointF(2, 2), QPointF(-6, 2), QPointF(2, -6)}));
    setBrush(QBrush(Qt::blue, Qt::SolidPattern));
    setPen(QPen(QColor(Qt::blue)));
    setCursor(Qt::SizeFDiagCursor);
    setFlags(ItemIsMovable | ItemSendsGeometryChanges);
    setDelegate(delegate);
}

ResizeHandleItem::~ResizeHandleItem() = default;

void ResizeHandleItem::setDelegate(ResizeHandleDelegate *delegate)
{
    if (delegate != delegate_.get())
        delegate_.reset(delegate);
    updatePosition();
}

void ResizeHandleItem::updatePosition()
{
    if (delegate_)
        setPos(delegate_->currentSize());
}

QPainterPath ResizeHandleItem::shape() const
{
    // The whole square around the triangle can be grabbed.
    return QGraphicsItem::shape();
}

QVariant ResizeHandleItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (delegate_) {
        if (change == ItemPositionChange && scene())
            return delegate_->limitSize(value.toPointF());
        if (change == ItemPositionHasChanged)
            delegate_->applySize(value.toPointF());
    }
    return QGraphicsItem::itemChange(change, value);
}
