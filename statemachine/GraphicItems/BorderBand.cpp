#include "GraphicItems/BorderBand.h"

#include "Common/EditorPreferences.h"

#include <cmath>

namespace {

// Rounding of the scene mapping, far below anything a user sees.
const double Hair = 1e-6;

// The same relative place along a side that goes from length to newLength
// (about the middle); a zero length has no relative place: keep the offset.
double alongSide(double value, double middle, double length, double newMiddle, double newLength)
{
    const double scale = length != 0.0 ? newLength / length : 1.0;
    return newMiddle + (value - middle) * scale;
}

// The same distance to the nearer of the two sides.
double nearerSideKept(double value, double low, double high, double newLow, double newHigh)
{
    return value > (low + high) / 2 ? value + (newHigh - high) : value + (newLow - low);
}

} // namespace

double borderBandWidth()
{
    return EditorPreferences::instance()->resizeMargin_;
}

QPointF placeEndOnResize(const QPointF &p, const QRectF &before, const QRectF &after, CentreLine centreLine)
{
    const double band = borderBandWidth();
    const bool right = p.x() >= before.right() - band;
    const bool left = p.x() <= before.left() + band;
    const bool bottom = p.y() >= before.bottom() - band;
    const bool top = p.y() <= before.top() + band;
    const bool onSide = right || left;
    const bool onTopOrBottom = bottom || top;
    const QPointF c = before.center();
    const QPointF nc = after.center();
    if (onSide && !onTopOrBottom)
        return QPointF(right ? after.right() : after.left(),
                       alongSide(p.y(), c.y(), before.height(), nc.y(), after.height()));
    if (onTopOrBottom && !onSide)
        return QPointF(alongSide(p.x(), c.x(), before.width(), nc.x(), after.width()),
                       bottom ? after.bottom() : after.top());
    if (!onSide && (std::abs(p.x() - c.x()) < Hair || std::abs(p.y() - c.y()) < Hair))
        return centreLine == CentreLine::ToCentre ? nc : p;
    return QPointF(nearerSideKept(p.x(), before.left(), before.right(), after.left(), after.right()),
                   nearerSideKept(p.y(), before.top(), before.bottom(), after.top(), after.bottom()));
}
