/*
 * Computes where an element lands inside a frame and words the change, working on plain placements
 * so that the caller does the moving and compares before with after.
 */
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
    // Each axis is fitted alone, extent first because the start's limit depends on it. In a frame
    // 200 wide, x 150 with width 100 becomes x 100; width 300 becomes 200 at x 0.
    fitAxis(&x, &width, frameSize.width());
    fitAxis(&y, &height, frameSize.height());
    return {Coord2D(x, y), Coord2D(width, height)};
}

QString note(int position, const QString &name, const QString &place, const Placement &before,
             const Placement &after)
{
    // "position 150, 150 became 100, 100", "size 300 x 20 became 200 x 20".
    auto change = [](const char *what, const char *between, const Coord2D &from, const Coord2D &to) {
        // Chained arg calls fill the lowest number left, so their order matters; %3 puts one
        // separator on both sides.
        return QStringLiteral("%1 %2%3%4 became %5%3%6")
            .arg(QLatin1String(what))
            .arg(from.x())
            .arg(QLatin1String(between))
            .arg(from.y())
            .arg(to.x())
            .arg(to.y());
    };
    QStringList changes;
    // Equal placements would leave the list empty and the note ending at its colon.
    if (before.position != after.position)
        changes << change("position", ", ", before.position, after.position);
    if (before.size != after.size)
        changes << change("size", " x ", before.size, after.size);
    // One call fills all three places in a single pass, so a "%2" in an element's name stays as
    // written.
    return QStringLiteral("Element%1%2 kept inside the frame: %3")
        .arg(PanelLimits::elementName(position, name), place, changes.join(QStringLiteral(" and ")));
}

} // namespace FrameFit
