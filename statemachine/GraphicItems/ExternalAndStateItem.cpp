/*
 * Lays out and draws the numbered columns of an opened AND super state. regionsWidth() gives the
 * width that n regions need, and regionCentres() divides it into equal columns, while paint()
 * works out the columns again from the frame's current width_. Both sides use the same minimum of
 * 2.5 state widths a column, so they must change together or the marks no longer match the
 * regions.
 */
#include "GraphicItems/ExternalAndStateItem.h"

#include "Common/Assert.h"
#include "Common/EditorPreferences.h"
#include "GraphicItems/EditorResources.h"
#include "GraphicObjects/GraphicAndSuperState.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

ExternalAndStateItem::ExternalAndStateItem(SuperStateData *data, GraphicState *graphicState, QGraphicsItem *parent)
    : ExternalStateItem(data, graphicState, parent)
{
}

double ExternalAndStateItem::regionsWidth(int n) const
{
    // The floor of 8 state widths covers up to three regions: with minStateWidth_ 100, n = 3 gives
    // max(800, 750) = 800 and n = 4 gives 1000.
    const double minWidth = EditorPreferences::instance()->minStateWidth_;
    return std::max(8 * minWidth, n * 2.5 * minWidth);
}

void ExternalAndStateItem::regionCentres(int n, std::map<int, QPointF> &centres, double &totalWidth) const
{
    totalWidth = regionsWidth(n);
    // totalWidth is already set here, so without regions the caller still gets the minimum width;
    // the division below needs n above 0.
    if (n <= 0)
        return;
    const double m = margin();
    const double columnWidth = totalWidth / n;
    // With m = 10, a width of 800 and n = 2, the centres lie at x = 210 and 610. emplace() keeps
    // an entry that the map already has.
    for (int i = 0; i < n; ++i)
        centres.emplace(i + 1, mapToScene(QPointF(m + i * columnWidth + columnWidth / 2, m + height_ / 2)));
}

QRectF ExternalAndStateItem::boundingRect() const
{
    return frameRect();
}

QPainterPath ExternalAndStateItem::shape() const
{
    QPainterPath path;
    path.addRoundedRect(frameRect(), radius_, radius_);
    return path;
}

void ExternalAndStateItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    paintFrame(painter);
    drawIcon(painter, iconRect(), EditorImage::AndStateIcon);

    const auto *andState = dynamic_cast<const GraphicAndSuperState *>(graphicState_);
    ORV_ASSERT(andState!=0);
    const int n = andState->regionCount();
    if (n == 0)
        return;
    const double m = margin();
    const double regionWidth = std::max(width_ / n, 2.5 * EditorPreferences::instance()->minStateWidth_);
    const double fh = painter->fontMetrics().height();
    // The separator under the name, as the text block draws it.
    const double top = m + 6 + std::min(fh, height_ - 6);
    for (int i = 1; i <= n; ++i) {
        const QString number = QString::number(i);
        const double textWidth = painter->fontMetrics().horizontalAdvance(number);
        painter->drawText(QRectF(2 * m + 5 + (i - 1) * regionWidth, m + height_ - fh - 5, textWidth, fh),
                          Qt::AlignLeft | Qt::AlignTop, number);
        // The first column begins at the frame's own side, so dividers start with the second.
        if (i >= 2) {
            painter->save();
            QPen pen = painter->pen();
            pen.setStyle(Qt::DashLine);
            painter->setPen(pen);
            const double x = m + (i - 1) * regionWidth;
            painter->drawLine(QPointF(x, top), QPointF(x, m + height_));
            painter->restore();
        }
    }
}
