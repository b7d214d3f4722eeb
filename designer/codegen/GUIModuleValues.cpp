// The expressions with which generated panel code restores property values.
#include "codegen/GUIModule.h"

#include "codegen/CodeText.h"
#include "codegen/Project.h"

#include "panelfile/DoubleText.h"
#include "panelfile/PropertyValue.h"

#include "Common/Coord2D.h"
#include "Common/ImagePath.h"
#include "Common/PortRef.h"

#include <QColor>
#include <QFont>
#include <QMetaEnum>
#include <QPoint>
#include <QRect>
#include <QUrl>

namespace {

// The text goes through stringLiteralText because it lands between the quotes of generated source.
// An empty text still gives an expression, unlike an empty port name below.
QString stringExpression(const QString &text)
{
    return QStringLiteral("QString(\"%1\")").arg(stringLiteralText(text));
}

// Gives for example InputPortRef("speed"); an unbound reference has no name and so no expression.
// Both arguments are filled in by one call of arg, so a "%1" inside a port name stays as it is.
QString portRefExpression(const char *type, const QString &name)
{
    if (name.isEmpty())
        return QString();
    return QStringLiteral("%1(\"%2\")").arg(QLatin1String(type), stringLiteralText(name));
}

// An enumeration declared with Q_ENUMS is no metatype: its property takes
// an int, and QVariant::fromValue would not compile with the enumerator.
QString enumExpression(const QMetaProperty &property, const QVariant &value)
{
    const QString key = enumKey(property, value);
    if (key.isEmpty())
        return QString();
    // The scope makes the enumerator usable outside its class: scope Plot and key Solid give
    // Plot::Solid, or int(Plot::Solid) when the property takes an int.
    const char *scope = property.enumerator().scope();
    const QString enumerator = scope && *scope ? QStringLiteral("%1::%2").arg(QString::fromUtf8(scope), key) : key;
    return property.userType() == QMetaType::Int ? QStringLiteral("int(%1)").arg(enumerator) : enumerator;
}

QString colorExpression(const QColor &color)
{
    // An invalid colour has the components 0, 0, 0, so writing them out would turn "no colour"
    // into a valid black.
    if (!color.isValid())
        return QString();
    return QStringLiteral("QColor(%1, %2, %3, %4)")
        .arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

} // namespace

// Takes the value out of the QVariant in the type of its kind, then spells it as C++ source. It is
// not const, because an image joins a resource set on the way.
QString GUIModule::valueLiteral(const QMetaProperty &property, const QVariant &value)
{
    if (!property.isStored())
        return QString();
    switch (propertyValueKind(property)) {
    case PropertyValueKind::Unsupported:
        return QString();
    case PropertyValueKind::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case PropertyValueKind::Int:
        return QString::number(value.toInt());
    case PropertyValueKind::Enum:
        return enumExpression(property, value);
    case PropertyValueKind::Double:
        return doubleText(value.toDouble());
    case PropertyValueKind::String:
        return stringExpression(value.toString());
    case PropertyValueKind::Url:
        // A URL is written as a QString expression of its text, not as a QUrl.
        return stringExpression(value.toUrl().toString());
    case PropertyValueKind::Font:
        return QStringLiteral("CustomTypes::FontFromString(\"%1\")")
            .arg(stringLiteralText(value.value<QFont>().toString()));
    case PropertyValueKind::Color:
        return colorExpression(value.value<QColor>());
    case PropertyValueKind::Coord2D: {
        const Coord2D point = value.value<Coord2D>();
        return QStringLiteral("Coord2D(%1, %2)").arg(point.x()).arg(point.y());
    }
    case PropertyValueKind::Rect: {
        const QRect rect = value.toRect();
        // This QRect constructor takes width and height, not the right and bottom edges: QRect(10,
        // 20, 100, 50) has right() 109.
        return QStringLiteral("QRect(%1, %2, %3, %4)")
            .arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    }
    case PropertyValueKind::Point: {
        const QPoint point = value.toPoint();
        return QStringLiteral("QPoint(%1, %2)").arg(point.x()).arg(point.y());
    }
    case PropertyValueKind::InputPortRef:
        return portRefExpression("InputPortRef", value.value<InputPortRef>().name());
    case PropertyValueKind::OutputPortRef:
        return portRefExpression("OutputPortRef", value.value<OutputPortRef>().name());
    case PropertyValueKind::ImagePath: {
        const ImagePath image = value.value<ImagePath>();
        if (image.path().isEmpty())
            return QString();
        // Images of the default folder share one set across the project's panels; the others stay
        // with this panel. The default set must therefore be written after the last panel has
        // asked for its values, as Generator::run does.
        ResourceSet &set = image.isDefaultFolder() ? project->defaultResources() : resources;
        const QString alias = set.addImage(image);
        if (alias.isEmpty())
            return QString();
        return QStringLiteral("ImagePath(\"%1\", ImagePath::InternalResource)").arg(stringLiteralText(alias));
    }
    }
    // Every case above returns, so this serves a kind that the switch does not list, treated like
    // Unsupported.
    return QString();
}
