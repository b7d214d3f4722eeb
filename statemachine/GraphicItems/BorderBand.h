#ifndef ORV_GRAPHICITEMS_BORDERBAND_H
#define ORV_GRAPHICITEMS_BORDERBAND_H

#include <QPointF>
#include <QRectF>

// The band along the inside of a state's outline, or of an opened frame's:
// a press in it resizes at a corner or starts a transition at an edge, an
// end dropped in it attaches, and an end in it counts as on that border when
// the state is resized.
double borderBandWidth();

// What a resize does with an end inside that lies on a centre line: a state
// sends it to its centre, a frame leaves it where it is.
enum class CentreLine { ToCentre, Stays };

// Where a transition end at p goes when the rectangle it is attached to
// changes from before to after (both in the same coordinates). An end in the
// band of one border stays on that border at the same relative place along
// it; an end in a corner (the bands of two borders) and an end inside keep
// their distances to the two nearest borders; an end inside on a centre line
// goes as centreLine says. Positions on a zoomed canvas are fractional, so an
// end drawn on the border may be found a hair inside it: the band, not an
// exact compare, decides.
QPointF placeEndOnResize(const QPointF &p, const QRectF &before, const QRectF &after, CentreLine centreLine);

#endif
