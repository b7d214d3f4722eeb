#ifndef LXGUI_COMMON_TYPE_H
#define LXGUI_COMMON_TYPE_H

#include <QMetaType>
#include <QString>

// One entry of a type registry: the registered name of a panel object class
// and the meta-object through which the factories create it.
class Type
{
public:
    Type(const QString &typeName = QString(), const QMetaObject *metaObject = nullptr)
        : typeName(typeName), metaObject(metaObject)
    {
    }

    QString typeName;
    const QMetaObject *metaObject; // not owned; null in an empty entry

    static int MetaType;
};

Q_DECLARE_METATYPE(Type)

#endif
