/*
 * Draws one port in a frame where the arrow points along positive x, and turns that frame by the
 * port's rotation, so 90 degrees makes the arrow point down. The bounding rectangle and the
 * painting work out their extents separately from the same preferences and texts, so a change to
 * the label layout in one must be matched in the other.
 */
#include "app/diagram/DataItem.h"

#include "Common/EditorPreferences.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>

namespace {

// Space between the arrow, the index and the name.
const double LabelGap = 3.0;

} // namespace

DataItem::DataItem(int index, const QString &name, GraphicStateMachine *owner, int direction, double rotation,
                   QGraphicsItem *parent)
    : QGraphicsItem(parent),
      owner_(owner),
      index_(index),
      name_(name),
      direction_(direction),
      rotation_(rotation)
{
}

QRectF DataItem::boundingRect() const
{
    const EditorPreferences *preferences = EditorPreferences::instance();
    const QFontMetricsF metrics(preferences->portFont_);
    // The farthest reach of the labels from the centre. With an arrow length of 10, an index 7
    // wide and a name 30 wide this is 30 + 7 + 6 + 5 = 48, and paint starts an input's name at -5
    // - 3 - 7 - 3 - 30 = -48.
    const double width = metrics.horizontalAdvance(name_) + metrics.horizontalAdvance(QString::number(index_)) +
                         2 * LabelGap + 0.5 * preferences->portArrowLength_;
    const double height = std::max(metrics.height(), double(preferences->portArrowWidth_));
    // Symmetric in x: it covers the labels of inputs and of outputs alike.
    const QRectF rect(-width, -0.5 * height, 2 * width, height);
    // paint turns the painter by the same angle; an unturned rectangle would not cover the labels
    // of an event port.
    return QTransform().rotate(rotation_).mapRect(rect);
}

void DataItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const EditorPreferences *preferences = EditorPreferences::instance();
    const double length = preferences->portArrowLength_;
    const double height = preferences->portArrowWidth_;

    QPen pen(Qt::black, 1);
    // A cosmetic pen stays one pixel wide however far the view is zoomed.
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::white);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->rotate(rotation_);

    // Open at the back: only the two slanted sides are outlined.
    QPainterPath arrow(QPointF(-0.5 * length, -0.5 * height));
    arrow.lineTo(0.5 * length, 0);
    arrow.lineTo(-0.5 * length, 0.5 * height);
    painter->drawPath(arrow);

    painter->setFont(preferences->portFont_);
    const QFontMetricsF metrics(preferences->portFont_);
    const QString indexText = QString::number(index_);
    const double fontHeight = metrics.height();
    const double indexWidth = metrics.horizontalAdvance(indexText);
    const double nameWidth = metrics.horizontalAdvance(name_);
    const double top = -0.5 * fontHeight;
    QRectF indexRect;
    QRectF nameRect;
    // Inputs have their labels behind the arrow's tail and outputs beyond its tip, so both run
    // away from the block, with the index nearest the arrow.
    if (direction_ == In) {
        indexRect = QRectF(-0.5 * length - LabelGap - indexWidth, top, indexWidth, fontHeight);
        nameRect = QRectF(indexRect.left() - LabelGap - nameWidth, top, nameWidth, fontHeight);
        painter->setPen(Qt::blue);
    } else {
        indexRect = QRectF(0.5 * length + LabelGap, top, indexWidth, fontHeight);
        nameRect = QRectF(indexRect.right() + LabelGap, top, nameWidth, fontHeight);
        painter->setPen(Qt::red);
    }
    painter->drawText(indexRect, Qt::AlignCenter, indexText);
    painter->setPen(Qt::black);
    painter->drawText(nameRect, Qt::AlignCenter, name_);
}
