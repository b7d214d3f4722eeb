#ifndef DESIGNER_PROPERTIES_LIMITEDVALUE_H
#define DESIGNER_PROPERTIES_LIMITEDVALUE_H

#include <QMetaProperty>
#include <QString>
#include <QVariant>

class PropertySnapshot;
class QObject;

// A value for a property of a panel object as the property table takes it.
// For a whole number, a position, a size or a real, the value is one of the
// property's type or the text typed into its cell (NumberEditor): each
// number beyond its range (PanelLimits::editRanges) becomes the nearest
// limit, a real beyond a double the largest double of its sign, and note
// says which limit applied; it also names a typed real that is not 0 but
// too small for a double, which becomes its nearest double, 0. Invalid for
// a text that is no such number; the value of any other property as it is.
// note is empty when no limit applied.
QVariant limitedValue(const QObject *object, const QMetaProperty &property, const QVariant &value, QString *note);

// What an object made of a value set into its property, from all of its
// properties before and after: for a number that it kept to a limit, the
// note that limitedValue gives; for each other property that it moved, a
// sentence with both values ("\"maximum\" moved \"value\": 60 became 40.").
// Empty when it took the value as given and moved nothing else.
QString movedValuesNote(const QMetaProperty &property, const QVariant &given, const PropertySnapshot &before,
                        const PropertySnapshot &after);

// Why the table does not take a value for which limitedValue gives none:
// the kind of number the property takes and the text typed.
QString untakenText(const QMetaProperty &property, const QVariant &value);

#endif
