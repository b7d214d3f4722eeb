/*
 * Loads a description of each port type, the frame and each element type, and answers questions
 * about them by type name. The constructor first makes the compiled-in files reachable, then
 * loadAll() reads one XML file per type into descriptions_, which the getters and applyDefaults()
 * only read afterwards.
 */
#include "types/Resources.h"

#include "panelfile/GUIReader.h"

#include "Common/TypedObject.h"
#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "Ports/Port.h"

#include <QDomDocument>
#include <QFile>

namespace {

const char FrameTypeName[] = "frame";
const int FallbackSize = 50;

QString firstChildText(const QDomElement &parent, const QString &tag)
{
    return parent.firstChildElement(tag).firstChild().toText().data();
}

} // namespace

static void initResourcesOnce()
{
    // The macro must not be used inside a namespace, so this function stands outside the unnamed
    // one.
    Q_INIT_RESOURCE(designer);
}

void initDesignerResources()
{
    // The static's initialiser runs once, at the first call; the comma expression gives the void
    // call a value to store.
    static const bool done = (initResourcesOnce(), true);
    Q_UNUSED(done);
}

Resources *Resources::instance_ = nullptr;

void Resources::init()
{
    if (!instance_)
        instance_ = new Resources;
}

Resources *Resources::instance()
{
    return instance_;
}

Resources::Resources()
{
    // Must come before loadAll(), which opens files under ":/resources".
    initDesignerResources();
    loadAll();
}

void Resources::loadAll()
{
    for (const Type &type : Port::portTypes())
        loadType(type);
    loadType(Type(QString::fromLatin1(FrameTypeName), &Frame::staticMetaObject));
    for (const Type &type : Element::elementTypes())
        loadType(type);
}

void Resources::loadType(const Type &type)
{
    // The entry is made before the file is opened, so a type without a readable file still has its
    // type name as display name, with no icon and no defaults.
    TypeDescription &record = descriptions_[type.typeName];
    record.typeName = type.typeName;
    record.metaObject = type.metaObject;
    record.displayName = type.typeName;

    QFile file(QStringLiteral(":/resources/%1.xml").arg(type.typeName));
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return;
    const QDomElement root = document.firstChildElement(QStringLiteral("type"));
    if (root.isNull())
        return;

    const QString displayName = firstChildText(root, QStringLiteral("name"));
    if (!displayName.isEmpty())
        record.displayName = displayName;
    const QString imageName = firstChildText(root, QStringLiteral("imageName"));
    if (!imageName.isEmpty())
        record.icon = QIcon(QStringLiteral(":/resources/images/%1").arg(imageName));

    // Each default's tag names a property, and the property tells the reader how to decode the
    // text. An unknown tag is looked up as an invalid property.
    QMap<QString, QMetaProperty> properties;
    if (type.metaObject) {
        for (const QMetaProperty &property : TypedObject::propertiesList(type.metaObject))
            properties.insert(QString::fromLatin1(property.name()), property);
    }
    const QDomElement defaults = root.firstChildElement(QStringLiteral("defaults"));
    for (QDomElement value = defaults.firstChildElement(); !value.isNull(); value = value.nextSiblingElement()) {
        const QVariant decoded = readPropertyValue(value, properties.value(value.tagName()));
        // A default that could not be decoded is left out, and applyDefaults() then leaves that
        // property alone.
        if (decoded.isValid())
            record.defaults.insert(value.tagName(), decoded);
    }
}

TypeDescription Resources::description(const QString &typeName) const
{
    // An unknown type gives an empty description: no name, no icon, and from defaultSize() the
    // fallback size.
    return descriptions_.value(typeName);
}

QString Resources::displayName(const QString &typeName) const
{
    return description(typeName).displayName;
}

QIcon Resources::icon(const QString &typeName) const
{
    return description(typeName).icon;
}

Coord2D Resources::defaultSize(const QString &typeName) const
{
    const QVariant size = description(typeName).defaults.value(QStringLiteral("size"));
    if (!size.isValid())
        return Coord2D(FallbackSize, FallbackSize);
    return size.value<Coord2D>();
}

QString Resources::label(TypedObject *object) const
{
    return QStringLiteral("%1: %2").arg(displayName(object->type()), object->name());
}

void Resources::applyDefaults(TypedObject *object) const
{
    const QMap<QString, QVariant> defaults = description(object->type()).defaults;
    // Walks the object's properties, not the map, which is sorted by name: the order of writing
    // matters when setting one property affects another.
    for (const QMetaProperty &property : object->propertiesList()) {
        const QVariant value = defaults.value(QString::fromLatin1(property.name()));
        if (value.isValid())
            property.write(object, value);
    }
}
