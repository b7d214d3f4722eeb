/*
 * Recolours a widget by handing back an edited copy of its palette, since palette() gives
 * read-only access to the one in use.
 */
#include "Elements/WidgetColors.h"

#include <QWidget>

namespace WidgetColors {

void setRoleColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

void setBackground(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    if (color.isValid())
        setRoleColor(widget, role, color);
    widget->setAutoFillBackground(color.isValid());
}

} // namespace WidgetColors
