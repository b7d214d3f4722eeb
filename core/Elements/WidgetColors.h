#ifndef LXGUI_ELEMENTS_WIDGETCOLORS_H
#define LXGUI_ELEMENTS_WIDGETCOLORS_H

#include <QColor>
#include <QPalette>

class QWidget;

namespace WidgetColors {

// Sets one colour role in a copy of the widget's palette, which becomes the
// widget's palette (an invalid colour is set as it is).
void setRoleColor(QWidget *widget, QPalette::ColorRole role, const QColor &color);

// Sets a background role only for a valid colour; the widget fills its
// background exactly when the colour is valid.
void setBackground(QWidget *widget, QPalette::ColorRole role, const QColor &color);

} // namespace WidgetColors

#endif
