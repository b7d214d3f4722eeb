/*
 * Turns property values into the short texts that the property table shows. valueText() chooses by
 * the value's type id: Qt's own types in the switch, the panel's types by the comparisons after
 * it, and QVariant's own conversion for the rest.
 */
#include "properties/ValueText.h"

#include "panelfile/DoubleText.h"
#include "types/Resources.h"

#include "Common/Coord2D.h"
#include "Common/ImagePath.h"
#include "Common/PortRef.h"
#include "Common/Type.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QUrl>
#include <QVariant>

QString rectText(const QRect &rect)
{
    // Gives width and height, not the right and bottom edges: 100 x 50 at 10, 20 reads "10, 20,
    // 100, 50".
    return QStringLiteral("%1, %2, %3, %4").arg(rect.left()).arg(rect.top()).arg(rect.width()).arg(rect.height());
}

QString colorText(const QColor &color)
{
    if (!color.isValid())
        return QString();
    // Two digits per channel, padded with zeros: red 255, green 128, blue 0, alpha 255 gives
    // "FF8000FF".
    return QStringLiteral("%1%2%3%4")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .arg(color.alpha(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString fontText(const QFont &font)
{
    QString text = font.family();
    // A family whose name already says so gets no second word: "Arial Bold" stays as it is. The
    // same holds for Italic below.
    if (font.weight() > QFont::Normal && !text.contains(QLatin1String("Bold"), Qt::CaseInsensitive))
        text += QLatin1String(" Bold");
    if (font.style() != QFont::StyleNormal && !text.contains(QLatin1String("Italic"), Qt::CaseInsensitive))
        text += QLatin1String(" Italic");
    // QFont gives a point size of -1 when the font was sized in pixels.
    return QStringLiteral("%1, %2").arg(text).arg(font.pointSize());
}

QString valueText(const QVariant &value)
{
    const int type = value.userType();
    switch (type) {
    case QMetaType::QRect: return rectText(value.toRect());
    case QMetaType::QColor: return colorText(value.value<QColor>());
    case QMetaType::QFont: return fontText(value.value<QFont>());
    case QMetaType::QUrl: return value.toUrl().toString();
    case QMetaType::Double: return doubleText(value.toDouble());
    case QMetaType::Int: return QString::number(value.toInt());
    default: break;
    }
    if (type == Coord2D::MetaType) {
        const Coord2D point = value.value<Coord2D>();
        return QStringLiteral("%1, %2").arg(point.x()).arg(point.y());
    }
    if (type == Type::MetaType)
        return Resources::instance()->displayName(value.value<Type>().typeName);
    if (type == InputPortRef::MetaType)
        return value.value<InputPortRef>().name();
    if (type == OutputPortRef::MetaType)
        return value.value<OutputPortRef>().name();
    if (type == ImagePath::MetaType)
        return value.value<ImagePath>().path();
    return value.toString();
}
