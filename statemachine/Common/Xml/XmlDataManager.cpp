// Loading a machine document of the current format: the root, the levels,
// the states and the transitions. The values below them are read in
// XmlDataManagerValues.cpp, the writer lives in XmlDataManagerWriter.cpp.

#include "Common/Xml/XmlDataManager.h"

#include "Common/Assert.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/EditorPreferences.h"
#include "Common/OldVersionsSupport/XmlDataManagerV1.h"
#include "Common/VersionNumber.h"
#include "Common/Xml/XmlSupport.h"
#include "files/BoundedRead.h"
#include "files/XmlNesting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <vector>

using XmlSupport::attribute;
using XmlSupport::lineOf;
using XmlSupport::toModelText;

// The text of a check that only a broken document or a broken model can fail.
#define ORV_INTERNAL_ERROR() XmlSupport::internalError("Common/Xml/XmlDataManager.cpp", __LINE__)

// Both pointers are borrowed: the document and the error string belong to the caller and must live
// as long as the reader, because fail writes through error_.
XmlDataManager::XmlDataManager(QDomDocument *document, std::string *error)
    : document_(document), error_(error)
{
    ORV_ASSERT(error_ != nullptr);
}

XmlDataManager::~XmlDataManager()
{
    // The maps only point into the machine; they never own.
    transitionEnds_.clear();
    states_.clear();
}

// The constant false lets a bool reader end in one return. Readers that give a pointer write
// "fail(...), nullptr", which stores the message and then yields null. A caller that gets a
// failure from a nested reader of this class passes it up without calling fail again, so the
// innermost message survives.
bool XmlDataManager::fail(const std::string &message)
{
    *error_ = message;
    return false;
}

// The whole text must be one decimal int: an empty text, "12a" and "3000000000" all fail. The
// value is overwritten even then, so callers must test the result before using it.
bool XmlDataManager::parseInt(const QString &text, int &value)
{
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok;
}

namespace {

// Junk elements nested without end would still overflow the stack when the
// parsed document is destroyed; a machine at the level limit nests its
// elements about four times as deep.
constexpr int MaxElementDepth = 8 * XmlDataManager::MaxNestingLevels;

std::string xmlError(qint64 line, qint64 column, const QString &message)
{
    return "Xml error at (" + std::to_string(line) + "," + std::to_string(column) + "): " + toModelText(message);
}

} // namespace

// Reads the bytes once and checks their nesting before Qt builds a tree from them, so a document
// that is too deep is refused without ever being parsed. On a fault error holds the message; on
// success it is left as it was.
bool XmlDataManager::parseFile(const std::string &path, QDomDocument &document, std::string &error)
{
    QByteArray bytes;
    QString reason;
    // The path holds bytes in the encoding of file names, hence decodeName; readRoot decodes it
    // the same way to find the document's folder.
    if (!BoundedRead::readAll(QFile::decodeName(QByteArray::fromStdString(path)), &bytes, &reason)) {
        error = "Error while open file " + path + ": " + toModelText(reason);
        return false;
    }
    // The top level is the first StateMachine element.
    const XmlNesting::Fault nesting = XmlNesting::find(bytes, MaxElementDepth, QStringLiteral("StateMachine"),
                                                       XmlDataManager::MaxNestingLevels + 1);
    if (nesting.kind == XmlNesting::Fault::Tag) {
        error = "StateMachine node at line " + std::to_string(nesting.line) + " is nested deeper than "
                + std::to_string(XmlDataManager::MaxNestingLevels) + " levels of super states";
        return false;
    }
    if (nesting.kind == XmlNesting::Fault::Elements) {
        error = toModelText(XmlNesting::elementsMessage(nesting.line, MaxElementDepth));
        return false;
    }
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(bytes, false, &message, &line, &column)) {
        error = xmlError(line, column, message);
        return false;
    }
    return true;
}

// Parses the file into a document on this stack frame and lets a reader bound to it build the
// machine, which the caller then owns. The document is declared before the reader so that it
// outlives it. If parsing fails, converted keeps the value the caller gave it, since only readRoot
// writes it.
TopStateData *XmlDataManager::load(std::string *error, const std::string &path, bool *converted)
{
    ORV_ASSERT(error != nullptr);
    QDomDocument document;
    if (!parseFile(path, document, *error))
        return nullptr;
    XmlDataManager reader(&document, error);
    return reader.readRoot(path, converted);
}

// Checks the root and the version, sends older majors to the version-1 reader, and otherwise reads
// the data model, the levels and the external files in that order. The data model and the machine
// stay in unique pointers until the end, so an early return frees what was read so far.
TopStateData *XmlDataManager::readRoot(const std::string &path, bool *converted)
{
    if (converted)
        *converted = false;

    // This skips the XML declaration and any comment ahead of the root.
    const QDomElement root = document_->firstChildElement();
    if (root.isNull() || root.tagName() != QLatin1String("Orvane"))
        return fail("\"Orvane\" root node not found"), nullptr;

    QString versionText;
    if (!attribute(root, QStringLiteral("version"), versionText))
        return fail("Orvane attribute \"version\" not found"), nullptr;
    const VersionNumber version(toModelText(versionText));
    if (!version.isValid())
        return fail("Orvane attribute \"version\" is invalid"), nullptr;
    EditorPreferences *preferences = EditorPreferences::instance();
    const VersionNumber &current = preferences->formatVersion_;
    // With a current format of 2.1, files of version 1.9, 2.0 and 2.1 go on, while 2.2 and 3.0 are
    // refused here.
    if (!version.isCompatibleWith(current))
        return fail("Cannot read the file, file version (" + version.toString()
                    + ") is not compatible with the current software version " + current.toString()),
               nullptr;

    // After the compatibility check a different major can only be a lower one.
    if (!version.hasSameMajor(current)) {
        // Set before the conversion is tried, so it is true even if the old reader then fails; a
        // null result is what tells of the failure.
        if (converted)
            *converted = true;
        // The old reader gets the path, not the document parsed here, and keeps its own error
        // text, which has to be copied into this reader's on a fault.
        XmlDataManagerV1 oldReader;
        TopStateData *top = oldReader.load(path);
        if (!top)
            return fail(oldReader.error()), nullptr;
        // The converted machine keeps its name at the next save.
        preferences->machineName_ = XmlSupport::fromModelText(top->name());
        return top;
    }

    QString name;
    if (!attribute(root, QStringLiteral("name"), name))
        return fail("Orvane attribute \"name\" not found"), nullptr;

    const QDomElement dataModelElement = root.firstChildElement(QStringLiteral("DataModel"));
    if (dataModelElement.isNull())
        return fail("\"State/DataModel\" node not found"), nullptr;
    std::unique_ptr<DataModel> dataModel(readDataModel(dataModelElement));
    if (!dataModel)
        return nullptr;

    const QDomElement machineElement = root.firstChildElement(QStringLiteral("StateMachine"));
    if (machineElement.isNull())
        return fail("\"State/StateMachine\" node not found"), nullptr;

    auto top = std::make_unique<TopStateData>(std::string());
    if (!readStateMachine(machineElement, top->stateMachine()))
        return nullptr;

    // The section is optional, but one that is present and faulty fails the whole load. The folder
    // passed on is that of the machine document, not the working folder.
    const QDomElement resources = root.firstChildElement(QStringLiteral("ExternalResources"));
    if (!resources.isNull()) {
        const QDir folder = QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).dir();
        ExternalFiles *files = readExternalResources(folder, resources);
        if (!files)
            return nullptr;
        top->setExternalFiles(files);
    }

    // No step from here on reports a fault, so the data model can leave its unique pointer.
    top->setDataModel(dataModel.release());
    top->setType(StateData::SuperOr);
    // connectEnd takes this id for an open end, so no transition in the document can name the top
    // machine as a state.
    top->setId(InvalidStateId);
    top->setName(toModelText(name));
    // Only a machine that loaded completely renames the machine being edited.
    preferences->machineName_ = name;
    return top.release();
}

// Fills one level: states first, then transitions, then the connections, because connectEnd looks
// the states up in the level. For a super state readState calls back into this method, so an inner
// level is complete and connected before its owner joins the outer one. On a fault the level may
// be half filled; the callers here then discard the object that holds it.
bool XmlDataManager::readStateMachine(const QDomElement &element, StateMachineData *level)
{
    if (element.isNull() || element.tagName() != QLatin1String("StateMachine"))
        return fail("\"StateMachine\" node not found");

    const QDomElement states = element.firstChildElement(QStringLiteral("States"));
    // The list element is required even when the level has no states; the same holds for
    // Transitions below.
    if (states.isNull())
        return fail("\"States\" node not found");
    const QString stateTag = QStringLiteral("State");
    for (QDomElement e = states.firstChildElement(stateTag); !e.isNull(); e = e.nextSiblingElement(stateTag)) {
        std::unique_ptr<StateData> state(readState(e));
        if (!state)
            return false;
        // The unique pointer lets go only after the level has accepted the state, so a refused
        // state is still freed here. Transitions are handed over in the same way.
        if (!level->addState(state.get()))
            return fail(ORV_INTERNAL_ERROR());
        state.release();
    }

    const QDomElement transitions = element.firstChildElement(QStringLiteral("Transitions"));
    if (transitions.isNull())
        return fail("\"Transitions\" node not found");
    const QString transitionTag = QStringLiteral("Transition");
    for (QDomElement e = transitions.firstChildElement(transitionTag); !e.isNull();
         e = e.nextSiblingElement(transitionTag)) {
        std::unique_ptr<TransitionData> transition(readTransition(e));
        if (!transition)
            return false;
        if (!level->addTransition(transition.get()))
            return fail(ORV_INTERNAL_ERROR());
        transition.release();
    }

    return connectTransitions(level);
}

// Checks the attributes and the Hmi elements before it creates the state, then fills it and, for a
// super state, reads the inner level by recursion. The state is registered last and passed to the
// caller, who owns it.
StateData *XmlDataManager::readState(const QDomElement &element)
{
    const std::string line = lineOf(element);
    const std::string prefix = "States/State node at line " + line + " attribute  \"";

    // The enumerators index both names and values, so the order here and in names must stay the
    // same, with Count last.
    enum { Name, Id, EntryAction, ExitAction, WhileAction, Priority, Type, Count };
    static const QString names[Count] = {QStringLiteral("name"),        QStringLiteral("id"),
                                         QStringLiteral("entryAction"), QStringLiteral("exitAction"),
                                         QStringLiteral("whileAction"), QStringLiteral("priority"),
                                         QStringLiteral("type")};
    QString values[Count];
    // The result is the index of an attribute that is missing, or negative when all are there; an
    // attribute that is present but empty is not reported as missing by this method.
    const int missing = XmlSupport::readAttributes(element, names, Count, values);
    if (missing >= 0)
        return fail(prefix + names[missing].toStdString() + "\" not found"), nullptr;

    const int type = XmlSupport::stateTypeOfWord(values[Type]);
    if (type < 0)
        return fail(prefix + "type\" in not valid"), nullptr;
    const bool isSuperState = type == StateData::SuperOr || type == StateData::SuperAnd;

    std::unique_ptr<LocalDataModel> localDataModel;
    // The element is optional for a super state, and under a regular state it is ignored.
    if (isSuperState) {
        const QDomElement localElement = element.firstChildElement(QStringLiteral("LocalDataModel"));
        if (!localElement.isNull()) {
            localDataModel.reset(readLocalDataModel(localElement));
            if (!localDataModel)
                return nullptr;
        }
    }

    // Negative ids and priorities below -1 have no place in the model.
    int id = 0;
    if (!parseInt(values[Id], id) || id < 0)
        return fail(prefix + "id\" is not valid"), nullptr;
    int priority = 0;
    // Invalid itself, -1, is allowed: "-1" loads as a state without a valid priority and "-2"
    // fails.
    if (!parseInt(values[Priority], priority) || priority < StatePriority::Invalid)
        return fail(prefix + "priority\" is not valid"), nullptr;

    const QDomElement hmiElement = element.firstChildElement(QStringLiteral("Hmi"));
    if (hmiElement.isNull())
        return fail("States/State/Hmi node at line " + line + " not found"), nullptr;
    StateHmi hmi;
    if (!readStateHmi(hmiElement, hmi))
        return nullptr;

    std::unique_ptr<StateData> state;
    // A second, typed view of the object that state owns; it stays null for a regular state, and
    // the code below uses that to tell the two apart.
    SuperStateData *superState = nullptr;
    if (isSuperState) {
        const QDomElement superHmiElement = element.firstChildElement(QStringLiteral("HmiSuperState"));
        if (superHmiElement.isNull())
            return fail("States/State/HmiSuperState node at line " + line + " not found"), nullptr;
        SuperStateHmi superHmi;
        if (!readHmiSuperState(superHmiElement, superHmi))
            return nullptr;
        superState = new SuperStateData();
        state.reset(superState);
        superState->superHmi() = superHmi;
        if (localDataModel)
            superState->setLocalDataModel(localDataModel.release());
    } else {
        state = std::make_unique<StateData>();
    }

    state->setName(toModelText(values[Name]));
    state->setId(StateId(id));
    state->setEntryAction(toModelText(values[EntryAction]));
    state->setExitAction(toModelText(values[ExitAction]));
    state->setWhileAction(toModelText(values[WhileAction]));
    state->setPriority(StatePriority(priority));
    // SuperOr and SuperAnd share one class, so the type has to come from the document and not from
    // the class created above.
    state->setType(type);
    state->hmi() = hmi;

    // This has to follow setId: while the inner level is read, connectEnd compares transition ends
    // with the id of the level's owner, and a transition to the enclosing super state would
    // otherwise not be recognised.
    if (superState) {
        const QDomElement machineElement = element.firstChildElement(QStringLiteral("StateMachine"));
        if (machineElement.isNull())
            return fail("States/State/StateMachine node at line " + line + " not found"), nullptr;
        if (!readStateMachine(machineElement, superState->stateMachine()))
            return nullptr;
    }

    // The states of the inner level are already registered here. If a super state and a state
    // inside it both have id 3, it is the super state that is found to be the duplicate, and its
    // line goes into the message.
    if (!registerState(state.get(), line))
        return nullptr;
    return state.release();
}

// Passing false makes the events attribute optional; the other attributes stay required.
TransitionData *XmlDataManager::readTransition(const QDomElement &element)
{
    return readTransitionElement(element, false);
}

// Creates the transition but records its ends only as ids. They are joined later by
// connectTransitions, because connectSource and connectDestination find the transition by its id
// in the level, which it has not joined yet.
TransitionData *XmlDataManager::readTransitionElement(const QDomElement &element, bool eventsRequired)
{
    const std::string line = lineOf(element);
    const std::string prefix = "Transitions/Transition node at line " + line + " attribute \"";

    enum { Id, Events, Guard, Action, Priority, Destination, Source, Count };
    static const QString names[Count] = {QStringLiteral("id"),         QStringLiteral("events"),
                                         QStringLiteral("guard"),      QStringLiteral("action"),
                                         QStringLiteral("priority"),   QStringLiteral("dstStateId"),
                                         QStringLiteral("srcStateId")};
    QString values[Count];
    for (int i = 0; i < Count; ++i) {
        // attribute must stand first in the condition: it fills the value as well as testing for
        // it, so events that are present are read even when they are optional.
        if (!attribute(element, names[i], values[i]) && (i != Events || eventsRequired))
            return fail(prefix + names[i].toStdString() + "\" not found"), nullptr;
    }

    // Negative ids and priorities below -1 have no place in the model.
    int id = 0;
    if (!parseInt(values[Id], id) || id < 0)
        return fail(prefix + "id\" is not valid"), nullptr;
    int priority = 0;
    if (!parseInt(values[Priority], priority) || priority < TransitionPriority::Invalid)
        return fail(prefix + "priority\" is not valid"), nullptr;
    int destination = 0;
    // The ends get no range check, unlike the ids above. connectEnd later accepts only the value
    // of InvalidStateId, a state of the level or the level's owner, which also rules out other
    // negative numbers.
    if (!parseInt(values[Destination], destination))
        return fail(prefix + "dstStateId\" is not valid"), nullptr;
    int source = 0;
    if (!parseInt(values[Source], source))
        return fail(prefix + "srcStateId\" is not valid"), nullptr;

    const QDomElement hmiElement = element.firstChildElement(QStringLiteral("Hmi"));
    if (hmiElement.isNull())
        return fail("Transitions/Transition/Hmi node at line " + line + " not found"), nullptr;
    TransitionHmi hmi;
    if (!readTransitionHmi(hmiElement, hmi))
        return nullptr;

    auto transition = std::make_unique<TransitionData>();
    transition->setId(TransitionId(id));
    transition->setEvents(toModelText(values[Events]));
    transition->setGuard(toModelText(values[Guard]));
    transition->setAction(toModelText(values[Action]));
    transition->setPriority(TransitionPriority(priority));
    transition->hmi() = hmi;

    if (!registerTransition(transition.get(), source, destination, line))
        return nullptr;
    return transition.release();
}

// The map serves all levels of the document, so a state id must be unique across the machine and
// not just within its level. emplace leaves an existing entry alone, so the first state keeps the
// id and the later one is reported.
bool XmlDataManager::registerState(StateData *state, const std::string &line)
{
    const int id = state->id().value();
    if (!states_.emplace(id, state).second)
        return fail("States/State node at line " + line + " state with  id " + std::to_string(id) + " duplicated");
    return true;
}

// Transition ids are unique across all levels too, but are kept apart from state ids: a state 3
// and a transition 3 can exist side by side.
bool XmlDataManager::registerTransition(TransitionData *transition, int source, int target, const std::string &line)
{
    const int id = transition->id().value();
    TransitionEnds ends;
    ends.transition = transition;
    ends.source = source;
    ends.target = target;
    // Kept because connectEnd reports a bad end after the element has been left behind.
    ends.line = line;
    if (!transitionEnds_.emplace(id, ends).second)
        return fail("Transitions/Transition node at line " + line + " transition with id " + std::to_string(id)
                    + " duplicated");
    return true;
}

// Takes the transitions from the level and not from transitionEnds_, since the map also holds
// those of other levels. Each must have been registered when it was read; a missing entry is
// therefore an internal error and not a fault in the document.
bool XmlDataManager::connectTransitions(StateMachineData *level)
{
    std::vector<TransitionData *> transitions;
    level->getTransitions(transitions);
    for (TransitionData *transition : transitions) {
        const auto ends = transitionEnds_.find(transition->id().value());
        if (ends == transitionEnds_.end())
            return fail(ORV_INTERNAL_ERROR());
        if (!connectEnd(level, ends->second, true) || !connectEnd(level, ends->second, false))
            return false;
    }
    return true;
}

// Joins the source or the destination of one transition to a state of the level or to the super
// state that owns it. Reaching into another level, deeper or further out, is a fault.
bool XmlDataManager::connectEnd(StateMachineData *level, const TransitionEnds &ends, bool source)
{
    const int stateId = source ? ends.source : ends.target;
    // An end may be left open: the transition loads without a state on that side.
    if (stateId == InvalidStateId.rawValue())
        return true;
    // The owner of the level may be an end; its id is known before its level
    // is read, but it is registered only afterwards.
    const SuperStateData *owner = level->owner();
    const bool isOwner = owner && owner->id() == StateId(stateId);
    const StateData *state = level->findState(StateId(stateId));
    const bool inLevel = state != nullptr;
    // Transitions only end at a history state: the editor has no start for
    // one there.
    const bool leavesHistory = source && inLevel && state->type() == StateData::History;
    // The two flags are equal when the id is found in neither place or in both, and each is a
    // fault. In a level owned by super state 5 with states 7 and 8, ends 5 and 7 pass and 9 fails;
    // 5 fails as well if the level has a state 5 of its own.
    if (isOwner == inLevel || leavesHistory) {
        const TransitionId id = ends.transition->id();
        // The history case is tested first, since inLevel is true there as well and would select
        // the text about the level's super state.
        return fail("Transitions/Transition node at line " + ends.line + " transition with id "
                    + std::to_string(id.value()) + " attribute \"" + (source ? "srcStateId" : "dstStateId")
                    + "\" names state " + std::to_string(stateId)
                    + (leavesHistory ? ", which is a history state, where transitions only end"
                       : inLevel     ? ", which is both its level's super state and one of its states"
                                     : ", which is not in its level"));
    }
    const bool connected = source ? level->connectSource(ends.transition->id(), StateId(stateId))
                                  : level->connectDestination(ends.transition->id(), StateId(stateId));
    // The id has passed the checks above, so a refusal here means that the model disagrees with
    // them, and the message is an internal error.
    if (!connected)
        return fail(ORV_INTERNAL_ERROR());
    return true;
}
