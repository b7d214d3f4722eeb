#include "panelfile/GUIReader.h"

#include "panelfile/FrameFit.h"
#include "panelfile/PanelFileNames.h"
#include "panelfile/PanelLimits.h"
#include "panelfile/PanelNumbers.h"
#include "panelfile/PortNames.h"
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

#include "files/BoundedRead.h"
#include "files/XmlNesting.h"
#include "files/XmlText.h"

#include <QCoreApplication>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QUrl>

#include <memory>

namespace {

QString loadWarning;
QString loadError;
QList<SkippedObject> loadSkipped;
QStringList loadPortNameFaults;
QStringList loadFittedElements;
QStringList loadLimitedValues;

// The character data of the element's first child; empty for anything else.
QString elementText(const QDomElement &element)
{
    const QDomNode first = element.firstChild();
    return first.isCharacterData() ? first.toCharacterData().data() : QString();
}

// The whole number of the attribute, or missing when the element lacks it.
// A text that is no whole number gives 0 and leaves its refusal in error,
// unless error already holds one.
int intAttribute(const QDomElement &element, const QString &name, QString *error, int missing = 0)
{
    if (!element.hasAttribute(name))
        return missing;
    int value = 0;
    const QString refusal =
        readWholeNumber(element.attribute(name), QStringLiteral("Attribute \"%1\" of \"%2\"").arg(name, element.tagName()),
                        element.lineNumber(), &value);
    if (error->isEmpty())
        *error = refusal;
    return value;
}

QVariant readColor(const QDomElement &element, QString *error)
{
    const int components[] = {intAttribute(element, PanelFile::Red, error),
                              intAttribute(element, PanelFile::Green, error),
                              intAttribute(element, PanelFile::Blue, error),
                              intAttribute(element, PanelFile::Alpha, error, 255)};
    for (int component : components) {
        if (component < 0 || component > 255)
            return QColor();
    }
    return QColor(components[0], components[1], components[2], components[3]);
}

// The element's text as a number of the kind; invalid, with the refusal in
// error, when it is none.
QVariant readNumber(const QDomElement &element, PropertyValueKind kind, QString *error)
{
    const QString subject = QStringLiteral("Property \"%1\"").arg(element.tagName());
    if (kind == PropertyValueKind::Int) {
        int value = 0;
        *error = readWholeNumber(elementText(element), subject, element.lineNumber(), &value);
        return error->isEmpty() ? QVariant(value) : QVariant();
    }
    double value = 0;
    *error = readRealNumber(elementText(element), subject, element.lineNumber(), &value);
    return error->isEmpty() ? QVariant(value) : QVariant();
}

// Files written by the designer hold every port in the section of its
// direction; a port found in the other section joins its own direction's
// list, so that the exchange buffers hold only ports of their direction.
void addToPanel(GUI *gui, Port *port)
{
    (port->isInput() ? gui->inputPortsList() : gui->outputPortsList())->addPort(port, false);
}

// A port list's child that gave no port, or a frame's child that gave no
// element and names no property of the frame.
void skip(SkippedObject::Kind kind, const QDomElement &element)
{
    const bool port = kind == SkippedObject::Kind::Port;
    const QString name = port ? element.attribute(PanelFile::Name)
                              : elementText(element.firstChildElement(PanelFile::Name));
    const QString expected = port ? PanelFile::Port : PanelFile::Element;
    const QString tag = element.tagName() == expected ? QString() : element.tagName();
    loadSkipped.append({kind, name, element.attribute(PanelFile::Type), element.lineNumber(), tag});
}

bool isProperty(const QObject *object, const QString &name)
{
    for (const QMetaProperty &property : TypedObject::propertiesList(object->metaObject())) {
        if (name == QLatin1String(property.name()))
            return true;
    }
    return false;
}

// Each list's bytes travel in one frame of the panel link, beside a word:
// a port that makes its list larger than that refuses the file. A port
// whose name binds no one port is kept, so that it can be renamed, and
// noted.
bool readPorts(GUI *gui, const QDomElement &section, qint64 bytes[2], PortNames::Check names[2])
{
    for (QDomElement child = section.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        Port *port = readPort(child, gui);
        if (!port && !loadError.isEmpty())
            return false;
        if (!port) {
            skip(SkippedObject::Kind::Port, child);
            continue;
        }
        qint64 &total = bytes[port->isInput() ? 0 : 1];
        total += port->byteSize();
        const QString limit = PanelLimits::checkPortBytes(port, total, child.lineNumber());
        if (!limit.isEmpty()) {
            loadError = limit;
            delete port;
            return false;
        }
        const QString nameFault =
            names[port->isInput() ? 0 : 1].next(port, QStringLiteral(" at line %1").arg(child.lineNumber()));
        if (!nameFault.isEmpty())
            loadPortNameFaults << nameFault;
        addToPanel(gui, port);
    }
    return true;
}

// The numbers that the element took otherwise than written (a value that
// its rule keeps inside its range, a bound kept from crossing the other),
// each named with its line; the last write of a property is the one that
// counts.
void noteLimitedValues(const Element *element, int position, const QList<PropertyWrite> &writes)
{
    QStringList notes;
    QSet<QByteArray> seen;
    for (int i = writes.size() - 1; i >= 0; --i) {
        const PropertyWrite &write = writes.at(i);
        const PropertyValueKind kind = propertyValueKind(write.property);
        const bool number = kind == PropertyValueKind::Int || kind == PropertyValueKind::Double;
        if (!number || seen.contains(write.property.name()))
            continue;
        seen.insert(write.property.name());
        // Compared as the file holds them: a nan is taken as it is. A zero
        // is one number whatever its sign, which an element need not keep.
        const QVariant value = write.property.read(element);
        const QString written = propertyValueText(kind, write.value);
        const QString taken = propertyValueText(kind, value);
        if (taken == written || (kind == PropertyValueKind::Double && value.toDouble() == write.value.toDouble()))
            continue;
        notes.prepend(QStringLiteral("Element") + PanelLimits::elementName(position, element->name())
                      + QStringLiteral(" at line %1 kept inside its range: %2 %3 became %4")
                            .arg(QString::number(write.line), QString::fromLatin1(write.property.name()), written,
                                 taken));
    }
    loadLimitedValues << notes;
}

} // namespace

const QString &guiLoadWarning()
{
    return loadWarning;
}

const QString &guiLoadError()
{
    return loadError;
}

const QList<SkippedObject> &guiLoadSkipped()
{
    return loadSkipped;
}

const QStringList &guiLoadPortNameFaults()
{
    return loadPortNameFaults;
}

const QStringList &guiLoadFittedElements()
{
    return loadFittedElements;
}

const QStringList &guiLoadLimitedValues()
{
    return loadLimitedValues;
}

GUI *loadGUIFile(const QString &path)
{
    loadWarning.clear();
    loadError.clear();
    loadSkipped.clear();
    loadPortNameFaults.clear();
    loadFittedElements.clear();
    loadLimitedValues.clear();
    QByteArray bytes;
    QString reason;
    if (!BoundedRead::readAll(path, &bytes, &reason)) {
        // A file that cannot be opened is the caller's to word.
        if (QFileInfo(path).isReadable())
            loadError = reason;
        return nullptr;
    }
    const XmlNesting::Fault nesting = XmlNesting::find(bytes, PanelLimits::MaxDepth);
    if (nesting.kind != XmlNesting::Fault::None) {
        loadError = XmlNesting::elementsMessage(nesting.line, PanelLimits::MaxDepth);
        return nullptr;
    }
    QDomDocument document;
    QString parseError;
    int line = 0;
    // Every text as written: one of blanks only is a text too.
    if (!XmlText::read(bytes, &document, &parseError, &line)) {
        loadError = QStringLiteral("Not well-formed XML (line %1: %2)").arg(line).arg(parseError);
        return nullptr;
    }
    checkGUIFileVersion(document);
    GUI *gui = readGUI(path, document);
    for (const SkippedObject &skipped : loadSkipped)
        qWarning("%s: %s", qUtf8Printable(path), qUtf8Printable(skipped.message()));
    for (const QStringList *notes : {&loadPortNameFaults, &loadFittedElements, &loadLimitedValues}) {
        for (const QString &note : *notes)
            qWarning("%s: %s", qUtf8Printable(path), qUtf8Printable(note));
    }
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
    std::unique_ptr<GUI> gui(new GUI(path, nullptr));
    // Ports first: elements bind to ports by name when their references are set.
    qint64 portBytes[2] = {0, 0};
    PortNames::Check portNames[2] = {PortNames::Check(true), PortNames::Check(false)};
    if (!readPorts(gui.get(), root.firstChildElement(PanelFile::Inputs), portBytes, portNames)
        || !readPorts(gui.get(), root.firstChildElement(PanelFile::Outputs), portBytes, portNames))
        return nullptr;
    readFrame(gui->frame(), root.firstChildElement(PanelFile::Frame));
    return loadError.isEmpty() ? gui.release() : nullptr;
}

Port *readPort(const QDomElement &element, QObject *parent)
{
    if (element.tagName() != PanelFile::Port)
        return nullptr;
    Port *port = Port::createPort(element.attribute(PanelFile::Type), element.attribute(PanelFile::Name), parent);
    if (StringInputPort *text = qobject_cast<StringInputPort *>(port)) {
        // Zero and negative sizes keep the default length.
        QString refusal;
        const int size = intAttribute(element, PanelFile::Size, &refusal);
        if (!refusal.isEmpty()) {
            loadError = refusal;
            delete port;
            return nullptr;
        }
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
    QString refusal;
    const Coord2D size(intAttribute(element, PanelFile::Width, &refusal),
                       intAttribute(element, PanelFile::Height, &refusal));
    if (!refusal.isEmpty()) {
        loadError = refusal;
        return;
    }
    // A frame that gives its size in neither form has none (0 x 0).
    const QString limit = PanelLimits::checkSize(size, element.lineNumber());
    if (!limit.isEmpty()) {
        loadError = limit;
        return;
    }
    frame->setSize(size);
    readProperties(frame, element);
    // Counted before any is made: elements are widgets, slow to make.
    int count = 0;
    for (QDomElement child = element.firstChildElement(PanelFile::Element); !child.isNull();
         child = child.nextSiblingElement(PanelFile::Element)) {
        const QString fault = PanelLimits::checkElementCount(++count, child.lineNumber());
        if (!fault.isEmpty()) {
            loadError = fault;
            return;
        }
    }
    for (QDomElement child = element.firstChildElement(); !child.isNull() && loadError.isEmpty();
         child = child.nextSiblingElement()) {
        if (child.tagName() == PanelFile::Element) {
            if (!readElement(child, frame) && loadError.isEmpty())
                skip(SkippedObject::Kind::Element, child);
        } else if (!isProperty(frame, child.tagName())) {
            skip(SkippedObject::Kind::Element, child);
        }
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
    // As the file gives them: the notes name what the element took otherwise.
    const QList<PropertyWrite> read = propertyWrites(created, element);
    QList<PropertyWrite> writes = read;
    keepBoundsApart(created, writes);
    // Placed last and by the frame's rule: the element's own clamps, in the
    // order of the file, could leave it cut to nothing.
    FrameFit::Placement written = FrameFit::placementOf(created);
    for (int i = writes.size() - 1; i >= 0; --i) {
        const QByteArray name = writes.at(i).property.name();
        if (name == PanelFile::Position || name == PanelFile::Size) {
            const Coord2D value = writes.takeAt(i).value.value<Coord2D>();
            (name == PanelFile::Position ? written.position : written.size) = value;
        }
    }
    writeProperties(created, writes);
    noteLimitedValues(created, frame->elements().size(), read);
    const FrameFit::Placement placement = FrameFit::fitted(written, frame->size());
    created->setSize(placement.size);
    created->setPosition(placement.position);
    if (placement != written) {
        loadFittedElements << FrameFit::note(frame->elements().size(), created->name(),
                                             QStringLiteral(" at line %1").arg(element.lineNumber()), written,
                                             placement);
    }
    return created;
}

void readProperties(QObject *target, const QDomElement &element)
{
    writeProperties(target, propertyWrites(target, element));
}

QList<PropertyWrite> propertyWrites(const QObject *target, const QDomElement &element)
{
    QHash<QString, QMetaProperty> properties;
    for (const QMetaProperty &property : TypedObject::propertiesList(target->metaObject()))
        properties.insert(QString::fromLatin1(property.name()), property);
    QList<PropertyWrite> writes;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QMetaProperty property = properties.value(child.tagName());
        QString refusal;
        const QVariant value = readPropertyValue(child, property, &refusal);
        if (!refusal.isEmpty()) {
            loadError = refusal;
            return {};
        }
        if (!value.isValid())
            continue;
        const QString limit = PanelLimits::checkProperty(property, value, child.lineNumber());
        if (!limit.isEmpty()) {
            loadError = limit;
            return {};
        }
        writes.append({property, value, child.lineNumber()});
    }
    orderBounds(target, writes);
    return writes;
}

void writeProperties(QObject *target, const QList<PropertyWrite> &writes)
{
    for (const PropertyWrite &write : writes)
        write.property.write(target, write.value);
}

namespace {

// The value of one property element, or invalid; error gets the refusal of
// a number that is none.
QVariant decodePropertyValue(const QDomElement &element, const QMetaProperty &property, QString *error)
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
        return readNumber(element, kind, error);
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
        return readColor(element, error);
    case PropertyValueKind::Coord2D:
        return QVariant::fromValue(
            Coord2D(intAttribute(element, PanelFile::X, error), intAttribute(element, PanelFile::Y, error)));
    case PropertyValueKind::Rect:
        return QRect(intAttribute(element, PanelFile::X, error), intAttribute(element, PanelFile::Y, error),
                     intAttribute(element, PanelFile::Width, error), intAttribute(element, PanelFile::Height, error));
    case PropertyValueKind::Point:
        return QPoint(intAttribute(element, PanelFile::X, error), intAttribute(element, PanelFile::Y, error));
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

} // namespace

QVariant readPropertyValue(const QDomElement &element, const QMetaProperty &property, QString *error)
{
    QString refusal;
    const QVariant value = decodePropertyValue(element, property, &refusal);
    if (error)
        *error = refusal;
    return refusal.isEmpty() ? value : QVariant();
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
