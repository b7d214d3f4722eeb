/*
 * Fills the background, then moves the painter's origin to the given point and draws the marker
 * around it.
 */
#include "Elements/MarkerPainter.h"

#include <QPainter>
#include <QWidget>

namespace MarkerPainter {

void paint(QWidget *widget, const QColor &background, const QImage &marker, int x, int y)
{
    QPainter painter(widget);
    if (background.isValid())
        painter.fillRect(widget->rect(), background);
    painter.translate(x, y);
    // Integer division drops the half: a marker 5 wide starts at -2.
    painter.drawImage(QPoint(-marker.width() / 2, -marker.height() / 2), marker);
}

} // namespace MarkerPainter
