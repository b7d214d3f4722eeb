#ifndef LXGUI_ELEMENTS_MARKERPAINTER_H
#define LXGUI_ELEMENTS_MARKERPAINTER_H

#include <QColor>
#include <QImage>

class QWidget;

namespace MarkerPainter {

// Paints the widget's background (when the colour is valid) and the marker
// centred on (x, y), clipped by the widget. Call it from a paint event.
void paint(QWidget *widget, const QColor &background, const QImage &marker, int x, int y);

} // namespace MarkerPainter

#endif
