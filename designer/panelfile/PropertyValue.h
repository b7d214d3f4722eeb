#ifndef DESIGNER_PANELFILE_PROPERTYVALUE_H
#define DESIGNER_PANELFILE_PROPERTYVALUE_H

#include <QMetaProperty>
#include <QString>
#include <QVariant>

// The kinds of property values that panel files store, one per encoding. The
// file reader, the file writer and the panel code generator classify a
// property through propertyValueKind alone, so all three agree.
enum class PropertyValueKind {
    Unsupported,
    Bool,
    Int,
    Enum, // an int property typed with a (non-flag) enumerator of its class
    Double,
    String,
    Url,
    Font,
    Color,
    Coord2D,
    Rect,
    Point,
    InputPortRef,
    OutputPortRef,
    ImagePath
};

// Enumerations count first, whether or not their type is a registered
// metatype: under Qt 5 a Q_ENUMS property reports the type int, a Q_ENUM one
// a user type of its own.
PropertyValueKind propertyValueKind(const QMetaProperty &property);

// The text that panel files hold for a value of a text kind (a string, a
// url, a font, an image path, a port reference) or of a number kind; null
// for other kinds.
QString propertyValueText(PropertyValueKind kind, const QVariant &value);

// The key of an enumeration property's value; null when the value has none.
QString enumKey(const QMetaProperty &property, const QVariant &value);
// The value of the key that equals text exactly; false when no key does.
bool enumValue(const QMetaProperty &property, const QString &text, int *value);

#endif
