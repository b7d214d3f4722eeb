// The value readers of machine documents: geometry, fonts, data models and
// external resources. Both document versions use them.

#include "Common/Xml/XmlDataManager.h"

#include "Common/AttributeList.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/StateHmi.h"
#include "Common/DataStructures/TransitionHmi.h"
#include "Common/OrvTypes.h"
#include "Common/Xml/XmlSupport.h"

#include <QDir>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

using XmlSupport::attribute;
using XmlSupport::lineOf;
using XmlSupport::toModelText;

// toDouble also takes "nan" and "inf": no place on a canvas, so they are
// refused like any other text that is no number.
bool XmlDataManager::parseDouble(const QString &text, double &value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    if (ok && std::isfinite(value))
        return true;
    value = 0.0;
    return false;
}

// Both attributes are looked up before either is parsed, so a Point with x="abc" and no y is
// reported as missing y, not as an invalid x. The point is assigned only when both numbers are
// good; after a fault the caller's value is unchanged.
bool XmlDataManager::readPoint(const QDomElement &element, QPointF &point)
{
    const std::string line = lineOf(element);
    QString xText;
    QString yText;
    if (!attribute(element, QStringLiteral("x"), xText))
        return fail("Point node attribute \"x\" at line " + line + " not found");
    if (!attribute(element, QStringLiteral("y"), yText))
        return fail("Point node attribute \"y\" at line " + line + " not found");
    double x = 0.0;
    double y = 0.0;
    if (!parseDouble(xText, x))
        return fail("Point node attribute \"x\" at line " + line + " is not valid");
    if (!parseDouble(yText, y))
        return fail("Point node attribute \"y\" at line " + line + " is not valid");
    point = QPointF(x, y);
    return true;
}

// Works like readPoint: presence of both attributes first, then the value of size. family and size
// are set together at the end, so a fault changes neither of them.
bool XmlDataManager::readFont(const QDomElement &element, std::string &family, int &size)
{
    const std::string line = lineOf(element);
    QString familyText;
    QString sizeText;
    if (!attribute(element, QStringLiteral("family"), familyText))
        return fail("Font node attribute \"family\" at line " + line + " not found");
    if (!attribute(element, QStringLiteral("size"), sizeText))
        return fail("Font node attribute \"size\" at line " + line + " not found");
    int sizeValue = 0;
    if (!parseInt(sizeText, sizeValue))
        return fail("Font node attribute \"size\" at line " + line + " is not valid");
    // The model keeps its names as 8-bit text; writeFont converts the other way with
    // fromModelText.
    family = toModelText(familyText);
    size = sizeValue;
    return true;
}

namespace {

// Reads the real attributes names of element in two passes, presence of all
// first, then their values, as the messages of the geometry nodes require.
// Gives the message of the first fault, or an empty text.
template <int N>
std::string readReals(const QDomElement &element, const QString (&names)[N], double (&values)[N],
                      const std::string &prefix, const char *notValidEnding)
{
    // N is deduced from both array arguments, so a table of names and an array of values with
    // different lengths do not compile. Each text is kept at the index of its name for the second
    // pass.
    QString texts[N];
    for (int i = 0; i < N; ++i) {
        if (!attribute(element, names[i], texts[i]))
            return prefix + " attribute \"" + names[i].toStdString() + "\" not found";
    }
    for (int i = 0; i < N; ++i) {
        // notValidEnding brings the closing quote of the attribute name with it: with "\" is not
        // valid" the message ends in: attribute "width" is not valid. A caller that passes another
        // ending has to start it with that quote as well.
        if (!XmlDataManager::parseDouble(texts[i], values[i]))
            return prefix + " attribute \"" + names[i].toStdString() + notValidEnding;
    }
    return std::string();
}

} // namespace

bool XmlDataManager::readHmiSuperState(const QDomElement &element, SuperStateHmi &hmi)
{
    // The order here fixes the meaning of the indexes below: values[0] is the width, values[1] the
    // height.
    static const QString names[] = {QStringLiteral("width"), QStringLiteral("height")};
    double values[2];
    const std::string message = readReals(element, names, values,
                                          "States/State/HmiSuperState node at line " + lineOf(element),
                                          "\" is not valid");
    // An empty text is the only sign of success from readReals, which cannot store the error
    // itself because it is no member.
    if (!message.empty())
        return fail(message);
    hmi.width = values[0];
    hmi.height = values[1];
    return true;
}

// Reads the three sizes, then Position/Point, then Font, and stops at the first fault. Everything
// goes into local variables and hmi is filled only at the end, so a failed read leaves it as the
// caller passed it.
bool XmlDataManager::readStateHmi(const QDomElement &element, StateHmi &hmi)
{
    const std::string line = lineOf(element);
    static const QString names[] = {QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("radius")};
    double values[3];
    const std::string message =
        readReals(element, names, values, "States/State/Hmi node at line " + line, "\" is not valid");
    if (!message.empty())
        return fail(message);

    // A missing child has no line of its own, so the messages below name the line of the Hmi
    // element. Only direct children are searched and the first match is taken.
    const QDomElement position = element.firstChildElement(QStringLiteral("Position"));
    if (position.isNull())
        return fail("States/State/Hmi/Position node at line " + line + " not found");
    const QDomElement pointElement = position.firstChildElement(QStringLiteral("Point"));
    if (pointElement.isNull())
        return fail("States/State/Hmi/Position/Point node at line " + line + " not found");
    QPointF point;
    // readPoint has already stored its message; calling fail() again would replace it with a less
    // exact one. The same holds for readFont below.
    if (!readPoint(pointElement, point))
        return false;

    const QDomElement fontElement = element.firstChildElement(QStringLiteral("Font"));
    if (fontElement.isNull())
        return fail("States/State/Hmi/Font node at line " + line + " not found");
    std::string family;
    int size = 0;
    if (!readFont(fontElement, family, size))
        return false;

    hmi.width = values[0];
    hmi.height = values[1];
    hmi.radius = values[2];
    hmi.x = point.x();
    hmi.y = point.y();
    hmi.fontFamily = family;
    hmi.fontSize = size;
    return true;
}

// Counterpart of writeTransitionHmi: the visible flag, six named points and the font. As in
// readStateHmi, hmi is filled only after everything has been read.
bool XmlDataManager::readTransitionHmi(const QDomElement &element, TransitionHmi &hmi)
{
    const std::string line = lineOf(element);
    QString visibleText;
    if (!attribute(element, QStringLiteral("visible"), visibleText))
        return fail("Transitions/Transition/Hmi node attribute \"visible\" at line " + line + " not found");
    int visible = 0;
    // Stricter than the flags of external files: only 0 and 1 pass, so "2" or "yes" is a fault
    // here.
    if (!parseInt(visibleText, visible) || (visible != 0 && visible != 1))
        return fail("Transitions/Transition/Hmi node attribute \"visible\" at line " + line + " not valid");

    // In ascending order of the element names, as the writer puts them.
    static const QString pointNames[] = {QStringLiteral("ActionPoint"), QStringLiteral("ControlPoint"),
                                         QStringLiteral("EndPoint"),    QStringLiteral("GuardPoint"),
                                         QStringLiteral("PriorityPoint"), QStringLiteral("StartPoint")};
    // The index ties three places together: pointNames, this array and the assignments at the end.
    // For i = 2 the holder is "EndPoint", its point lands in points[2] and goes to hmi.endPoint. A
    // change of order has to be made in both the names and the assignments.
    QPointF points[6];
    for (int i = 0; i < 6; ++i) {
        const QDomElement holder = element.firstChildElement(pointNames[i]);
        if (holder.isNull())
            return fail("Transitions/Transition/Hmi/" + pointNames[i].toStdString() + " node at line " + line
                        + " not found");
        const QDomElement pointElement = holder.firstChildElement(QStringLiteral("Point"));
        if (pointElement.isNull())
            return fail("Transitions/Transition/Hmi/" + pointNames[i].toStdString() + "/Point node at line " + line
                        + " not found");
        // The holder element carries no coordinates; they are attributes of its Point child, and
        // readPoint reports faults in them with that child's line.
        if (!readPoint(pointElement, points[i]))
            return false;
    }

    const QDomElement fontElement = element.firstChildElement(QStringLiteral("Font"));
    if (fontElement.isNull())
        return fail("Transitions/Transition/Hmi/Font node at line " + line + " not found");
    std::string family;
    int size = 0;
    if (!readFont(fontElement, family, size))
        return false;

    hmi.actionPoint = points[0];
    hmi.controlPoint = points[1];
    hmi.endPoint = points[2];
    hmi.guardPoint = points[3];
    hmi.priorityPoint = points[4];
    hmi.startPoint = points[5];
    hmi.fontFamily = family;
    hmi.fontSize = size;
    hmi.visible = visible == 1;
    return true;
}

// Empties list first and adds to it only after the last entry has been checked, so after a fault
// the list is empty rather than half filled.
bool XmlDataManager::readAttributeList(const QDomElement &element, AttributeList &list)
{
    list = AttributeList();

    // type and multiplicity have no initial value. Both are set before an entry goes into the map,
    // because each failed check on the way returns.
    struct Entry
    {
        QString alias;
        int type;
        int multiplicity;
    };
    // Entries are ordered by their position attribute, not by the document.
    std::map<int, Entry> entries;

    // The tag name tells the lists apart in messages: for Input, a repeated position reads:
    // "DataModel/Input/Attribute" "position" attribute duplicated.
    const std::string prefix = "\"DataModel/" + toModelText(element.tagName()) + "/Attribute\" \"";
    const QString attributeTag = QStringLiteral("Attribute");
    for (QDomElement e = element.firstChildElement(attributeTag); !e.isNull(); e = e.nextSiblingElement(attributeTag)) {
        Entry entry;
        // The result is ignored on purpose of the format: an entry without alias is accepted,
        // while the three attributes below are required.
        attribute(e, QStringLiteral("alias"), entry.alias);
        QString typeText;
        QString multiplicityText;
        QString positionText;
        if (!attribute(e, QStringLiteral("type"), typeText))
            return fail(prefix + "type\" attribute not found");
        if (!attribute(e, QStringLiteral("multiplicity"), multiplicityText))
            return fail(prefix + "multiplicity\" attribute not found");
        if (!attribute(e, QStringLiteral("position"), positionText))
            return fail(prefix + "position\" attribute not found");
        // The name is looked up in the Model naming, the same one writeAttributeList uses for
        // typeName; the two have to stay the same for a saved list to load.
        entry.type = OrvTypes::typeFromName(toModelText(typeText), OrvTypes::Model);
        if (entry.type == OrvTypes::Undefined)
            return fail(prefix + "type\" attribute not valid");
        if (!parseInt(multiplicityText, entry.multiplicity))
            return fail(prefix + "multiplicity\" attribute not valid");
        int position = 0;
        if (!parseInt(positionText, position))
            return fail(prefix + "position\" attribute not valid");
        // emplace leaves the map unchanged when the key exists and says so in second. Without this
        // check, the second of two entries at position 1 would vanish without a message.
        if (!entries.emplace(position, entry).second)
            return fail(prefix + "position\" attribute duplicated");
    }

    // std::map iterates by ascending key: entries at positions 5, 0 and 2 are added as 0, 2, 5.
    // Gaps between positions are no fault.
    for (const auto &positionAndEntry : entries) {
        const Entry &entry = positionAndEntry.second;
        list.add(entry.multiplicity, entry.type, toModelText(entry.alias));
    }
    return true;
}

// All five sections have to be present before any is read, so a missing EventsOut is reported even
// when an entry of Input is also wrong. An empty section is accepted. The caller owns the model
// returned.
DataModel *XmlDataManager::readDataModel(const QDomElement &element)
{
    // The order matches the indexes used below: lists[2] is read from LocalVariables and goes to
    // localVariables_.
    static const char *const sectionNames[] = {"Input", "Output", "LocalVariables", "EventsIn", "EventsOut"};
    QDomElement sections[5];
    for (int i = 0; i < 5; ++i) {
        sections[i] = element.firstChildElement(QLatin1String(sectionNames[i]));
        // The comma operator runs fail() for its effect on the error text and then yields the null
        // pointer that this method returns.
        if (sections[i].isNull())
            return fail(std::string("\"DataModel/") + sectionNames[i] + "\" node not found"), nullptr;
    }

    AttributeList lists[5];
    for (int i = 0; i < 5; ++i) {
        if (!readAttributeList(sections[i], lists[i]))
            return nullptr;
    }

    // Created after the last check, so no path that returns null has a model to release.
    auto model = std::make_unique<DataModel>();
    model->inputs_ = lists[0];
    model->outputs_ = lists[1];
    model->localVariables_ = lists[2];
    model->inputEvents_ = lists[3];
    model->outputEvents_ = lists[4];
    return model.release();
}

// Reads the variables of a super state with the same entry rules as the sections of the main data
// model. Null means that the error text is set; otherwise the caller owns the result.
LocalDataModel *XmlDataManager::readLocalDataModel(const QDomElement &element)
{
    const QDomElement variablesElement = element.firstChildElement(QStringLiteral("Variables"));
    if (variablesElement.isNull())
        return fail("\"LocalDataModel/Variables\" node not found"), nullptr;
    AttributeList variables;
    if (!readAttributeList(variablesElement, variables))
        return nullptr;
    auto model = std::make_unique<LocalDataModel>();
    model->variables = variables;
    return model.release();
}

// folder is the base against which relative file names are resolved. Both list elements have to be
// present, though each may be empty; the result belongs to the caller.
ExternalFiles *XmlDataManager::readExternalResources(const QDir &folder, const QDomElement &element)
{
    const QDomElement headers = element.firstChildElement(QStringLiteral("HeaderFiles"));
    const QDomElement sources = element.firstChildElement(QStringLiteral("SourceFiles"));
    if (headers.isNull())
        return fail("\"ExternalResources/HeaderFiles\" node not found"), nullptr;
    if (sources.isNull())
        return fail("\"ExternalResources/SourceFiles\" node not found"), nullptr;

    // The files of one list; false with the message of the first fault.
    const auto readFiles = [this, &folder](const QDomElement &list, const std::string &listName,
                                           std::vector<ExternalFile> &files) {
        const std::string prefix = "\"ExternalData/" + listName + "/Attribute\" \"";
        const QString attributeTag = QStringLiteral("Attribute");
        for (QDomElement e = list.firstChildElement(attributeTag); !e.isNull(); e = e.nextSiblingElement(attributeTag)) {
            ExternalFile file;
            // relativePath keeps the text exactly as the document has it, even when it is an
            // absolute path, and the writer saves this field again.
            if (!attribute(e, QStringLiteral("file"), file.relativePath))
                return fail(prefix + "file\" attribute not found");
            // With the folder /work/m, "inc/a.h" becomes /work/m/inc/a.h, while "/opt/a.h" is
            // taken as it is. Parts such as ".." stay in the result, since absoluteFilePath does
            // not remove them.
            file.absolutePath = QDir::isRelativePath(file.relativePath) ? folder.absoluteFilePath(file.relativePath)
                                                                        : file.relativePath;
            // A flag that is no number reads as false.
            QString flag;
            if (!attribute(e, QStringLiteral("onSimulation"), flag))
                return fail(prefix + "onSimulation\" attribute not found");
            // toInt gives 0 for text it cannot convert, so "true" reads as false, and any number
            // other than 0, such as "2", reads as true.
            file.onSimulation = flag.toInt(nullptr, 10) != 0;
            if (!attribute(e, QStringLiteral("onGeneration"), flag))
                return fail(prefix + "onGeneration\" attribute not found");
            file.onGeneration = flag.toInt(nullptr, 10) != 0;
            files.push_back(file);
        }
        return true;
    };

    std::vector<ExternalFile> headerFiles;
    std::vector<ExternalFile> sourceFiles;
    // The || skips the source files once the header files have failed, which keeps the message of
    // the first fault.
    if (!readFiles(headers, "HeaderFiles", headerFiles) || !readFiles(sources, "SourceFiles", sourceFiles))
        return nullptr;

    auto files = std::make_unique<ExternalFiles>();
    files->headerFiles = headerFiles;
    files->sourceFiles = sourceFiles;
    return files.release();
}
