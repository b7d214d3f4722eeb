#include "panelfile/PropertyOrder.h"

#include "panelfile/PanelFileNames.h"

#include <QObject>

void orderBounds(const QObject *target, QList<PropertyWrite> &writes)
{
    int first = -1;
    QVariant minimum;
    QVariant maximum;
    for (int i = writes.size() - 1; i >= 0; --i) {
        const QByteArray name = writes.at(i).property.name();
        const bool isMinimum = name == PanelFile::Minimum;
        if (!isMinimum && name != PanelFile::Maximum)
            continue;
        QVariant &bound = isMinimum ? minimum : maximum;
        if (!bound.isValid())
            bound = writes.at(i).value;
        first = i;
    }
    if (!minimum.isValid() || !maximum.isValid())
        return;
    PropertyWrite minimumWrite;
    PropertyWrite maximumWrite;
    for (int i = writes.size() - 1; i >= first; --i) {
        const QByteArray name = writes.at(i).property.name();
        if (name == PanelFile::Minimum)
            minimumWrite = writes.takeAt(i);
        else if (name == PanelFile::Maximum)
            maximumWrite = writes.takeAt(i);
    }
    minimumWrite.value = minimum;
    maximumWrite.value = maximum;
    const bool maximumFirst = maximum.toInt() >= target->property(PanelFile::Minimum).toInt();
    writes.insert(first, maximumFirst ? minimumWrite : maximumWrite);
    writes.insert(first, maximumFirst ? maximumWrite : minimumWrite);
}

