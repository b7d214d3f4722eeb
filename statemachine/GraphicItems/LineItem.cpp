/*
 * Draws one transition as a quadratic curve and passes clicks and selection changes on to its
 * GraphicTransition. The setters announce a geometry change before they store a value, since
 * boundingRect() is computed from the points, the priority, the font and the preferences. path()
 * gives the curve to both paint() and shape(), and priorityLabelPos() places the label for both
 * boundingRect() and paintPriority(). Selecting the line shows the transition's handles, which
 * paint() then reads to draw the guide lines. The hover handlers set a cursor shape that the press
 * handler reads.
 */
#include "GraphicItems/LineItem.h"

#include "Common/EditorPreferences.h"
#include "GraphicItems/StateItem.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "GraphicItems/EditorCommon.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

// Below this a distance gives no direction.
const double MinDistance = 1e-9;

QString priorityText(const TransitionPriority &priority)
{
    return QString::number(priority.value());
}

bool stateSelected(const GraphicState *state)
{
    return state && state->isSelected();
}

} // namespace

// Selectable but without the movable flag: Qt's default drag must not shift the item, whose points
// are scene coordinates.
LineItem::LineItem(GraphicTransition *transition, QGraphicsItem *parent) : FsmItem(parent), transition_(transition)
{
    setFlags(QGraphicsItem::ItemIsSelectable);
    setZValue(ZValue::Line);
    setAcceptHoverEvents(true);
}

// prepareGeometryChange() must run before the assignment: the scene still needs the old bounds to
// clear the old area and update its index. The other setters follow the same order.
void LineItem::setStartPoint(const QPointF &point)
{
    prepareGeometryChange();
    startPoint_ = point;
}

void LineItem::setControlPoint(const QPointF &point)
{
    prepareGeometryChange();
    controlPoint_ = point;
}

void LineItem::setEndPoint(const QPointF &point)
{
    prepareGeometryChange();
    endPoint_ = point;
}

// The number of digits changes the label's width, and with it the bounds.
void LineItem::setPriority(const TransitionPriority &priority)
{
    prepareGeometryChange();
    priority_ = priority;
}

void LineItem::setFont(const QFont &font)
{
    prepareGeometryChange();
    font_ = font;
}

// The sizes of the arrow head, dot and handles come from the preferences, so the bounds can change
// although no field here does.
void LineItem::preferencesChanged()
{
    prepareGeometryChange();
}

bool LineItem::sourceStateSelected() const
{
    return stateSelected(transition_->getSourceState());
}

bool LineItem::targetStateSelected() const
{
    return stateSelected(transition_->getTargetState());
}

QPainterPath LineItem::path() const
{
    QPainterPath path(startPoint_);
    path.quadTo(controlPoint_, endPoint_);
    return path;
}

// Puts the label's centre a third of the way from start to control point, at most 30 along. With
// start (0, 0) and control point (60, 80), d is 100, r is 30 and the centre is (18, 24); with d =
// 45, r is 15. Half the text size is then taken off to get the corner.
QPointF LineItem::priorityLabelPos() const
{
    ORV_ASSERT(priority_.isValid());
    const double d = QLineF(startPoint_, controlPoint_).length();
    const double r = std::min(d / 3, 30.0);
    QPointF p = startPoint_;
    // Straight up or down needs no division. Coinciding points also come here with r = 0, so the
    // label stays centred on the start.
    if (startPoint_.x() == controlPoint_.x()) {
        p.ry() += controlPoint_.y() > startPoint_.y() ? r : -r;
    } else if (d > MinDistance) {
        p += (controlPoint_ - startPoint_) * (r / d);
    }
    const QFontMetrics metrics(font_);
    const int w = metrics.horizontalAdvance(priorityText(priority_));
    const int h = metrics.height();
    return QPointF(p.x() - w / 2, p.y() - h / 2);
}

// Unites the label, the arrow head, the start dot and the curve. Whatever paint() draws has to fit
// in here, or moving the line leaves traces behind. Without a priority the first rectangle is
// null, and united() then returns the other one.
QRectF LineItem::boundingRect() const
{
    const EditorPreferences *preferences = EditorPreferences::instance();
    QRectF rect;
    if (priority_.isValid()) {
        const QFontMetrics metrics(font_);
        rect = QRectF(priorityLabelPos(),
                      QSizeF(metrics.horizontalAdvance(priorityText(priority_)), metrics.height()));
    }
    // The head can turn in any direction, so a square around the end is reserved instead of a box
    // along the line.
    const double a = std::max(preferences->arrowHeadWidth_, preferences->arrowHeadLength_);
    rect = rect.united(QRectF(endPoint_.x() - a, endPoint_.y() - a, 2 * a, 2 * a));
    // Reserved for every transition, though the dot is drawn for initial ones alone.
    const int r = int(preferences->initialStateRadius());
    rect = rect.united(QRectF(startPoint_.x() - r, startPoint_.y() - r, 2 * r, 2 * r));

    // A quadratic curve stays inside the triangle of its three points, so their extremes bound it.
    // The margin of half a handle also keeps a level or upright line from having an empty
    // rectangle.
    const double d = preferences->handleSize_ / 2;
    const double minX = std::min({startPoint_.x(), controlPoint_.x(), endPoint_.x()});
    const double minY = std::min({startPoint_.y(), controlPoint_.y(), endPoint_.y()});
    const double maxX = std::max({startPoint_.x(), controlPoint_.x(), endPoint_.x()});
    const double maxY = std::max({startPoint_.y(), controlPoint_.y(), endPoint_.y()});
    return rect.united(QRectF(minX - d, minY - d, maxX - minX + 2 * d, maxY - minY + 2 * d));
}

// Restricts picking to a band along the curve. The default shape is the whole bounding rectangle,
// which would take clicks meant for items in the bow of the curve. A pick width of 10 gives a band
// 15 wide, 7.5 to each side.
QPainterPath LineItem::shape() const
{
    QPainterPathStroker stroker;
    stroker.setWidth(1.5 * EditorPreferences::instance()->transitionPickWidth_);
    return stroker.createStroke(path());
}

// Paints from back to front: curve, guide lines, dot, arrow head, priority. For the colours an
// error wins over selected, and selected over current.
void LineItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const EditorPreferences *preferences = EditorPreferences::instance();
    painter->setRenderHint(QPainter::Antialiasing);
    int role = 20;
    if (error_)
        role = 23;
    else if (isSelected())
        role = 21;
    else if (current_)
        role = 22;
    const ItemColors colors = preferences->itemColors(role);
    const int penWidth = preferences->transitionLineWidth_;

    // Dashes mark an incomplete transition. The cosmetic pen keeps its width in pixels at every
    // zoom.
    QPen linePen(colors.pen, penWidth, transition_->isIncomplete() ? Qt::DashLine : Qt::SolidLine);
    linePen.setCosmetic(true);
    painter->setPen(linePen);
    // Without this the painter would fill the area between the curve and its chord.
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path());

    if (transition_->handlesVisible()) {
        painter->save();
        QPen guidePen(preferences->itemColors(24).pen, penWidth, Qt::DashLine);
        guidePen.setCosmetic(true);
        painter->setPen(guidePen);
        painter->drawLine(startPoint_, controlPoint_);
        painter->drawLine(controlPoint_, endPoint_);
        painter->restore();
    }

    // A second pen, so that the dot and arrow head keep a solid outline when the curve is dashed.
    QPen solidPen(colors.pen, penWidth);
    solidPen.setCosmetic(true);
    painter->setPen(solidPen);
    painter->setBrush(QBrush(colors.brush));
    if (transition_->isInitial()) {
        const int r = int(preferences->initialStateRadius());
        painter->drawEllipse(QRectF(startPoint_.x() - r, startPoint_.y() - r, 2 * r, 2 * r));
    }
    paintArrowHead(painter);
    if (!transition_->isInitial() && priority_.isValid())
        paintPriority(painter);
}

// Builds the head with its tip at (0, 0), so the tip lands exactly on the end point. For a control
// point (0, 0) and an end (10, 0), atan2 gives 0 and the angle is -90, which turns +y into +x.
void LineItem::paintArrowHead(QPainter *painter) const
{
    const EditorPreferences *preferences = EditorPreferences::instance();
    const int w = preferences->arrowHeadWidth_;
    const int h = preferences->arrowHeadLength_;
    const QPolygonF head({QPointF(-w / 2, -h), QPointF(w / 2, -h), QPointF(0, 0)});

    // The triangle points along +y before rotation; turn it to the
    // direction from the control point to the end.
    double angle = 0.0;
    if (controlPoint_.x() == endPoint_.x())
        angle = endPoint_.y() < controlPoint_.y() ? 180.0 : 0.0;
    else
        angle = std::atan2(endPoint_.y() - controlPoint_.y(), endPoint_.x() - controlPoint_.x()) * 180.0 / M_PI - 90.0;

    // Qt applies the last added operation first: the head is rotated about its tip, then moved to
    // the end.
    QTransform transform;
    transform.translate(endPoint_.x(), endPoint_.y());
    transform.rotate(angle);
    painter->drawPolygon(transform.map(head), Qt::OddEvenFill);
}

// Fills a white box behind the number so that the curve does not run through it; this works
// because paint() draws the curve earlier. Needs a valid priority, as priorityLabelPos() asserts.
void LineItem::paintPriority(QPainter *painter) const
{
    painter->save();
    painter->setFont(font_);
    const QString text = priorityText(priority_);
    const QPointF at = priorityLabelPos();
    const QRect rect(int(at.x()), int(at.y()), painter->fontMetrics().horizontalAdvance(text),
                     painter->fontMetrics().height());
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    painter->drawRect(rect);
    painter->setPen(EditorPreferences::instance()->itemColors(28).pen);
    painter->drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter, text);
    painter->restore();
}

// Shows the open hand when neither end is attached to a state or when at least two items are
// selected.
void LineItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    const bool free = !transition_->getSourceState() && !transition_->getTargetState();
    if (free || (scene() && scene()->selectedItems().size() >= 2))
        setCursor(Qt::OpenHandCursor);
    FsmItem::hoverMoveEvent(event);
}

void LineItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    // mousePressEvent reads the cursor shape, so an open hand must not remain after the mouse has
    // left.
    setCursor(Qt::ArrowCursor);
    FsmItem::hoverLeaveEvent(event);
}

void LineItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (cursor().shape() == Qt::OpenHandCursor)
            setCursor(Qt::ClosedHandCursor);
    } else {
        setCursor(Qt::ArrowCursor);
    }
    // A right press keeps the selection as it is.
    if (event->button() != Qt::RightButton)
        FsmItem::mousePressEvent(event);
}

// The context menu is requested on release, at screen coordinates, and the base class does not see
// the event.
void LineItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        transition_->onItemEvent(TransitionEvent_ContextMenu, event->screenPos());
        return;
    }
    FsmItem::mouseReleaseEvent(event);
}

// Qt sends this notification after the change, so isSelected() is already the new value. Handles
// and labels follow both directions; the event goes out on selecting alone.
QVariant LineItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == QGraphicsItem::ItemSelectedHasChanged) {
        const bool selected = isSelected();
        transition_->setHandlesVisible(selected);
        transition_->setLabelsCurrent(selected);
        if (selected)
            transition_->onItemEvent(TransitionEvent_LineSelected, QVariant());
    }
    return FsmItem::itemChange(change, value);
}
