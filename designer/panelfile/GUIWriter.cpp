/*
 * Turns a panel into a tree of XML elements and saves it as bytes. saveGUIFile checks the panel,
 * builds the tree with a GUIWriter, formats it and checks its size, and only then touches the
 * path, so a refusal on the way leaves the disk alone. The tree grows from the top down: writeGUI
 * calls writePort and writeFrame, writeFrame calls writeElement, and frame and elements share
 * writeProperties, which asks writePropertyValue for one element per property. The nodes all come
 * from document_, and a null element means that there is nothing to write.
 */
#include "panelfile/GUIWriter.h"

#include "panelfile/PanelFileNames.h"
#include "panelfile/PanelLimits.h"
#include "panelfile/PropertyValue.h"

#include "Common/Coord2D.h"
#include "Common/ImagePath.h"
#include "Common/PortRef.h"
#include "Common/TypedObject.h"
#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/Port.h"
#include "Ports/StringInputPort.h"

#include "files/BoundedRead.h"
#include "files/WholeFile.h"
#include "files/XmlText.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QUrl>

#include <iterator>
#include <utility>

namespace {

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

void setPosition(QDomElement &element, int x, int y)
{
    element.setAttribute(PanelFile::X, x);
    element.setAttribute(PanelFile::Y, y);
}

// UTF-8 without declaration, two spaces of indentation.
const XmlText::Format &panelFileFormat()
{
    // Built on the first call and then shared; the names come from AttributeOrder, so a new
    // attribute gets its place in the text there.
    static const XmlText::Format format{
        QStringList(std::begin(PanelFile::AttributeOrder), std::end(PanelFile::AttributeOrder)), 2, false};
    return format;
}

} // namespace

bool saveGUIFile(GUI *gui, const QString &path, QString *reason)
{
    // Stands in for a missing reason, so that the code below can set and test why without a null
    // check.
    QString ignored;
    QString &why = reason ? *reason : ignored;
    // A file that the reader refuses is not written: the old file stays.
    why = PanelLimits::checkPanel(gui);
    if (!why.isEmpty())
        return false;
    // The braces matter: with round brackets the line would declare a function. The null document
    // is replaced in the constructor.
    GUIWriter writer{QDomDocument()};
    // The root is formatted directly, without being attached to the document.
    const QByteArray bytes = XmlText::write(writer.writeGUI(gui), panelFileFormat());
    // The size is known only now, as a character outside ASCII takes more than one byte in UTF-8.
    // A file of exactly MaxFileBytes still passes.
    if (bytes.size() > BoundedRead::MaxFileBytes) {
        why = QStringLiteral("The file would hold %1 bytes, more than the %2 bytes allowed")
                  .arg(bytes.size())
                  .arg(BoundedRead::MaxFileBytes);
        return false;
    }
    // An uncommitted file is discarded: the old file stays whole.
    return WholeFile::save(path, bytes, &why);
}

GUIWriter::GUIWriter(const QDomDocument &document)
    // A default-constructed document is null and creates only null nodes.
    : document_(document.isNull() ? QDomDocument(QString()) : document)
{
}

// Tries each type in turn; qobject_cast gives null for a null object too, so that also ends in the
// null element.
QDomElement GUIWriter::serializeObject(QObject *object)
{
    if (Port *port = qobject_cast<Port *>(object))
        return writePort(port);
    if (Element *element = qobject_cast<Element *>(object))
        return writeElement(element);
    if (Frame *frame = qobject_cast<Frame *>(object))
        return writeFrame(frame);
    return QDomElement();
}

QDomElement GUIWriter::writeGUI(GUI *gui)
{
    QDomElement root = document_.createElement(PanelFile::Gui);
    root.setAttribute(PanelFile::Version, QCoreApplication::applicationVersion());
    const std::pair<const char *, PortsList *> sections[] = {{PanelFile::Inputs, gui->inputPortsList()},
                                                             {PanelFile::Outputs, gui->outputPortsList()}};
    // Both sections are written even when a list has no ports: the panel then holds an empty
    // "inputs" or "outputs" element.
    for (const auto &[tag, list] : sections) {
        QDomElement section = document_.createElement(tag);
        for (Port *port : list->ports())
            section.appendChild(writePort(port));
        root.appendChild(section);
    }
    root.appendChild(writeFrame(gui->frame()));
    return root;
}

QDomElement GUIWriter::writePort(Port *port)
{
    QDomElement element = document_.createElement(PanelFile::Port);
    element.setAttribute(PanelFile::Name, port->name());
    element.setAttribute(PanelFile::Type, port->type());
    const DataDesc desc = port->dataDesc();
    // A text port always carries its length: its field in the exchange
    // buffer has that length, also when it is 1.
    if (desc.size > 1 || qobject_cast<StringInputPort *>(port))
        element.setAttribute(PanelFile::Size, desc.size);
    // Type number and size, parted by a space: type 1 with size 4 gives "1 4". The size is here
    // even where the attribute above is left out, as in "1 1".
    element.setAttribute(PanelFile::ScicosDesc, QStringLiteral("%1 %2").arg(int(desc.type)).arg(desc.size));
    return element;
}

QDomElement GUIWriter::writeFrame(Frame *frame)
{
    QDomElement element = document_.createElement(PanelFile::Frame);
    writeProperties(frame, element);
    // The elements come after the frame's own properties and keep the order of the frame's list.
    for (Element *child : frame->elements())
        element.appendChild(writeElement(child));
    return element;
}

QDomElement GUIWriter::writeElement(Element *element)
{
    QDomElement node = document_.createElement(PanelFile::Element);
    node.setAttribute(PanelFile::Type, element->type());
    writeProperties(element, node);
    return node;
}

void GUIWriter::writeProperties(QObject *object, QDomElement &parent)
{
    for (const QMetaProperty &property : TypedObject::propertiesList(object->metaObject())) {
        const QDomElement element = writePropertyValue(property, property.read(object));
        if (!element.isNull())
            parent.appendChild(element);
    }
}

QDomElement GUIWriter::textElement(const QString &tag, const QString &text)
{
    QDomElement element = document_.createElement(tag);
    element.appendChild(document_.createTextNode(text));
    return element;
}

QDomElement GUIWriter::writePropertyValue(const QMetaProperty &property, const QVariant &value)
{
    // Comes before any conversion: a property that is not stored, or a size of 0 x 0, leaves no
    // element at all, whatever its kind.
    if (!property.isStored() || PanelLimits::isUnsized(property, value))
        return QDomElement();
    const QString tag = QString::fromLatin1(property.name());
    const PropertyValueKind kind = propertyValueKind(property);
    // There is no default case, so a compiler can warn of a kind that is not handled; such a kind
    // would reach the null element at the end.
    switch (kind) {
    case PropertyValueKind::Unsupported:
        return QDomElement();
    case PropertyValueKind::Bool:
        return textElement(tag, boolText(value.toBool()));
    case PropertyValueKind::Enum: {
        const QString key = enumKey(property, value);
        return key.isNull() ? QDomElement() : textElement(tag, key);
    }
    case PropertyValueKind::String:
    case PropertyValueKind::Url:
    case PropertyValueKind::InputPortRef:
    case PropertyValueKind::OutputPortRef: {
        // An unbound port reference is left out like an empty text.
        const QString text = propertyValueText(kind, value);
        return text.isEmpty() ? QDomElement() : textElement(tag, text);
    }
    case PropertyValueKind::Int:
    case PropertyValueKind::Double:
    case PropertyValueKind::Font:
        // Unlike the texts above, these are written without a test for an empty text.
        return textElement(tag, propertyValueText(kind, value));
    case PropertyValueKind::Color: {
        const QColor color = value.value<QColor>();
        // An invalid colour has 0 for red, green and blue, so its attributes would look like those
        // of black.
        if (!color.isValid())
            return QDomElement();
        QDomElement element = document_.createElement(tag);
        element.setAttribute(PanelFile::Red, color.red());
        element.setAttribute(PanelFile::Green, color.green());
        element.setAttribute(PanelFile::Blue, color.blue());
        element.setAttribute(PanelFile::Alpha, color.alpha());
        return element;
    }
    case PropertyValueKind::Coord2D: {
        const Coord2D coord = value.value<Coord2D>();
        QDomElement element = document_.createElement(tag);
        setPosition(element, coord.x(), coord.y());
        return element;
    }
    case PropertyValueKind::Rect: {
        const QRect rect = value.toRect();
        QDomElement element = document_.createElement(tag);
        // A QRect counts its last column and row as inside, so the extent is written instead of
        // the right and bottom edges: left 10 and right 29 give x 10 and width 20.
        setPosition(element, rect.left(), rect.top());
        element.setAttribute(PanelFile::Width, rect.width());
        element.setAttribute(PanelFile::Height, rect.height());
        return element;
    }
    case PropertyValueKind::Point: {
        const QPoint point = value.toPoint();
        QDomElement element = document_.createElement(tag);
        setPosition(element, point.x(), point.y());
        return element;
    }
    case PropertyValueKind::ImagePath: {
        const ImagePath path = value.value<ImagePath>();
        if (path.isNull())
            return QDomElement();
        // One element carries both parts of the value: the path as its text, the folder flag as an
        // attribute of "true" or "false".
        QDomElement element = textElement(tag, propertyValueText(kind, value));
        element.setAttribute(PanelFile::DefaultFolder, boolText(path.isDefaultFolder()));
        return element;
    }
    }
    return QDomElement();
}
