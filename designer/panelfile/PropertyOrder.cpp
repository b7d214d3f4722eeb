#include "panelfile/PropertyOrder.h"

#include "panelfile/PanelFileNames.h"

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
    for (int i = lastBound - 1; i >= 0; --i) {
        if (isNamed(writes.at(i), PanelFile::Value)) {
            values.prepend(writes.takeAt(i));
            --lastBound;
        }
    }
    for (int i = 0; i < values.size(); ++i)
        writes.insert(lastBound + 1 + i, values.at(i));
}

} // namespace

void orderBounds(const QObject *target, QList<PropertyWrite> &writes)
{
    pairBounds(target, writes);
    valuesAfterBounds(writes);
}
