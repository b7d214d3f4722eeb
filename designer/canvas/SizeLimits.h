#ifndef DESIGNER_CANVAS_SIZELIMITS_H
#define DESIGNER_CANVAS_SIZELIMITS_H

#include "panelfile/PanelLimits.h"

#include "Common/Coord2D.h"

#include <QPointF>
#include <QtGlobal>

// The sizes the designer lets the user give a frame or an element: those
// that panel files may hold. The canvas never draws more than this.
namespace SizeLimits {

const int Minimum = PanelLimits::MinSize;
const int Maximum = PanelLimits::MaxSize;

inline qreal clamp(qreal value)
{
    return qBound<qreal>(Minimum, value, Maximum);
}

inline QPointF clamp(const QPointF &size)
{
    return QPointF(clamp(size.x()), clamp(size.y()));
}

inline Coord2D clamp(const Coord2D &size)
{
    return Coord2D(qBound(Minimum, size.x(), Maximum), qBound(Minimum, size.y(), Maximum));
}

} // namespace SizeLimits

#endif
