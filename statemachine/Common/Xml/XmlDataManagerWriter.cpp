// Saving a machine as a document of the current format.

#include "Common/Xml/XmlDataManager.h"

#include "Common/Assert.h"
#include "Common/AttributeList.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/EditorPreferences.h"
#include "Common/OrvTypes.h"
#include "Common/Xml/RealText.h"
#include "Common/Xml/XmlSupport.h"
#include "files/WholeFile.h"
#include "files/XmlText.h"

#include <QFile>
#include <QSaveFile>

#include <iterator>
#include <vector>

using XmlSupport::fromModelText;
using XmlSupport::toModelText;

namespace {

// Gives the word that the document stores for a state's type in place of the number.
QString stateTypeWord(int type)
{
    // type is used directly as an index into the table of words, so it has to be in 0 to 5.
    ORV_ASSERT(type >= 0 && type < 6);
    return XmlSupport::stateTypeWords()[type];
}

// The id of a transition's end, -1 when it has none.
int endId(const StateData *state)
{
    // -1 is also what connectTransitions takes as a free end, so a transition that is not attached
    // keeps that condition through save and load.
    return state ? state->id().rawValue() : InvalidStateId.rawValue();
}

// The attributes of every element in the order in which the steps below set
// them (one list for all elements: each element's attributes keep their
// order in it).
const char *const AttributeOrder[] = {
    "name", "version",                              // Orvane
    "file", "onSimulation", "onGeneration",         // external file
    "id", "events", "guard", "action",              // Transition (name, id: State)
    "entryAction", "exitAction", "whileAction",     // State
    "priority", "srcStateId", "dstStateId",         // State, Transition
    "alias", "type", "multiplicity", "position",    // data entry (type: State)
    "width", "height", "radius", "visible",         // Hmi, HmiSuperState
    "x", "y", "family", "size"};                    // Point, Font

// The declaration first and one space of indentation: saving an unchanged
// machine gives the same bytes in every run.
const XmlText::Format &documentFormat()
{
    // QDomElement promises no order for its attributes, so the fixed order has to come from
    // AttributeOrder. An attribute newly set by one of the write steps needs its place in that
    // list too. The format is built at the first call and shared by later ones.
    static const XmlText::Format format{QStringList(std::begin(AttributeOrder), std::end(AttributeOrder)), 1, true};
    return format;
}

} // namespace

// Opens the target, builds the document in memory, turns it into text, then writes and commits.
// The machine's name and format version come from EditorPreferences, so these have to be set
// before the call; the rest is taken from top.
bool XmlDataManager::save(std::string *error, const TopStateData *top, const std::string &path)
{
    // Both failure paths below write through this pointer.
    ORV_ASSERT(error != nullptr);
    // Written beside the old document and renamed over it once complete.
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    QString reason;
    // Opening comes before building, so a path that cannot be written is reported without the work
    // of creating the document.
    if (!WholeFile::open(file, &reason)) {
        *error = "Error while open file " + path + ": " + toModelText(reason);
        return false;
    }

    // writer keeps a pointer to document, so document is declared first and thus destroyed last.
    QDomDocument document;
    XmlDataManager writer(&document, error);
    writer.writeDocument(top);

    const QByteArray text = XmlText::write(document.documentElement(), documentFormat());
    // The order matters: commit is reached only when the write succeeded, and only commit puts the
    // new file in place of the old one. On an early return the QSaveFile is destroyed uncommitted,
    // which drops what was written so far.
    if (!WholeFile::write(file, text, &reason) || !WholeFile::commit(file, &reason)) {
        *error = "Error while writing file " + path + ": " + toModelText(reason);
        return false;
    }
    return true;
}

// QDomElement is a handle to a shared node: the element returned is the one in the tree, so
// attributes and children that the caller adds afterwards become part of the document.
QDomElement XmlDataManager::appendElement(QDomElement &parent, const QString &name)
{
    QDomElement element = document_->createElement(name);
    parent.appendChild(element);
    return element;
}

// The order of the calls is the order of the root's children: ExternalResources, DataModel,
// StateMachine.
void XmlDataManager::writeDocument(const TopStateData *top)
{
    const EditorPreferences *preferences = EditorPreferences::instance();
    QDomElement root = document_->createElement(QStringLiteral("Orvane"));
    // The name goes through the model's 8-bit text, like every other name.
    root.setAttribute(QStringLiteral("name"), fromModelText(toModelText(preferences->machineName_)));
    root.setAttribute(QStringLiteral("version"), QString::fromStdString(preferences->formatVersion_.toString()));
    writeExternalResources(top->externalFiles(), root);
    writeDataModel(top->dataModel(), root);
    // The root may be attached before its last child is written, because root still refers to the
    // same node.
    document_->appendChild(root);
    writeStateMachine(top->stateMachine(), root);
}

// files may be null: the element is then written with two empty lists.
void XmlDataManager::writeExternalResources(const ExternalFiles *files, QDomElement &parent)
{
    QDomElement resources = document_->createElement(QStringLiteral("ExternalResources"));
    QDomElement headers = document_->createElement(QStringLiteral("HeaderFiles"));
    QDomElement sources = document_->createElement(QStringLiteral("SourceFiles"));
    const auto writeFiles = [this](const std::vector<ExternalFile> &list, QDomElement &element) {
        for (const ExternalFile &file : list) {
            QDomElement entry = appendElement(element, QStringLiteral("Attribute"));
            // Only the path as given is saved, not absolutePath. readExternalResources works that
            // one out again from the folder it is given, so relative entries still resolve when
            // document and files move together.
            entry.setAttribute(QStringLiteral("file"), file.relativePath);
            // Written as 1 or 0 because the reader converts the flag to a number; the word "true"
            // would come back as false.
            entry.setAttribute(QStringLiteral("onSimulation"), file.onSimulation ? 1 : 0);
            entry.setAttribute(QStringLiteral("onGeneration"), file.onGeneration ? 1 : 0);
        }
    };
    if (files) {
        writeFiles(files->headerFiles, headers);
        writeFiles(files->sourceFiles, sources);
    }
    // Both lists are attached even when empty, since readExternalResources refuses a document that
    // lacks either.
    resources.appendChild(headers);
    resources.appendChild(sources);
    parent.appendChild(resources);
}

// A null model is written as five empty sections, because readDataModel needs each of them to be
// present.
void XmlDataManager::writeDataModel(const DataModel *model, QDomElement &parent)
{
    QDomElement element = document_->createElement(QStringLiteral("DataModel"));
    const DataModel empty;
    // Both choices are const objects, so the reference binds to one of them without a copy; empty
    // lives until the end of the method and covers the null case.
    const DataModel &written = model ? *model : empty;
    // The element names have to match sectionNames in readDataModel, which finds the sections by
    // name.
    writeAttributeList(written.inputs_, QStringLiteral("Input"), element);
    writeAttributeList(written.outputs_, QStringLiteral("Output"), element);
    writeAttributeList(written.localVariables_, QStringLiteral("LocalVariables"), element);
    writeAttributeList(written.inputEvents_, QStringLiteral("EventsIn"), element);
    writeAttributeList(written.outputEvents_, QStringLiteral("EventsOut"), element);
    parent.appendChild(element);
}

void XmlDataManager::writeAttributeList(const AttributeList &list, const QString &name, QDomElement &parent)
{
    QDomElement element = document_->createElement(name);
    for (int i = 0; i < list.size(); ++i) {
        const AttributeData &entry = list.at(i);
        QDomElement attributeElement = appendElement(element, QStringLiteral("Attribute"));
        attributeElement.setAttribute(QStringLiteral("alias"), fromModelText(entry.alias));
        // The type is stored by its Model name, which readAttributeList turns back into the number
        // with typeFromName.
        attributeElement.setAttribute(QStringLiteral("type"),
                                      QString::fromStdString(OrvTypes::typeName(entry.type, OrvTypes::Model)));
        attributeElement.setAttribute(QStringLiteral("multiplicity"), entry.multiplicity);
        // The position is the index in the list, so three entries get 0, 1 and 2. This keeps
        // positions unique, as readAttributeList demands, and lets it restore the order.
        attributeElement.setAttribute(QStringLiteral("position"), i);
    }
    parent.appendChild(element);
}

// model must not be null: it is dereferenced at once, whereas writeDataModel replaces a missing
// model with an empty one.
void XmlDataManager::writeLocalDataModel(const LocalDataModel *model, QDomElement &parent)
{
    QDomElement element = document_->createElement(QStringLiteral("LocalDataModel"));
    writeAttributeList(model->variables, QStringLiteral("Variables"), element);
    parent.appendChild(element);
}

// Recurses through writeState: a super state writes its own level inside its State element, one
// call deeper for each level of nesting. States and Transitions are created even for a level that
// has none.
void XmlDataManager::writeStateMachine(const StateMachineData *level, QDomElement &parent)
{
    QDomElement machine = appendElement(parent, QStringLiteral("StateMachine"));
    QDomElement states = appendElement(machine, QStringLiteral("States"));
    QDomElement transitions = appendElement(machine, QStringLiteral("Transitions"));

    std::vector<const StateData *> levelStates;
    // The order in which the level hands out its states, and below its transitions, becomes their
    // order in the document.
    level->getStates(levelStates);
    for (const StateData *state : levelStates)
        writeState(state, states);

    std::vector<const TransitionData *> levelTransitions;
    level->getTransitions(levelTransitions);
    for (const TransitionData *transition : levelTransitions)
        writeTransition(transition, transitions);
}

// A plain state gets one child, Hmi. A super state gets StateMachine, LocalDataModel and
// HmiSuperState before it.
void XmlDataManager::writeState(const StateData *state, QDomElement &parent)
{
    QDomElement element = document_->createElement(QStringLiteral("State"));
    element.setAttribute(QStringLiteral("name"), fromModelText(state->name()));
    element.setAttribute(QStringLiteral("id"), state->id().value());
    element.setAttribute(QStringLiteral("entryAction"), fromModelText(state->entryAction()));
    element.setAttribute(QStringLiteral("exitAction"), fromModelText(state->exitAction()));
    element.setAttribute(QStringLiteral("whileAction"), fromModelText(state->whileAction()));
    element.setAttribute(QStringLiteral("priority"), state->priority().value());
    element.setAttribute(QStringLiteral("type"), stateTypeWord(state->type()));

    if (state->isSuperState()) {
        // The static_cast checks nothing at run time; it relies on isSuperState() being true only
        // for SuperStateData objects.
        const SuperStateData *superState = static_cast<const SuperStateData *>(state);
        writeStateMachine(superState->stateMachine(), element);
        writeLocalDataModel(superState->localDataModel(), element);
        writeHmiSuperState(superState, element);
    }
    writeStateHmi(state, element);
    parent.appendChild(element);
}

void XmlDataManager::writePoint(const QPointF &point, QDomElement &parent)
{
    QDomElement element = appendElement(parent, QStringLiteral("Point"));
    // setAttribute also takes a double, but would then choose the digits itself. Passing the text
    // from realText gives all real numbers of the document the same conversion; parseDouble has to
    // be able to read that text back.
    element.setAttribute(QStringLiteral("x"), realText(point.x()));
    element.setAttribute(QStringLiteral("y"), realText(point.y()));
}

// Shared by states and transitions. The Font element goes directly under their Hmi element, where
// readStateHmi and readTransitionHmi look for it.
void XmlDataManager::writeFont(const std::string &family, int size, QDomElement &parent)
{
    QDomElement element = appendElement(parent, QStringLiteral("Font"));
    element.setAttribute(QStringLiteral("family"), fromModelText(family));
    element.setAttribute(QStringLiteral("size"), size);
}

void XmlDataManager::writeStateHmi(const StateData *state, QDomElement &parent)
{
    const StateHmi &hmi = state->hmi();
    QDomElement element = document_->createElement(QStringLiteral("Hmi"));
    element.setAttribute(QStringLiteral("width"), realText(hmi.width));
    element.setAttribute(QStringLiteral("height"), realText(hmi.height));
    element.setAttribute(QStringLiteral("radius"), realText(hmi.radius));
    // The point sits one level deeper, inside Position, as readStateHmi expects; x and y are not
    // attributes of Hmi itself.
    QDomElement position = appendElement(element, QStringLiteral("Position"));
    writePoint(QPointF(hmi.x, hmi.y), position);
    writeFont(hmi.fontFamily, hmi.fontSize, element);
    parent.appendChild(element);
}

// A super state has two sizes: the one from hmi(), written by writeStateHmi like that of other
// states, and this one from superHmi().
void XmlDataManager::writeHmiSuperState(const SuperStateData *state, QDomElement &parent)
{
    QDomElement element = appendElement(parent, QStringLiteral("HmiSuperState"));
    element.setAttribute(QStringLiteral("width"), realText(state->superHmi().width));
    element.setAttribute(QStringLiteral("height"), realText(state->superHmi().height));
}

void XmlDataManager::writeTransition(const TransitionData *transition, QDomElement &parent)
{
    QDomElement element = document_->createElement(QStringLiteral("Transition"));
    element.setAttribute(QStringLiteral("id"), transition->id().value());
    element.setAttribute(QStringLiteral("events"), fromModelText(transition->events()));
    element.setAttribute(QStringLiteral("guard"), fromModelText(transition->guard()));
    element.setAttribute(QStringLiteral("action"), fromModelText(transition->action()));
    element.setAttribute(QStringLiteral("priority"), transition->priority().value());
    // The ends are stored as state ids, not by nesting. A transition from state 4 with no
    // destination gets srcStateId 4 and dstStateId -1.
    element.setAttribute(QStringLiteral("srcStateId"), endId(transition->source()));
    element.setAttribute(QStringLiteral("dstStateId"), endId(transition->destination()));
    writeTransitionHmi(transition, element);
    parent.appendChild(element);
}

void XmlDataManager::writeTransitionHmi(const TransitionData *transition, QDomElement &parent)
{
    const TransitionHmi &hmi = transition->hmi();
    QDomElement element = document_->createElement(QStringLiteral("Hmi"));
    // Has to be exactly 1 or 0, as readTransitionHmi refuses other values.
    element.setAttribute(QStringLiteral("visible"), hmi.visible ? 1 : 0);
    // Ascending order of the element names.
    const std::pair<QString, const QPointF *> points[] = {
        {QStringLiteral("ActionPoint"), &hmi.actionPoint},     {QStringLiteral("ControlPoint"), &hmi.controlPoint},
        {QStringLiteral("EndPoint"), &hmi.endPoint},           {QStringLiteral("GuardPoint"), &hmi.guardPoint},
        {QStringLiteral("PriorityPoint"), &hmi.priorityPoint}, {QStringLiteral("StartPoint"), &hmi.startPoint},
    };
    // The pairs hold pointers into hmi, so the points are not copied. Each name becomes a holder
    // element with one Point inside: hmi.endPoint ends up as Point under EndPoint.
    for (const auto &namedPoint : points) {
        QDomElement holder = appendElement(element, namedPoint.first);
        writePoint(*namedPoint.second, holder);
    }
    // Font follows the six points. The reader finds it by name, so its place among them does not
    // affect loading.
    writeFont(hmi.fontFamily, hmi.fontSize, element);
    parent.appendChild(element);
}
