#ifndef DESIGNER_PROPERTIES_VALUETEXT_H
#define DESIGNER_PROPERTIES_VALUETEXT_H

#include <QString>

class QColor;
class QFont;
class QRect;
class QVariant;

// The texts of property values as the property table shows them, its cell
// editors show them for editing and its notes name them.

// "left, top, width, height".
QString rectText(const QRect &rect);
// RRGGBBAA in hexadecimal capitals; empty for a colour that is not set.
QString colorText(const QColor &color);
// "<family>[ Bold][ Italic], <point size>".
QString fontText(const QFont &font);

// A value by its type: a rectangle, a colour or a font as above, a position
// or a size as "x, y", a whole number in plain digits, a real with all its
// digits (doubleText), an element type by its name in the palette, a port
// reference by the port's name, an image path as its path; any other as
// QVariant gives it.
QString valueText(const QVariant &value);

#endif
