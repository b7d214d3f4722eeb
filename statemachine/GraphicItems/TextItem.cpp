/*
 * Draws one transition label and reports what happens to it to the GraphicTransition. Text and
 * font determine boundingRect(), so their setters announce the change first; paint() uses the same
 * rectangle for the highlight frame. itemChange() passes on moves and selection changes, while the
 * mouse handlers keep the cursor up to date and turn a right release into a context menu request.
 */
#include "GraphicItems/TextItem.h"

#include "Common/EditorPreferences.h"
#include "GraphicObjects/GraphicTransition.h"
#include "GraphicItems/EditorCommon.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The non-empty lines of a label.
QStringList labelLines(const QString &text)
{
    // An empty text gives no lines, which leaves boundingRect() at 4 by 4.
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TextItem::TextItem(int kind, GraphicTransition *transition, const QColor &color, QGraphicsItem *parent)
    : FsmItem(parent), kind_(kind), transition_(transition), color_(color)
{
    // Qt 5 reports position changes only with ItemSendsGeometryChanges.
    setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemSendsScenePositionChanges |
             QGraphicsItem::ItemSendsGeometryChanges);
    setZValue(ZValue::Label);
    setAcceptHoverEvents(true);
}

// The old bounds must be announced while text_ still holds the old text, or the scene would not
// clear a longer label fully.
void TextItem::setText(const QString &text)
{
    prepareGeometryChange();
    text_ = text;
}

void TextItem::setFont(const QFont &font)
{
    prepareGeometryChange();
    font_ = font;
}

QRectF TextItem::boundingRect() const
{
    const QFontMetrics metrics(font_);
    const QStringList lines = labelLines(text_);
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return QRectF(0, 0, width + 4, metrics.height() * lines.size() + 4);
}

void TextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setFont(font_);
    painter->setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = painter->fontMetrics();
    const int lines = labelLines(text_).size();
    painter->setPen(color_);
    painter->drawText(QRect(2, 2, metrics.horizontalAdvance(text_), lines * metrics.height()), Qt::AlignLeft,
                      text_);
    // A label in its normal state is plain text without a frame.
    if (!isSelected() && !current_ && !error_)
        return;
    // The frame goes over the text; its brush is translucent.
    const int role = error_ ? 33 : isSelected() ? 32 : 31;
    const ItemColors colors = EditorPreferences::instance()->itemColors(role);
    painter->setPen(colors.pen);
    painter->setBrush(QBrush(colors.brush));
    painter->drawRect(boundingRect());
}

void TextItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(Qt::OpenHandCursor);
    FsmItem::hoverMoveEvent(event);
}

void TextItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(Qt::ArrowCursor);
    FsmItem::hoverLeaveEvent(event);
}

void TextItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The open hand set while hovering closes for a left press; any other button brings back the
    // arrow.
    if (cursor().shape() == Qt::OpenHandCursor)
        setCursor(event->button() == Qt::LeftButton ? Qt::ClosedHandCursor : Qt::ArrowCursor);
    // A right press keeps the selection as it is.
    if (event->button() != Qt::RightButton)
        FsmItem::mousePressEvent(event);
}

// A right release asks the transition for the context menu at the screen position and does not
// reach the base class.
void TextItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        transition_->onItemEvent(TransitionEvent_ContextMenu, event->screenPos());
        return;
    }
    FsmItem::mouseReleaseEvent(event);
}

// Both notifications arrive after the change, so position and selection are already the new ones.
QVariant TextItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == QGraphicsItem::ItemPositionHasChanged) {
        // A setPos() from code reports here as well as a drag, so the transition's handler must
        // cope with moves it caused itself. kind_ tells it which label moved.
        transition_->onItemEvent(TransitionEvent_ItemMoved, kind_);
    } else if (change == QGraphicsItem::ItemSelectedHasChanged) {
        // The transition follows selecting and deselecting, but the event is sent on selecting
        // alone.
        transition_->setCurrent(isSelected());
        if (isSelected())
            transition_->onItemEvent(TransitionEvent_LabelSelected, QVariant());
    }
    return FsmItem::itemChange(change, value);
}
