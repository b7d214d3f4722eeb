#include "panelfile/GUIReader.h"

#include "panelfile/PanelFileNames.h"
#include "panelfile/PropertyOrder.h"
#include "panelfile/PropertyValue.h"

#include "Common/Coord2D.h"
#include "Common/CustomTypes.h"
#include "Common/ImagePath.h"
#include "Common/PortRef.h"
#include "Common/TypedObject.h"
#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/Port.h"
#include "Ports/StringInputPort.h"

#include <QCoreApplication>
#include <QColor>
#include <QFile>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QUrl>

namespace {

QString loadWarning;
QList<SkippedObject> loadSkipped;

// The character data of the element's first child; empty for anything else.
QString elementText(const QDomElement &element)
{
    const QDomNode first = element.firstChild();
    return first.isCharacterData() ? first.toCharacterData().data() : QString();
}

int intAttribute(const QDomElement &element, const QString &name, int missing = 0)
{
    if (!element.hasAttribute(name))
        return missing;
    bool ok = false;
    const int value = element.attribute(name).toInt(&ok, 10);
    return ok ? value : 0;
}

QVariant readColor(const QDomElement &element)
{
    const int components[] = {intAttribute(element, PanelFile::Red), intAttribute(element, PanelFile::Green),
                              intAttribute(element, PanelFile::Blue),
                              intAttribute(element, PanelFile::Alpha, 255)};
    for (int component : components) {
        if (component < 0 || component > 255)
            return QColor();
    }
    return QColor(components[0], components[1], components[2], components[3]);
}

QVariant readNumber(const QString &text, PropertyValueKind kind)
{
    bool ok = false;
    if (kind == PropertyValueKind::Int) {
        const int value = text.toInt(&ok, 10);
        return ok ? QVariant(value) : QVariant();
    }
    const double value = text.toDouble(&ok);
    return ok ? QVariant(value) : QVariant();
}

// Files written by the designer hold every port in the section of its
// direction; a port found in the other section joins its own direction's
// list, so that the exchange buffers hold only ports of their direction.
void addToPanel(GUI *gui, Port *port)
{
    (port->isInput() ? gui->inputPortsList() : gui->outputPortsList())->addPort(port, false);
}

void skip(SkippedObject::Kind kind, const QDomElement &element, const QString &name)
{
    loadSkipped.append({kind, name, element.attribute(PanelFile::Type), element.lineNumber()});
}

void readPorts(GUI *gui, const QDomElement &section)
{
    for (QDomElement child = section.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (Port *port = readPort(child, gui))
            addToPanel(gui, port);
        else if (child.tagName() == PanelFile::Port)
            skip(SkippedObject::Kind::Port, child, child.attribute(PanelFile::Name));
    }
}

} // namespace

const QString &guiLoadWarning()
{
    return loadWarning;
}

const QList<SkippedObject> &guiLoadSkipped()
{
    return loadSkipped;
}

GUI *loadGUIFile(const QString &path)
{
    loadWarning.clear();
    loadSkipped.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QDomDocument document;
    if (!document.setContent(&file, false))
        return nullptr;
    file.close();
    checkGUIFileVersion(document);
    GUI *gui = readGUI(path, document);
    for (const SkippedObject &skipped : loadSkipped)
        qWarning("%s: %s", qUtf8Printable(path), qUtf8Printable(skipped.message()));
    return gui;
}

void checkGUIFileVersion(const QDomDocument &document)
{
    const QDomElement root = document.firstChildElement(PanelFile::Gui);
    if (root.isNull())
        return;
    const QString fileVersion = root.attribute(PanelFile::Version);
    if (QCoreApplication::applicationVersion() < fileVersion) {
        loadWarning = QObject::tr("You are loading a GUI file created with a newer version of Lumetra: \n"
                                  "unknown GUI elements will be ignored.");
    }
}

GUI *readGUI(const QString &path, const QDomDocument &document)
{
    const QDomElement root = document.firstChildElement(PanelFile::Gui);
    if (root.isNull())
        return nullptr;
    GUI *gui = new GUI(path, nullptr);
    // Ports first: elements bind to ports by name when their references are set.
    readPorts(gui, root.firstChildElement(PanelFile::Inputs));
    readPorts(gui, root.firstChildElement(PanelFile::Outputs));
    readFrame(gui->frame(), root.firstChildElement(PanelFile::Frame));
    return gui;
}

Port *readPort(const QDomElement &element, QObject *parent)
{
    if (element.tagName() != PanelFile::Port)
        return nullptr;
    Port *port = Port::createPort(element.attribute(PanelFile::Type), element.attribute(PanelFile::Name), parent);
    if (StringInputPort *text = qobject_cast<StringInputPort *>(port)) {
        // Zero, negative and unreadable sizes keep the default length.
        const int size = intAttribute(element, PanelFile::Size);
        if (size > 0)
            text->setLength(size);
    }
    return port;
}

void readFrame(Frame *frame, const QDomElement &element)
{
    if (element.tagName() != PanelFile::Frame)
        return;
    // The older form's attributes; property elements override them.
    frame->setName(element.attribute(PanelFile::Name));
    frame->setSize(Coord2D(intAttribute(element, PanelFile::Width), intAttribute(element, PanelFile::Height)));
    readProperties(frame, element);
    for (QDomElement child = element.firstChildElement(PanelFile::Element); !child.isNull();
         child = child.nextSiblingElement(PanelFile::Element)) {
        if (!readElement(child, frame))
            skip(SkippedObject::Kind::Element, child, elementText(child.firstChildElement(PanelFile::Name)));
    }
}

Element *readElement(const QDomElement &element, Frame *frame)
{
    if (element.tagName() != PanelFile::Element)
        return nullptr;
    Element *created = Element::createElement(element.attribute(PanelFile::Type));
    if (!created)
        return nullptr;
    // In the frame first, so that port references find the panel's ports.
    frame->addElement(created);
    readProperties(created, element);
    return created;
}

void readProperties(QObject *target, const QDomElement &element)
{
    QHash<QString, QMetaProperty> properties;
    for (const QMetaProperty &property : TypedObject::propertiesList(target->metaObject()))
        properties.insert(QString::fromLatin1(property.name()), property);
    QList<PropertyWrite> writes;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QMetaProperty property = properties.value(child.tagName());
        const QVariant value = readPropertyValue(child, property);
        if (value.isValid())
            writes.append({property, value});
    }
    orderBounds(target, writes);
    for (const PropertyWrite &write : writes)
        write.property.write(target, write.value);
}

QVariant readPropertyValue(const QDomElement &element, const QMetaProperty &property)
{
    if (!property.isReadable())
        return QVariant();
    const QString text = elementText(element);
    const PropertyValueKind kind = propertyValueKind(property);
    switch (kind) {
    case PropertyValueKind::Unsupported:
        return QVariant();
    case PropertyValueKind::Bool:
        return parseBool(text);
    case PropertyValueKind::Int:
    case PropertyValueKind::Double:
        return readNumber(text, kind);
    case PropertyValueKind::Enum: {
        int value = 0;
        return enumValue(property, text, &value) ? QVariant(value) : QVariant();
    }
    case PropertyValueKind::String:
        return text.isEmpty() ? QVariant() : QVariant(text);
    case PropertyValueKind::Url:
        return text.isEmpty() ? QVariant() : QVariant(QUrl(text));
    case PropertyValueKind::Font:
        return CustomTypes::FontFromString(text);
    case PropertyValueKind::Color:
        return readColor(element);
    case PropertyValueKind::Coord2D:
        return QVariant::fromValue(Coord2D(intAttribute(element, PanelFile::X), intAttribute(element, PanelFile::Y)));
    case PropertyValueKind::Rect:
        return QRect(intAttribute(element, PanelFile::X), intAttribute(element, PanelFile::Y),
                     intAttribute(element, PanelFile::Width), intAttribute(element, PanelFile::Height));
    case PropertyValueKind::Point:
        return QPoint(intAttribute(element, PanelFile::X), intAttribute(element, PanelFile::Y));
    case PropertyValueKind::InputPortRef:
        return text.isEmpty() ? QVariant() : QVariant::fromValue(InputPortRef(text));
    case PropertyValueKind::OutputPortRef:
        return text.isEmpty() ? QVariant() : QVariant::fromValue(OutputPortRef(text));
    case PropertyValueKind::ImagePath: {
        if (text.isEmpty())
            return QVariant();
        const bool defaultFolder = parseBool(element.attribute(PanelFile::DefaultFolder));
        return QVariant::fromValue(ImagePath(text, defaultFolder ? ImagePath::DefaultFolder : ImagePath::XMLFolder));
    }
    }
    return QVariant();
}

bool parseBool(const QString &text)
{
    for (const char *word : {"true", "1", "on"}) {
        if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QObject *deserializeObject(const QDomElement &element, GUI *gui)
{
    if (element.tagName() == PanelFile::Element)
        return readElement(element, gui->frame());
    Port *port = readPort(element, gui);
    if (port)
        addToPanel(gui, port);
    return port;
}
