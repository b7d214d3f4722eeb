/*
 * Reads an object's properties through Qt's meta-object system, compares two such sets of values
 * and writes back those that differ. A restore first takes a snapshot of the object as it is now,
 * so that a property already at its old value is not written again.
 */
#include "commands/PropertySnapshot.h"

#include "Common/CustomTypes.h"

#include <QMetaObject>
#include <QObject>

PropertySnapshot::PropertySnapshot(const QObject *object) : class_(object->metaObject())
{
    for (int i = 0; i < class_->propertyCount(); ++i) {
        const QMetaProperty property = class_->property(i);
        // A property without a setter could not be given back, so it is left out here and does not
        // count as a difference either.
        if (property.isReadable() && property.isWritable())
            values_.append({property, property.read(object)});
    }
}

QVariant PropertySnapshot::value(const char *name) const
{
    for (const PropertyWrite &entry : values_) {
        if (qstrcmp(entry.property.name(), name) == 0)
            return entry.value;
    }
    return QVariant();
}

QList<PropertyWrite> PropertySnapshot::differencesFrom(const PropertySnapshot &other) const
{
    QList<PropertyWrite> differences;
    for (const PropertyWrite &entry : values_) {
        if (!CustomTypes::variantEqual(entry.value, other.value(entry.property.name())))
            differences.append(entry);
    }
    return differences;
}

void PropertySnapshot::restore(QObject *object) const
{
    // Only a history changed outside the commands puts another object at
    // the place; the properties of one class are not written into another.
    if (object->metaObject() != class_)
        return;
    // Both snapshots are of one class here, so every name looked up in the other is found.
    QList<PropertyWrite> writes = differencesFrom(PropertySnapshot(object));
    orderBounds(object, writes);
    for (const PropertyWrite &write : writes)
        write.property.write(object, write.value);
}
