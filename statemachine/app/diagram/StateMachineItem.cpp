#include "app/diagram/StateMachineItem.h"

#include "app/diagram/GraphicStateMachine.h"

#include "Common/EditorPreferences.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

int blockSize()
{
    return EditorPreferences::instance()->machineBlockSize_;
}

// The half-width of an arrow head of the drawn machine, and its length.
const int HeadHalfWidth = 5;
const int HeadLength = 7;

} // namespace

StateMachineItem::StateMachineItem(GraphicStateMachine *owner, QGraphicsItem *parent)
    : QGraphicsItem(parent),
      owner_(owner)
{
    // Qt reports position changes, which clamp the block and grow the scene,
    // only to items that send geometry changes.
    setFlags(ItemIsMovable | ItemSendsGeometryChanges | ItemSendsScenePositionChanges);
}

QRectF StateMachineItem::boundingRect() const
{
    const int size = blockSize();
    return QRectF(-(size / 2), -(size / 2), size, size);
}

void StateMachineItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const int size = blockSize();
    const int inner = size - 40;
    const int third = inner / 3;
    const int sixth = inner / 6;
    const int half = inner / 2;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(QBrush(Qt::black), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));

    // Two states joined by two transitions, each ending in an arrow head.
    painter->drawRoundedRect(QRectF(-half, -half, 2 * third, third), 8, 8);
    painter->drawRoundedRect(QRectF(-sixth, sixth, 2 * third, third), 8, 8);
    painter->drawLine(sixth, -third, third, -third);
    painter->drawLine(third, -third, third, sixth);
    painter->drawLine(-sixth, third, -third, third);
    painter->drawLine(-third, third, -third, -sixth);
    painter->setBrush(Qt::black);
    const QPoint up[] = {{-third, -sixth},
                         {-third - HeadHalfWidth, -sixth + HeadLength},
                         {-third + HeadHalfWidth, -sixth + HeadLength}};
    painter->drawPolygon(up, 3, Qt::OddEvenFill);
    const QPoint down[] = {{third, sixth},
                           {third - HeadHalfWidth, sixth - HeadLength},
                           {third + HeadHalfWidth, sixth - HeadLength}};
    painter->drawPolygon(down, 3, Qt::OddEvenFill);

    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(QBrush(Qt::black), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawRoundedRect(QRectF(-half - 20, -half - 20, size, size), 10, 10);
}

void StateMachineItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        owner_->showEditor();
}

QVariant StateMachineItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange) {
        // The block's top-left corner never goes above or left of the origin.
        const double margin = 0.5 * blockSize();
        const QPointF proposed = value.toPointF();
        return QPointF(std::max(proposed.x(), margin), std::max(proposed.y(), margin));
    }
    if (change == ItemPositionHasChanged && scene()) {
        // The scene only grows, always from the origin.
        const QRectF block = sceneBoundingRect();
        const QRectF current = scene()->sceneRect();
        scene()->setSceneRect(0, 0, std::max(current.width(), block.right()),
                              std::max(current.height(), block.bottom()));
    }
    return QGraphicsItem::itemChange(change, value);
}
