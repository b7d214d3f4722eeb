/*
 * Generates a panel full of elements with extreme ranges, and the bytes its output ports should
 * send at first. Both come from the same walk over lengths, orientations, ranges and types, so the
 * n-th word of the bytes belongs to the n-th port of the panel. The tables of ranges feed that
 * walk and the plots, and a small layout helper gives each element its place in the frame. A
 * separate function makes a plain frame for one range chosen by the caller.
 */
#include "EdgeRanges.h"

#include <QtEndian>

#include <cmath>
#include <functional>
#include <limits>

namespace LxTest {

namespace {

const int Largest = std::numeric_limits<int>::max();
const int Lowest = std::numeric_limits<int>::min();

const int ShortSide = 120;
const int LongSide = 1000;
const int Thickness = 30;
// Wide enough for two long horizontal elements in a row: the second ends at 10 + 1000 + 10 + 1000
// = 2020, within the limit of 2090.
const int FrameWidth = 2100;

// The value each output element holds: short ones at the maximum, long ones
// one above the minimum, where it is not the only value.
int heldValue(const EdgeRange &range, bool longSide)
{
    // For -1..2^31-1 a short element holds 2147483647 and a long one 0. The comparison below also
    // keeps minimum + 1 from overflowing in the range that consists of the largest int alone.
    if (!longSide)
        return range.maximum;
    return range.maximum > range.minimum ? range.minimum + 1 : range.minimum;
}

// Calls the writer for each element in the panel's order: short ones, then
// long ones; of each, the horizontal ones, then the vertical ones (a spin
// box is only horizontal), which makes rows of one height.
void forEachRangedElement(const std::function<void(const char *, bool, bool, const EdgeRange &)> &write)
{
    // The nesting order is the order of the ports, so changing it changes the panel and the
    // expected bytes together. With 11 ranges, each length yields 44 horizontal and 33 vertical
    // elements.
    for (const bool longSide : {false, true}) {
        for (const bool vertical : {false, true}) {
            for (const EdgeRange &range : edgeRanges()) {
                for (const char *type : {"slider", "roller", "spinbox", "filling-color-bar"}) {
                    if (!vertical || qstrcmp(type, "spinbox") != 0)
                        write(type, vertical, longSide, range);
                }
            }
        }
    }
}

// Places elements left to right in rows across the frame.
class Flow
{
public:
    // Returns the position and size properties and moves on to the next free place, so it must be
    // called exactly once for each element.
    QByteArray place(int width, int height)
    {
        // Starts a new row when the element would run into the right margin of 10; the next row
        // begins 10 below the tallest element of this one.
        if (x_ + width > FrameWidth - 10) {
            x_ = 10;
            y_ += rowHeight_ + 10;
            rowHeight_ = 0;
        }
        const QByteArray text = QStringLiteral("<position x='%1' y='%2'/><size x='%3' y='%4'/>")
                                    .arg(x_)
                                    .arg(y_)
                                    .arg(width)
                                    .arg(height)
                                    .toLatin1();
        x_ += width + 10;
        rowHeight_ = qMax(rowHeight_, height);
        return text;
    }
    // The frame height that holds everything placed so far, with a margin of 10; it is final only
    // after the last element is placed.
    int bottom() const { return y_ + rowHeight_ + 10; }

private:
    int x_ = 10;
    int y_ = 10;
    int rowHeight_ = 0;
};

} // namespace

const QList<EdgeRange> &edgeRanges()
{
    // The last four numbers are worked out from the width. The whole int range is 4294967295 wide,
    // so a slider step is 4294967295 / 65535 = 65537, giving 2147483647 - 65537 = 2147418110 below
    // and -2147418111 above. A roller step there is just over 2, giving 2147483645 and
    // -2147483646. For 0..200000 a slider step is about 3.05, hence 199997 and 3, while the roller
    // moves by 1.
    static const QList<EdgeRange> ranges = {
        {"-1..2^31-1", -1, Largest, 2147450878, 32768, 2147483646, 0},
        {"-2^31+1..1", -Largest, 1, -32768, -2147450878, 0, -2147483646},
        {"-2^30..2^30", -1073741824, 1073741824, 1073709055, -1073709055, 1073741823, -1073741823},
        {"-2^31..0", Lowest, 0, -32769, -2147450879, -1, -2147483647},
        {"whole int", Lowest, Largest, 2147418110, -2147418111, 2147483645, -2147483646},
        {"0..2^31-1", 0, Largest, 2147450879, 32768, 2147483646, 1},
        {"-2^31..-1", Lowest, -1, -32769, -2147450880, -2, -2147483647},
        {"0..200000", 0, 200000, 199997, 3, 199999, 1},
        {"0..65535", 0, 65535, 65534, 1, 65534, 1},
        {"0..65536", 0, 65536, 65535, 1, 65535, 1},
        {"2^31-1 alone", Largest, Largest, Largest, Largest, Largest, Largest},
    };
    return ranges;
}

const QList<EdgeRealRange> &edgeRealRanges()
{
    const double largest = std::numeric_limits<double>::max();
    // The smallest positive double; twice that is the very next one, so the last range is as
    // narrow as a range of two different doubles can be.
    const double smallest = std::numeric_limits<double>::denorm_min();
    static const QList<EdgeRealRange> ranges = {
        {"whole double", -largest, largest},
        {"largest alone", largest, largest},
        {"0 alone", 0, 0},
        {"crossed", 1, -1},
        {"two smallest", smallest, 2 * smallest},
    };
    return ranges;
}

QByteArray edgeRangesPanel()
{
    QByteArray ports;
    QByteArray elements;
    Flow flow;
    int count = 0;
    forEachRangedElement([&](const char *type, bool vertical, bool longSide, const EdgeRange &range) {
        const bool bar = qstrcmp(type, "filling-color-bar") == 0;
        const int length = longSide ? LongSide : ShortSide;
        // The number counts every element, bars included, and a port takes its element's number.
        // Port names therefore have gaps: after p1, p2 and p3 comes the bar e4, then p5.
        QByteArray element = QByteArray("<element type='") + type + "'><name>e" + QByteArray::number(++count) +
                             "</name>" + (vertical ? flow.place(Thickness, length) : flow.place(length, Thickness));
        // A bar only displays, so it gets no port, names its direction instead of a vertical flag,
        // and stands at its maximum in both lengths.
        if (bar) {
            element += QByteArray("<orientation>") + (vertical ? "BottomToTop" : "LeftToRight") + "</orientation>";
        } else {
            const QByteArray port = "p" + QByteArray::number(count);
            ports += "<port name='" + port + "' type='integer-output'/>";
            element += "<outputPort>" + port + "</outputPort>";
            if (vertical)
                element += "<vertical>true</vertical>";
        }
        element += "<maximum>" + QByteArray::number(range.maximum) + "</maximum><minimum>" +
                   QByteArray::number(range.minimum) + "</minimum><value>" +
                   QByteArray::number(bar ? range.maximum : heldValue(range, longSide)) + "</value></element>";
        elements += element;
    });
    for (const EdgeRealRange &range : edgeRealRanges()) {
        // Qwt divides no scale wider than a double: it warns on stderr and
        // draws the plot without a scale.
        if (std::isinf(range.maximum - range.minimum))
            continue;
        // 17 significant digits are enough for a double to be read back exactly.
        elements += "<element type='plot'>" + flow.place(200, 100) +
                    "<scrollWindow>1000000</scrollWindow><yScaleType>Manual</yScaleType><yMinimum>" +
                    QByteArray::number(range.minimum, 'g', 17) + "</yMinimum><yMaximum>" +
                    QByteArray::number(range.maximum, 'g', 17) + "</yMaximum></element>";
    }
    // The height is asked for only here, when elements and plots have all been placed.
    return "<outputs>" + ports + "</outputs><frame><name>Edges</name><size x='" + QByteArray::number(FrameWidth) +
           "' y='" + QByteArray::number(flow.bottom()) + "'/>" + elements + "</frame>";
}

QByteArray edgeRangesOutputs()
{
    QByteArray bytes;
    // Bars are left out because they have no port. The rest come to 55 for each length, so 110
    // values of 4 bytes, 440 bytes in all.
    forEachRangedElement([&](const char *type, bool, bool longSide, const EdgeRange &range) {
        if (qstrcmp(type, "filling-color-bar") == 0)
            return;
        char word[4];
        qToLittleEndian<qint32>(heldValue(range, longSide), word);
        bytes += QByteArray(word, 4);
    });
    return bytes;
}

const QStringList &rangedElementTypes()
{
    static const QStringList types = {"slider", "roller", "spinbox", "filling-color-bar"};
    return types;
}

// The numbers are written as given, without a check, so a caller can also ask for crossed limits
// or a value outside them. The elements all lie on the same spot.
QByteArray rangedElementsFrame(int minimum, int maximum, int value)
{
    QByteArray elements;
    for (const QString &type : rangedElementTypes()) {
        elements += "<element type='" + type.toLatin1() + "'><name>" + type.toLatin1() +
                    "</name><position x='10' y='10'/><size x='120' y='30'/>"
                    "<minimum>" + QByteArray::number(minimum) + "</minimum><maximum>" +
                    QByteArray::number(maximum) + "</maximum><value>" + QByteArray::number(value) +
                    "</value></element>";
    }
    return "<frame><name>F</name><size x='400' y='300'/>" + elements + "</frame>";
}

} // namespace LxTest
