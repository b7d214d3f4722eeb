/*
 * Keeps an object's panel name and finds its properties through Qt's meta-object, those of its
 * base classes included.
 */
#include "Common/TypedObject.h"

#include <cstring>

TypedObject::TypedObject(const QString &name, QObject *parent)
    : QObject(parent), name_(name)
{
}

void TypedObject::setName(const QString &name)
{
    name_ = name;
    emit nameChanged(name_);
}

QList<QMetaProperty> TypedObject::propertiesList() const
{
    // metaObject() is virtual, so the properties that a subclass declares are listed too.
    return propertiesList(metaObject());
}

QList<QMetaProperty> TypedObject::propertiesList(const QMetaObject *mo)
{
    QList<QMetaProperty> result;
    if (!mo)
        return result;
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty property = mo->property(i);
        if (std::strcmp(property.name(), "objectName") != 0)
            result.append(property);
    }
    return result;
}

bool TypedObject::isPropertyDesignable(const QMetaProperty &property) const
{
    // Passing this lets a DESIGNABLE condition that calls a member function be evaluated for this
    // very object.
    return property.isDesignable(this);
}
