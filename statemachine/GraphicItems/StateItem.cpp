/*
 * Holds what the state items share: copied texts, colour roles, text layout, outline attachment
 * and reports to the GraphicState. copyTexts() takes the texts from the record, updateActionText()
 * composes the action text from them, and drawTextBlock() draws the result. The virtual position
 * methods have neutral defaults here, and beginTransitionAtPress() goes through adjustPosition(),
 * so a subclass decides where a new transition starts.
 */
#include "GraphicItems/StateItem.h"

#include "Common/Assert.h"
#include "Common/DataStructures/StateData.h"
#include "Common/EditorPreferences.h"
#include "Common/Xml/XmlSupport.h"
#include "GraphicItems/ModelFont.h"
#include "GraphicObjects/GraphicState.h"

#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

StateItem::StateItem(GraphicState *graphicState, QGraphicsItem *parent) : FsmItem(parent), graphicState_(graphicState)
{
}

// The geometry change is announced before the report, because the graphic state may change this
// item's size while handling it.
void StateItem::sendItemEvent(int event)
{
    prepareGeometryChange();
    graphicState_->onItemEvent(event, QVariant());
}

// By default an end stays at the given point, is accepted anywhere and causes no highlight.
QPointF StateItem::adjustPosition(QPointF scenePoint)
{
    return scenePoint;
}

bool StateItem::isPositionValid(QPointF, int) const
{
    return true;
}

bool StateItem::isDropTarget(QPointF, int) const
{
    return false;
}

void StateItem::updateActionText()
{
    actionText_ = composeActionText(false);
}

void StateItem::beginTransitionAtPress(const QGraphicsSceneMouseEvent *event)
{
    graphicState_->beginTransition(adjustPosition(event->buttonDownScenePos(Qt::LeftButton)));
}

// Joins the actions without a trailing line break. With entry "a\nb", no exit and while "c",
// firstLinesOnly gives "En: a..." and "Wh: c"; otherwise the entry keeps both lines.
QString StateItem::composeActionText(bool firstLinesOnly) const
{
    const struct
    {
        const char *format;
        const QString &action;
    } parts[] = {{"En: %1", entryAction_}, {"Ex: %1", exitAction_}, {"Wh: %1", whileAction_}};

    QString text;
    for (const auto &part : parts) {
        QString action = part.action;
        bool more = false;
        if (firstLinesOnly) {
            // Blank lines are skipped, so the first line with content is shown. value(0) yields an
            // empty string when there is none, and the action is then left out.
            const QStringList lines = part.action.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            action = lines.value(0);
            more = lines.size() > 1;
        }
        if (action.isEmpty())
            continue;
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QCoreApplication::translate("QObject", part.format).arg(action);
        if (more)
            text += QLatin1String("...");
    }
    return text;
}

// With base 4, selected gives 5 and current gives 6. With an error, current still gives 6,
// selected 5 and neither 7.
int StateItem::colorRole(int base) const
{
    // With an error, current wins over selected; without, selected wins.
    const bool selected = isSelected();
    if (error_) {
        if (current_)
            return base + 2;
        return selected ? base + 1 : base + 3;
    }
    if (selected)
        return base + 1;
    return current_ ? base + 2 : base;
}

void StateItem::setRoleColors(QPainter *painter, int role, double penWidth) const
{
    const ItemColors colors = EditorPreferences::instance()->itemColors(role);
    QPen pen(QBrush(colors.pen), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(QBrush(colors.brush));
}

// The action area takes h / 2 as the bottom edge, so the rectangle must be centred vertically,
// with y0 = -h / 2. For h = 60 and a font height of 15, the name covers -27 to -12, the separator
// lies at -9 and the actions run from -5 to 27, 3 above the edge.
void StateItem::drawTextBlock(QPainter *painter, double x0, double y0, double w, double h) const
{
    painter->setFont(font_);
    const double fh = painter->fontMetrics().height();
    // In a low state the name shrinks to the space inside the 3 unit margins.
    const double nameHeight = std::min(fh, h - 6);
    painter->drawText(QRectF(x0 + 5, y0 + 3, w - 10, nameHeight), Qt::AlignCenter, name_);

    const double b = y0 + 3 + nameHeight;
    if (h / 2 > b + 3)
        painter->drawLine(int(x0 + 5), int(b + 3), int(x0 + 5 + w - 10), int(b + 3));
    const int k = int(b + 5);
    painter->drawText(QRectF(x0 + 5, k + 2, w - 10, std::max(h / 2 - (k + 5), 0.0)),
                      Qt::AlignLeft | Qt::AlignTop, actionText_);
}

// Leaves actionText_ as it was: updateActionText() has to run afterwards for changed actions to
// show.
void StateItem::copyTexts(const StateData *data)
{
    font_ = modelFont(data->hmi().fontFamily, data->hmi().fontSize);
    name_ = XmlSupport::fromModelText(data->name());
    entryAction_ = XmlSupport::fromModelText(data->entryAction());
    exitAction_ = XmlSupport::fromModelText(data->exitAction());
    whileAction_ = XmlSupport::fromModelText(data->whileAction());
}

// Corners are tested first, then the nearest side. With origin (0, 0), w = 100, h = 60 and r = 10,
// k is about 2.93: s = (4, 3) attaches at (2.93, 2.93), and s = (50, 5) at (50, 0).
QPointF StateItem::attachToOutline(const QPointF &s, const QPointF &origin, double w, double h, double r)
{
    const double x0 = origin.x();
    const double y0 = origin.y();
    const double k = r - r * 0.7071067811865476; // inset of a rounded corner's middle

    const double dl = std::abs(s.x() - x0);
    const double dr = std::abs(w - dl);
    const double dt = std::abs(s.y() - y0);
    const double db = std::abs(h - dt);

    if (dl < r) {
        if (dt < r)
            return QPointF(x0 + k, y0 + k);
        if (db < r)
            return QPointF(x0 + k, y0 + h - k);
    }
    if (dr < r) {
        if (dt < r)
            return QPointF(x0 + w - k, y0 + k);
        if (db < r)
            return QPointF(x0 + w - k, y0 + h - k);
    }
    const double nearest = std::min(std::min(dl, dr), std::min(dt, db));
    // Exact comparison works because nearest is a copy of one of the four values. On a tie the
    // order is left, right, top, bottom.
    if (nearest == dl)
        return QPointF(x0, s.y());
    if (nearest == dr)
        return QPointF(x0 + w, s.y());
    if (nearest == dt)
        return QPointF(s.x(), y0);
    return QPointF(s.x(), y0 + h);
}

// The image is loaded anew on each call, and a path that does not load trips the assertion.
void StateItem::drawIcon(QPainter *painter, const QRectF &rect, const char *path)
{
    const QImage stateIcon(QLatin1String{path});
    ORV_ASSERT(!stateIcon.isNull());
    painter->drawImage(rect, stateIcon);
}
