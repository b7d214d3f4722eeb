#ifndef DESIGNER_COMMANDS_PROPERTYSNAPSHOT_H
#define DESIGNER_COMMANDS_PROPERTYSNAPSHOT_H

#include "panelfile/PropertyOrder.h"

#include <QList>
#include <QVariant>

class QObject;

// Copies of the values of every writable property of an object, as they
// were when taken. Setting one property may make an object move others by
// itself (a value kept inside a new range), so an edit keeps the whole
// object before and after it.
class PropertySnapshot
{
public:
    PropertySnapshot() = default;
    explicit PropertySnapshot(const QObject *object);

    bool isEmpty() const { return values_.isEmpty(); }
    // Invalid when the object had no such property.
    QVariant value(const char *name) const;
    // The values of this snapshot that differ from those of other, in the
    // order of the object's class.
    QList<PropertyWrite> differencesFrom(const PropertySnapshot &other) const;
    // Gives object back the values of this snapshot: those that differ from
    // its own are written, a minimum and a maximum in the order in which
    // neither is clamped by the other. Nothing for an object of another
    // class.
    void restore(QObject *object) const;

private:
    const QMetaObject *class_ = nullptr;
    QList<PropertyWrite> values_;
};

#endif
