#include "canvas/ResizeHandleItem.h"

#include <QBrush>
#include <QCursor>
#include <QPainterPath>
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
    if (!delegate_)
        return;
    // Following the owner is no resize: neither limited nor applied, so
    // that it never pushes a command inside the one being done.
    following_ = true;
    setPos(delegate_->currentSize());
    following_ = false;
}

QPainterPath ResizeHandleItem::shape() const
{
    // The whole square around the triangle can be grabbed. (The polygon
    // item's bounding rectangle asks shape() for its outline, so the square
    // is built from the polygon here.)
    const qreal margin = pen().widthF() / 2 + 0.5;
    QPainterPath path;
    path.addRect(polygon().boundingRect().adjusted(-margin, -margin, margin, margin));
    return path;
}

QVariant ResizeHandleItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (delegate_ && !following_) {
        if (change == ItemPositionChange && scene())
            return delegate_->limitSize(value.toPointF());
        if (change == ItemPositionHasChanged)
            delegate_->applySize(value.toPointF());
    }
    return QGraphicsItem::itemChange(change, value);
}
