#ifndef DESIGNER_PANELFILE_PANELLIMITS_H
#define DESIGNER_PANELFILE_PANELLIMITS_H

#include "canvas/SizeLimits.h"
#include "Common/Coord2D.h"
#include "link/LinkFrame.h"

#include <QMetaProperty>
#include <QString>
#include <QVariant>

// Values of a panel file that size memory or painting, each bounded far
// above any real panel; the reader refuses a file that breaks one.
namespace PanelLimits {

// A panel nests gui, frame, element and property: a few levels.
const int MaxDepth = 32;
// Some 30,000 sibling widgets crash Qt's painting.
const int MaxElements = 2000;
// The designer's editors give frames and elements no larger size.
const int MaxSize = SizeLimits::Maximum;
// Samples a plot keeps in view, two doubles each.
const int MaxScrollWindow = 1000000;
// One ports list is one frame of the panel link.
const qint64 MaxPortBytes = PanelLink::MaxPayloadSize;

// Empty when size fits MaxSize; else the message for the element at line.
QString checkSize(const Coord2D &size, int line);

// Empty when the value of property fits its limit; else the message for the
// property element at line.
QString checkProperty(const QMetaProperty &property, const QVariant &value, int line);

} // namespace PanelLimits

#endif
