/*
 * Prepares a list of property writes before a caller applies it, so that a minimum, a maximum and
 * a value do not clamp one another through the order they came in. orderBounds first joins the two
 * bounds into a pair and then moves earlier values behind the last bound, a place that is known
 * only once the pair is set. keepBoundsApart leaves the order alone and changes at most one value.
 * The target is only read, for the bounds it has in force.
 */
#include "panelfile/PropertyOrder.h"

#include "panelfile/PanelFileNames.h"
#include "panelfile/PanelLimits.h"

#include <QObject>

namespace {

bool isNamed(const PropertyWrite &write, const char *name)
{
    return qstrcmp(write.property.name(), name) == 0;
}

bool isBound(const PropertyWrite &write)
{
    return isNamed(write, PanelFile::Minimum) || isNamed(write, PanelFile::Maximum);
}

// Walks backwards, so the first hit for each bound is its last write; a value still invalid marks
// a bound not found yet. With either bound missing the list stays as it is, repeats included.
void pairBounds(const QObject *target, QList<PropertyWrite> &writes)
{
    PropertyWrite minimum;
    PropertyWrite maximum;
    int first = -1;
    for (int i = writes.size() - 1; i >= 0; --i) {
        if (!isBound(writes.at(i)))
            continue;
        PropertyWrite &bound = isNamed(writes.at(i), PanelFile::Minimum) ? minimum : maximum;
        if (!bound.value.isValid())
            bound = writes.at(i);
        first = i;
    }
    if (!minimum.value.isValid() || !maximum.value.isValid())
        return;
    for (int i = writes.size() - 1; i >= first; --i) {
        if (isBound(writes.at(i)))
            writes.removeAt(i);
    }
    // Both inserts go in at first, so the later one is written first. With a current minimum of 0,
    // a stored 200 to 300 is written as 300, 200, and a stored -50 to -10 as -50, -10.
    const bool maximumFirst = maximum.value.toInt() >= target->property(PanelFile::Minimum).toInt();
    writes.insert(first, maximumFirst ? minimum : maximum);
    writes.insert(first, maximumFirst ? maximum : minimum);
}

void valuesAfterBounds(QList<PropertyWrite> &writes)
{
    int lastBound = -1;
    for (int i = 0; i < writes.size(); ++i) {
        if (isBound(writes.at(i)))
            lastBound = i;
    }
    QList<PropertyWrite> values;
    // Going down with prepend keeps several values in their order, and each one taken out moves
    // the last bound down a place.
    for (int i = lastBound - 1; i >= 0; --i) {
        if (isNamed(writes.at(i), PanelFile::Value)) {
            values.prepend(writes.takeAt(i));
            --lastBound;
        }
    }
    for (int i = 0; i < values.size(); ++i)
        writes.insert(lastBound + 1 + i, values.at(i));
}

// The place of the last whole-number write of the bound, -1 for none.
int lastBound(const QList<PropertyWrite> &writes, const char *name)
{
    for (int i = writes.size() - 1; i >= 0; --i) {
        if (isNamed(writes.at(i), name) && writes.at(i).property.userType() == QMetaType::Int)
            return i;
    }
    return -1;
}

} // namespace

void keepBoundsApart(const QObject *target, QList<PropertyWrite> &writes)
{
    const int minimum = lastBound(writes, PanelFile::Minimum);
    const int maximum = lastBound(writes, PanelFile::Maximum);
    // Where both are written, the minimum gives way.
    const int yielding = minimum >= 0 ? minimum : maximum;
    if (yielding < 0)
        return;
    QVariant other = target->property(minimum >= 0 ? PanelFile::Maximum : PanelFile::Minimum);
    if (minimum >= 0 && maximum >= 0)
        other = writes.at(maximum).value;
    // Without an int on the other side, as when the target has no such property, there is nothing
    // to keep apart from.
    if (other.userType() != QMetaType::Int)
        return;
    PropertyWrite &write = writes[yielding];
    const PanelLimits::IntRange range = PanelLimits::boundRange(write.property, other.toInt());
    write.value = qBound(range.minimum, write.value.toInt(), range.maximum);
}

void orderBounds(const QObject *target, QList<PropertyWrite> &writes)
{
    pairBounds(target, writes);
    valuesAfterBounds(writes);
}
