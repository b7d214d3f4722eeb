#ifndef DESIGNER_PANELFILE_PANELLIMITS_H
#define DESIGNER_PANELFILE_PANELLIMITS_H

#include "Common/Coord2D.h"
#include "link/LinkFrame.h"

#include <QList>
#include <QMetaProperty>
#include <QString>
#include <QVariant>

class Frame;
class GUI;
class Port;
class QObject;

// Values of a panel file that size memory or painting, each bounded far
// above any real panel. The reader refuses a file that breaks one; the
// designer's editors offer no value beyond them, and a panel that breaks one
// is not saved, so that every file the designer writes opens again.
namespace PanelLimits {

// A panel nests gui, frame, element and property: a few levels.
const int MaxDepth = 32;
// Some 30,000 sibling widgets crash Qt's painting.
const int MaxElements = 2000;
// Of a frame or an element, in either direction; the canvas draws no more.
// Files may hold a side of 0, that of no size (files of earlier versions
// hold "0 x 0" for an element or a frame of none); the designer's editors
// give at least MinSize.
const int MinSize = 1;
const int MaxSize = 16384;
// Samples a plot keeps in view, two doubles each.
const int MaxScrollWindow = 1000000;
// One ports list travels in one frame of the panel link, beside a word.
const qint64 MaxPortBytes = PanelLink::MaxPortBytes;

// A frame or an element that its file gave no size has 0 x 0: it is written
// with no size, as read.
bool isUnsized(const QMetaProperty &property, const QVariant &value);

// Each check gives the empty text when the value fits its limit, else the
// message, which names the place: a line of a file, or an object of a panel
// (" of element 3 \"pump\"") put after the subject of the message.

QString checkSize(const Coord2D &size, const QString &place);
QString checkSize(const Coord2D &size, int line);
QString checkProperty(const QMetaProperty &property, const QVariant &value, const QString &place);
QString checkProperty(const QMetaProperty &property, const QVariant &value, int line);
// position: the element's place in its frame, from 1.
QString checkElementCount(int position, const QString &place);
QString checkElementCount(int position, int line);
// bytes: those of the port and of the ports before it in its list.
QString checkPortBytes(const Port *port, qint64 bytes, const QString &place);
QString checkPortBytes(const Port *port, qint64 bytes, int line);

// " 3 \"pump\"": an element by its place in its frame, from 1, and its
// name when it has one; put after "Element" or "element".
QString elementName(int position, const QString &name);

// The first value of the panel that the reader would refuse, or that the
// file could not hold (a port name that binds no one port, a text that XML
// cannot hold), named with its object; empty when there is none.
QString checkPanel(const GUI *gui);

// The whole numbers the designer lets the user give a property of object:
// one range for a whole number, two (x or width, then y or height) for a
// position or a size, none for any other property. A position and a size
// keep an element inside its frame, a minimum and a maximum do not cross.
struct IntRange
{
    int minimum;
    int maximum;
};
QList<IntRange> editRanges(const QObject *object, const QMetaProperty &property);
// The whole numbers that a minimum or a maximum may take beside other, its
// other bound: a minimum at most the maximum, a maximum at least the minimum.
IntRange boundRange(const QMetaProperty &bound, int other);

bool hasRoomForElement(const Frame *frame);
// True for a type that is no registered port type: none is added.
bool hasRoomForPort(const GUI *gui, const QString &type);

} // namespace PanelLimits

#endif
