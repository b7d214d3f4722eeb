/*
 * Sorts properties into the kinds that panel files store and turns their values into text.
 * propertyValueKind makes the choice from the property's declaration alone, and its result selects
 * the conversion in propertyValueText. Enumerations take a path of their own, enumKey for writing
 * and enumValue for reading back, because their text depends on the property's enumerator and not
 * just on the value.
 */
#include "panelfile/PropertyValue.h"

#include "panelfile/DoubleText.h"

#include "Common/Coord2D.h"
#include "Common/ImagePath.h"
#include "Common/PortRef.h"

#include <QFont>
#include <QMetaEnum>
#include <QUrl>

PropertyValueKind propertyValueKind(const QMetaProperty &property)
{
    if (!property.isValid())
        return PropertyValueKind::Unsupported;
    // Asked before the type switch, since an enumeration may report int and would then be stored
    // as a bare number. Flags are refused because a combination of them need not have a single
    // key.
    if (property.isEnumType())
        return property.isFlagType() ? PropertyValueKind::Unsupported : PropertyValueKind::Enum;
    switch (property.userType()) {
    case QMetaType::Bool:
        return PropertyValueKind::Bool;
    case QMetaType::Int:
        return PropertyValueKind::Int;
    case QMetaType::Double:
        return PropertyValueKind::Double;
    case QMetaType::QString:
        return PropertyValueKind::String;
    case QMetaType::QUrl:
        return PropertyValueKind::Url;
    case QMetaType::QFont:
        return PropertyValueKind::Font;
    case QMetaType::QColor:
        return PropertyValueKind::Color;
    case QMetaType::QRect:
        return PropertyValueKind::Rect;
    case QMetaType::QPoint:
        return PropertyValueKind::Point;
    default:
        break;
    }
    const int type = property.userType();
    if (type == Coord2D::MetaType)
        return PropertyValueKind::Coord2D;
    if (type == InputPortRef::MetaType)
        return PropertyValueKind::InputPortRef;
    if (type == OutputPortRef::MetaType)
        return PropertyValueKind::OutputPortRef;
    if (type == ImagePath::MetaType)
        return PropertyValueKind::ImagePath;
    return PropertyValueKind::Unsupported;
}

// Trusts kind to match the value: the value is converted to the type that kind names, with no
// check that it held one.
QString propertyValueText(PropertyValueKind kind, const QVariant &value)
{
    switch (kind) {
    case PropertyValueKind::Int:
        return QString::number(value.toInt());
    case PropertyValueKind::Double:
        return doubleText(value.toDouble());
    case PropertyValueKind::String:
        return value.toString();
    case PropertyValueKind::Url:
        return value.toUrl().toString();
    case PropertyValueKind::Font:
        return value.value<QFont>().toString();
    case PropertyValueKind::InputPortRef:
        return value.value<InputPortRef>().name();
    case PropertyValueKind::OutputPortRef:
        return value.value<OutputPortRef>().name();
    case PropertyValueKind::ImagePath:
        return value.value<ImagePath>().path();
    // Bool, Enum, Color, Coord2D, Rect and Point end here as well as Unsupported, so a caller has
    // to encode those itself.
    default:
        return QString();
    }
}

QString enumKey(const QMetaProperty &property, const QVariant &value)
{
    // A registered enumeration's variant converts to int like a plain one.
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok)
        return QString();
    // Where two keys share a number, the first declared is returned: a file that names the second
    // key reads correctly but is written back with the first.
    const char *key = property.enumerator().valueToKey(number);
    return key ? QString::fromUtf8(key) : QString();
}

// The match is case-sensitive and covers the whole key. On false, *value is left untouched, so the
// caller must not read it unless it was set before.
bool enumValue(const QMetaProperty &property, const QString &text, int *value)
{
    // Compared key by key: QMetaEnum::keyToValue would also take a key
    // qualified with its class name.
    const QMetaEnum enumerator = property.enumerator();
    const QByteArray name = text.toUtf8();
    for (int i = 0; i < enumerator.keyCount(); ++i) {
        if (name == enumerator.key(i)) {
            *value = enumerator.value(i);
            return true;
        }
    }
    return false;
}
