#ifndef DESIGNER_TYPES_RESOURCES_H
#define DESIGNER_TYPES_RESOURCES_H

#include "Common/Coord2D.h"
#include "Common/Type.h"

#include <QIcon>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

class TypedObject;

// What the designer knows of one port, element or frame type beyond its
// class: the name users see, its icon and the first values of its properties.
struct TypeDescription
{
    QString typeName;
    const QMetaObject *metaObject = nullptr;
    QString displayName;
    QIcon icon;
    QMap<QString, QVariant> defaults;
};

// The designer's single holder of the type descriptions, read once from the
// resources ":/resources/<type>.xml" of every registered type and "frame".
// Types must be registered before init(); the instance is never destroyed.
class Resources : public QObject
{
    Q_OBJECT

public:
    static void init();
    // Null before init().
    static Resources *instance();

    QString displayName(const QString &typeName) const;
    QIcon icon(const QString &typeName) const;
    // The "size" default; 50 x 50 when there is none.
    Coord2D defaultSize(const QString &typeName) const;
    // "<display name>: <object name>".
    QString label(TypedObject *object) const;
    // Writes the type's defaults in the order of the object's properties.
    void applyDefaults(TypedObject *object) const;

private:
    Resources();

    TypeDescription description(const QString &typeName) const;
    void loadAll();
    void loadType(const Type &type);

    QMap<QString, TypeDescription> descriptions_;
    static Resources *instance_;
};

// Makes the designer's compiled-in resources (type descriptions and images)
// available; the first call does the work.
void initDesignerResources();

#endif
