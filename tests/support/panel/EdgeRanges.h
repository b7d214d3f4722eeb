#ifndef LX_TESTS_EDGERANGES_H
#define LX_TESTS_EDGERANGES_H

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace LxTest {

// A minimum and a maximum at the edges of int: widths of 2^31 (which Qt's
// slider divides by 0), wider ones, the widest that a slider steps one by
// one and the first that it maps, and a width that Qt places wrongly on a
// long track. With the values one step of a slider (65535 steps at most) and
// of a roller (2^31 - 1 steps) below the maximum and above the minimum.
struct EdgeRange
{
    const char *name;
    int minimum;
    int maximum;
    int sliderBelow;
    int sliderAbove;
    int rollerBelow;
    int rollerAbove;
};

const QList<EdgeRange> &edgeRanges();

// A real minimum and maximum of a plot at the edges of double: the widest,
// the largest alone, none wide, crossed, and the two smallest.
struct EdgeRealRange
{
    const char *name;
    double minimum;
    double maximum;
};

const QList<EdgeRealRange> &edgeRealRanges();

// A panel (the children of "gui") with, for each edge range, a slider and a
// roller of either orientation, a spin box and a filling colour bar of
// either direction, each short and long (the output elements bound to an
// integer output port each, in that order, short ones at their maximum,
// long ones one above their minimum), and plots of the edge real ranges
// that Qwt can divide.
QByteArray edgeRangesPanel();
// What the panel's outputs send before any input: each element's value.
QByteArray edgeRangesOutputs();

// The element types that take a whole-number range.
const QStringList &rangedElementTypes();
// A frame "F" with one element of each ranged type, named after its type,
// in the range minimum to maximum at value.
QByteArray rangedElementsFrame(int minimum, int maximum, int value);

} // namespace LxTest

#endif
