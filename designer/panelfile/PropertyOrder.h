#ifndef DESIGNER_PANELFILE_PROPERTYORDER_H
#define DESIGNER_PANELFILE_PROPERTYORDER_H

#include <QList>
#include <QMetaProperty>
#include <QVariant>

class QObject;

// One property value to be written into an object.
struct PropertyWrite
{
    QMetaProperty property;
    QVariant value;
    // Of the property element in its file; 0 for a value of no file.
    int line = 0;
};

// A stored minimum and maximum are written as a pair, in the order in which
// neither is clamped by the other's value in force (a filling bar limits
// each by the other): the maximum first unless it lies below the object's
// current minimum. Each bound takes its last value in the document. A value
// written before a bound moves after the bounds: it is then kept in their
// range, not in the one in force before them.
// The panel file reader orders against the object it fills, the panel code
// generator against a new object of the same type, as generated code fills.
void orderBounds(const QObject *target, QList<PropertyWrite> &writes);

// Keeps the last written minimum and maximum of a whole-number range from
// crossing, each other or the target's own, as the property table keeps them
// (PanelLimits::boundRange): a minimum above the maximum (the written one,
// else the target's) becomes that maximum, a maximum written alone below the
// target's minimum becomes that minimum.
void keepBoundsApart(const QObject *target, QList<PropertyWrite> &writes);

#endif
