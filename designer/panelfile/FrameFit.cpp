#include "panelfile/FrameFit.h"

#include "panelfile/PanelLimits.h"

#include "Elements/Element.h"

#include <QStringList>
#include <QtGlobal>

namespace FrameFit {

namespace {

// One axis: the extent is cut to the frame's, then the start moves in.
void fitAxis(int *start, int *extent, int frame)
{
    *extent = qMin(*extent, frame);
    *start = qBound(0, *start, qMax(0, frame - *extent));
}

} // namespace

Placement placementOf(const Element *element)
{
    return {element->position(), element->size()};
}

Placement fitted(const Placement &placement, const Coord2D &frameSize)
{
    int x = placement.position.x();
    int y = placement.position.y();
    int width = placement.size.width();
    int height = placement.size.height();
    fitAxis(&x, &width, frameSize.width());
    fitAxis(&y, &height, frameSize.height());
    return {Coord2D(x, y), Coord2D(width, height)};
}

QString note(int position, const QString &name, const QString &place, const Placement &before,
             const Placement &after)
{
    QStringList changes;
    if (before.position != after.position) {
        changes << QStringLiteral("position %1, %2 became %3, %4")
                       .arg(before.position.x())
                       .arg(before.position.y())
                       .arg(after.position.x())
                       .arg(after.position.y());
    }
    if (before.size != after.size) {
        changes << QStringLiteral("size %1 x %2 became %3 x %4")
                       .arg(before.size.width())
                       .arg(before.size.height())
                       .arg(after.size.width())
                       .arg(after.size.height());
    }
    return QStringLiteral("Element%1%2 kept inside the frame: %3")
        .arg(PanelLimits::elementName(position, name), place, changes.join(QStringLiteral(" and ")));
}

} // namespace FrameFit
