/*
 * Checks the values of a panel against fixed limits and works out which values an edit may still
 * give. A check returns a message, empty when the value fits; checkPanel runs the checks over the
 * input ports, the output ports, the frame and its elements, in that order, and stops at the first
 * fault. The overloads that take a line only turn it into a place text and call the others, so the
 * wording is the same for a file and for a panel. editRanges and the two room functions use the
 * same constants before a change is made.
 */
#include "panelfile/PanelLimits.h"

#include "panelfile/PanelFileNames.h"
#include "panelfile/PortNames.h"
#include "panelfile/PropertyValue.h"

#include "Common/TypedObject.h"
#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/Port.h"
#include "Ports/StringInputPort.h"

#include "files/XmlText.h"

#include <limits>
#include <memory>

namespace PanelLimits {

namespace {

QString atLine(int line)
{
    return QStringLiteral(" at line %1").arg(line);
}

// The largest value the reader takes for a whole-number property.
int largestValue(const QMetaProperty &property)
{
    // Only an int property of this name has a limit of its own; for others the limit is the
    // largest int, which no int can exceed.
    if (property.userType() == QMetaType::Int && qstrcmp(property.name(), "scrollWindow") == 0)
        return MaxScrollWindow;
    return std::numeric_limits<int>::max();
}

// A text that the file could not hold as it is.
QString checkText(const char *property, const QString &text, const QString &place)
{
    const QString reason = XmlText::unwritableCharacter(text);
    if (reason.isEmpty())
        return QString();
    return QStringLiteral("Property \"%1\"%2 holds %3").arg(QString::fromLatin1(property), place, reason);
}

QString checkProperties(const QObject *object, const QString &place)
{
    for (const QMetaProperty &property : TypedObject::propertiesList(object->metaObject())) {
        const QVariant value = property.read(object);
        QString fault = checkProperty(property, value, place);
        // Only a stored property is tested for its text, as the writer leaves out the others.
        if (fault.isEmpty() && property.isStored())
            fault = checkText(property.name(), propertyValueText(propertyValueKind(property), value), place);
        if (!fault.isEmpty())
            return fault;
    }
    return QString();
}

QString checkPorts(const PortsList *list, bool input)
{
    // Running total up to and including the present port: ports of 8, 8 and 4 bytes give 8, 16 and
    // 20. The message therefore names the port that first goes beyond the limit.
    qint64 bytes = 0;
    PortNames::Check names(input);
    const QList<Port *> &ports = list->ports();
    for (int i = 0; i < ports.size(); ++i) {
        const Port *port = ports.at(i);
        bytes += port->byteSize();
        QString fault = checkPortBytes(port, bytes, QString());
        // The name check counts its calls to know a port's position, so it must see the ports one
        // by one in list order.
        if (fault.isEmpty())
            fault = names.next(port, QString());
        if (fault.isEmpty())
            fault = checkText("name", port->name(),
                              QStringLiteral(" of %1 port %2").arg(input ? "input" : "output").arg(i + 1));
        if (!fault.isEmpty())
            return fault;
    }
    return QString();
}

// What the rest of a ports list leaves of one frame.
qint64 portRoom(const PortsList *list, const Port *except)
{
    // The bytes of the excepted port count as free, since a new length replaces them: in a list of
    // 100 bytes, a port of 20 leaves 80 taken. Without a list nothing is taken.
    const qint64 others = list ? list->totalByteSize() - (except ? except->byteSize() : 0) : 0;
    return MaxPortBytes - others;
}

} // namespace

bool isUnsized(const QMetaProperty &property, const QVariant &value)
{
    // Both sides must be 0; a size of 0 x 5 is a size like any other and is written.
    return qstrcmp(property.name(), "size") == 0 && value.userType() == Coord2D::MetaType
           && value.value<Coord2D>() == Coord2D(0, 0);
}

QString checkSize(const Coord2D &size, const QString &place)
{
    // The three texts go in with one arg call, so that a "%2" inside place, which can hold an
    // element's name, stays as it is.
    const QString subject =
        QStringLiteral("Size%1 is %2 x %3").arg(place, QString::number(size.x()), QString::number(size.y()));
    if (size.x() < 0 || size.y() < 0)
        return subject + QStringLiteral(", smaller than 0 x 0");
    // The limit itself is allowed, and so is 0: 16384 x 0 passes, 16385 x 10 does not.
    if (size.x() <= MaxSize && size.y() <= MaxSize)
        return QString();
    return subject + QStringLiteral(", larger than %1 x %1").arg(MaxSize);
}

QString checkSize(const Coord2D &size, int line)
{
    return checkSize(size, atLine(line));
}

QString checkProperty(const QMetaProperty &property, const QVariant &value, const QString &place)
{
    if (qstrcmp(property.name(), "size") == 0 && value.canConvert<Coord2D>())
        return checkSize(value.value<Coord2D>(), place);
    // Just an upper bound: for scrollWindow 1000000 passes and 1000001 is refused. A value that
    // does not convert to a whole number counts as 0 and passes.
    const int largest = largestValue(property);
    if (value.toInt() <= largest)
        return QString();
    return QStringLiteral("Property \"%1\"%2 is %3, larger than %4")
        .arg(QString::fromLatin1(property.name()), place)
        .arg(value.toInt())
        .arg(largest);
}

QString checkProperty(const QMetaProperty &property, const QVariant &value, int line)
{
    return checkProperty(property, value, atLine(line));
}

QString checkElementCount(int position, const QString &place)
{
    if (position <= MaxElements)
        return QString();
    return QStringLiteral("Element%1 is more than the %2 elements a frame may hold").arg(place).arg(MaxElements);
}

QString checkElementCount(int position, int line)
{
    return checkElementCount(position, atLine(line));
}

QString checkPortBytes(const Port *port, qint64 bytes, const QString &place)
{
    if (bytes <= MaxPortBytes)
        return QString();
    return QStringLiteral("Port \"%1\"%2 makes the %3 ports larger than %4 bytes")
        .arg(port->name(), place, port->isInput() ? QStringLiteral("input") : QStringLiteral("output"))
        .arg(MaxPortBytes);
}

QString checkPortBytes(const Port *port, qint64 bytes, int line)
{
    return checkPortBytes(port, bytes, atLine(line));
}

// The text begins with a space because callers put it straight after a word: "Element" gives
// "Element 3 "pump"", and without a name "Element 3".
QString elementName(int position, const QString &name)
{
    return QStringLiteral(" %1").arg(position) + (name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name));
}

QString checkPanel(const GUI *gui)
{
    QString fault = checkPorts(gui->inputPortsList(), true);
    if (fault.isEmpty())
        fault = checkPorts(gui->outputPortsList(), false);
    if (fault.isEmpty())
        fault = checkProperties(gui->frame(), QStringLiteral(" of the frame"));
    // The loop condition also tests fault, so no element is looked at once the ports or the frame
    // have failed.
    const QList<Element *> elements = gui->frame()->elements();
    for (int i = 0; i < elements.size() && fault.isEmpty(); ++i) {
        const QString element = elementName(i + 1, elements.at(i)->name());
        fault = checkElementCount(i + 1, element);
        if (fault.isEmpty())
            fault = checkProperties(elements.at(i), QStringLiteral(" of element") + element);
    }
    return fault;
}

namespace {

IntRange sizeRange(int largest)
{
    // The upper end is held between MinSize and MaxSize, so the range is never empty: a largest
    // side of 0 gives 1 to 1, 300 gives 1 to 300, and 20000 gives 1 to 16384.
    return {MinSize, qBound(MinSize, largest, MaxSize)};
}

QList<IntRange> pointRanges(const QObject *object, const QMetaProperty &property)
{
    const IntRange any = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    const bool size = qstrcmp(property.name(), "size") == 0;
    const auto *element = qobject_cast<const Element *>(object);
    if (size && !element)
        return {sizeRange(MaxSize), sizeRange(MaxSize)};
    if (size)
        return {sizeRange(element->largestSize().width()), sizeRange(element->largestSize().height())};
    // Only an element's position is bounded, starting at 0; any other point may take every int.
    if (element && qstrcmp(property.name(), "position") == 0) {
        const Coord2D largest = element->largestPosition();
        return {{0, largest.x()}, {0, largest.y()}};
    }
    return {any, any};
}

// A bound within the object's other bound: the widget of a slider, a roller
// or a spin box would move a crossed bound without its element, and the file
// would open with another value.
IntRange wholeRange(const QObject *object, const QMetaProperty &property)
{
    const IntRange range = {std::numeric_limits<int>::min(), largestValue(property)};
    const bool minimum = qstrcmp(property.name(), PanelFile::Minimum) == 0;
    if (!minimum && qstrcmp(property.name(), PanelFile::Maximum) != 0)
        return range;
    // An object without the other bound gives an invalid variant here, whose type is not int, and
    // the property keeps its plain range.
    const QVariant other = object->property(minimum ? PanelFile::Maximum : PanelFile::Minimum);
    return other.userType() == QMetaType::Int ? boundRange(property, other.toInt()) : range;
}

} // namespace

QList<IntRange> editRanges(const QObject *object, const QMetaProperty &property)
{
    if (property.userType() == Coord2D::MetaType)
        return pointRanges(object, property);
    // The second test keeps out an enum that reports int as its type.
    if (property.userType() != QMetaType::Int || property.isEnumType())
        return {};
    if (auto *text = qobject_cast<const StringInputPort *>(object); text && qstrcmp(property.name(), "length") == 0) {
        // A length below 1 reads back as the default length.
        const qint64 room = portRoom(qobject_cast<const PortsList *>(text->parent()), text);
        // With 50 bytes left by the other ports the length may be 1 to 50. When nothing is left,
        // qMax keeps the range at 1 to 1 instead of turning it round.
        return {{1, int(qMax<qint64>(1, room))}};
    }
    return {wholeRange(object, property)};
}

// Both ranges include other, so the bounds may be equal: beside 10, a minimum goes up to 10 and a
// maximum starts at 10. Any name but "minimum" is taken as a maximum.
IntRange boundRange(const QMetaProperty &bound, int other)
{
    if (qstrcmp(bound.name(), PanelFile::Minimum) == 0)
        return {std::numeric_limits<int>::min(), other};
    return {other, std::numeric_limits<int>::max()};
}

bool hasRoomForElement(const Frame *frame)
{
    // Asks about one more element, hence the strict comparison: 1999 elements leave room, 2000 do
    // not.
    return frame->elements().size() < MaxElements;
}

bool hasRoomForPort(const GUI *gui, const QString &type)
{
    // A nameless port without a parent, made only to learn its direction and its size in bytes;
    // the unique_ptr deletes it on return.
    const std::unique_ptr<Port> probe(Port::createPort(type, QString(), nullptr));
    if (!probe)
        return true;
    const PortsList *list = probe->isInput() ? gui->inputPortsList() : gui->outputPortsList();
    return probe->byteSize() <= portRoom(list, nullptr);
}

} // namespace PanelLimits
