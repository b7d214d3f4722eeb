#ifndef DESIGNER_PANELFILE_FRAMEFIT_H
#define DESIGNER_PANELFILE_FRAMEFIT_H

#include "Common/Coord2D.h"

#include <QString>

class Element;

// How a frame keeps its elements inside: the panel reader for what a file
// holds, the frame's size command for what a smaller frame no longer holds.
namespace FrameFit {

struct Placement
{
    Coord2D position;
    Coord2D size;

    bool operator==(const Placement &other) const { return position == other.position && size == other.size; }
    bool operator!=(const Placement &other) const { return !(*this == other); }
};

Placement placementOf(const Element *element);

// The element keeps its size and moves towards the frame's top-left corner
// as far as it reaches out; only where it is larger than the frame is it
// cut to the frame. Element's own clamps then leave it as it is.
Placement fitted(const Placement &placement, const Coord2D &frameSize);

// "Element 3 "plot"<place> kept inside the frame: position 150, 150 became
// 100, 100 and size ...", naming what changed; position is the element's
// place in its frame, from 1.
QString note(int position, const QString &name, const QString &place, const Placement &before,
             const Placement &after);

} // namespace FrameFit

#endif
