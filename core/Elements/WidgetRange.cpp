/*
 * Converts between element values and widget steps in integer arithmetic, passing narrow ranges
 * through unscaled.
 */
#include "Elements/WidgetRange.h"

// Products of a width (below 2^32) and a step (below 2^31) fit 64 unsigned
// bits, so each mapping rounds exactly.

WidgetRange::WidgetRange(int widest)
    : widest_(qMax(1, widest))
{
}

void WidgetRange::setBounds(int minimum, int maximum)
{
    minimum_ = minimum;
    maximum_ = qMax(minimum, maximum);
}

int WidgetRange::widgetMinimum() const
{
    return isMapped() ? 0 : minimum_;
}

int WidgetRange::widgetMaximum() const
{
    return isMapped() ? widest_ : maximum_;
}

int WidgetRange::bounded(int value) const
{
    return qBound(minimum_, value, maximum_);
}

int WidgetRange::toWidget(int value) const
{
    const int kept = bounded(value);
    if (!isMapped())
        return kept;
    // Widened before subtracting, as the distance between two ints can exceed int.
    const quint64 offset = quint64(qint64(kept) - minimum_);
    const quint64 span = quint64(width());
    // Adding half the span rounds to nearest: with widest 100 and bounds 0 to 1000, value 256
    // gives 26100 / 1000 = 26, and step 26 maps back to 260.
    return int((offset * quint64(widest_) + span / 2) / span);
}

int WidgetRange::fromWidget(int value) const
{
    if (!isMapped())
        return bounded(value);
    const quint64 step = quint64(qBound(0, value, widest_));
    const quint64 offset = (step * quint64(width()) + quint64(widest_) / 2) / quint64(widest_);
    return int(qint64(minimum_) + qint64(offset));
}
