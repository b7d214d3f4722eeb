/*
 * Reads a version 1 document into a new machine with a single level. load() first parses the file
 * and checks root, name and version, then reads the data model, the states and the transitions
 * into local owners, and only then fills the level and connects the transitions. The order
 * matters: the connecting step works on the level, so it comes after both kinds of record are in
 * it. One reader object serves all steps after the parsing, and a failure ends the load with null
 * while the local owners free what was read.
 */
#include "Common/OldVersionsSupport/XmlDataManagerV1.h"

#include "Common/DataModel.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/EditorPreferences.h"
#include "Common/VersionNumber.h"
#include "Common/Xml/XmlDataManager.h"
#include "Common/Xml/XmlSupport.h"

#include <QDomDocument>

#include <memory>
#include <vector>

using XmlSupport::attribute;
using XmlSupport::lineOf;
using XmlSupport::toModelText;

// The text of a check that only a broken document or a broken model can fail.
#define ORV_INTERNAL_ERROR() XmlSupport::internalError("Common/OldVersionsSupport/XmlDataManagerV1.cpp", __LINE__)

namespace {

// The root must open the document or follow its XML declaration directly.
QDomElement rootElement(const QDomDocument &document)
{
    QDomNode node = document.firstChild();
    // The XML declaration appears as a node named "xml". Just that one node is skipped, so a
    // comment before the root element makes the result null.
    if (node.nodeName() == QLatin1String("xml"))
        node = node.nextSibling();
    if (!node.isElement() || node.nodeName() != QLatin1String("Orvane"))
        return QDomElement();
    return node.toElement();
}

} // namespace

TopStateData *XmlDataManagerV1::load(const std::string &path)
{
    QDomDocument document;
    if (!XmlDataManager::parseFile(path, document, error_))
        return nullptr;
    XmlDataManager reader(&document, &error_);

    const QDomElement root = rootElement(document);
    // The comma operator reports the failure first and then yields the null result; the other
    // checks use the same form.
    if (root.isNull())
        return reader.fail("\"Orvane\" root node not found"), nullptr;
    QString name;
    if (!attribute(root, QStringLiteral("name"), name))
        return reader.fail("Orvane attribute \"name\" not found"), nullptr;
    QString versionText;
    if (!attribute(root, QStringLiteral("version"), versionText))
        return reader.fail("Orvane attribute \"version\" not found"), nullptr;
    const VersionNumber version(toModelText(versionText));
    if (!version.isValid())
        return reader.fail("Orvane attribute \"version\" bad format: " + toModelText(versionText)), nullptr;
    const VersionNumber &current = EditorPreferences::instance()->formatVersion_;
    if (!version.isCompatibleWith(current))
        return reader.fail("Cannot read the file, file version (" + version.toString()
                           + ") is not compatible with the current software version " + current.toString()),
               nullptr;

    const QDomElement dataModelElement = root.firstChildElement(QStringLiteral("DataModel"));
    if (dataModelElement.isNull())
        return reader.fail("\"DataModel\" node not found"), nullptr;
    std::unique_ptr<DataModel> dataModel(reader.readDataModel(dataModelElement));
    if (!dataModel)
        return nullptr;

    const QDomElement statesElement = root.firstChildElement(QStringLiteral("States"));
    if (statesElement.isNull())
        return reader.fail("\"States\" node not found"), nullptr;
    std::vector<std::unique_ptr<StateData>> states;
    const QString stateTag = QStringLiteral("State");
    // Only direct children with this tag are visited; other elements are skipped silently, and a
    // list without states is accepted.
    for (QDomElement e = statesElement.firstChildElement(stateTag); !e.isNull(); e = e.nextSiblingElement(stateTag)) {
        states.emplace_back(readState(reader, e));
        // A null result is stored too, so the check looks at the entry just added.
        if (!states.back())
            return nullptr;
    }

    const QDomElement transitionsElement = root.firstChildElement(QStringLiteral("Transitions"));
    if (transitionsElement.isNull())
        return reader.fail("\"Transitions\" node not found"), nullptr;
    std::vector<std::unique_ptr<TransitionData>> transitions;
    const QString transitionTag = QStringLiteral("Transition");
    for (QDomElement e = transitionsElement.firstChildElement(transitionTag); !e.isNull();
         e = e.nextSiblingElement(transitionTag)) {
        transitions.emplace_back(readTransition(reader, e));
        if (!transitions.back())
            return nullptr;
    }

    // The whole document is read: build the one level of the machine.
    auto top = std::make_unique<TopStateData>(toModelText(name));
    StateMachineData *level = top->stateMachine();
    // Ownership moves one record at a time: on a failure the level, deleted through top, frees the
    // accepted states and the vector frees the rest.
    for (std::unique_ptr<StateData> &state : states) {
        if (!level->addState(state.get()))
            return reader.fail(ORV_INTERNAL_ERROR()), nullptr;
        // The level owns the state only once addState() has succeeded. Releasing earlier would
        // leak a refused state, and not releasing would delete an accepted one twice.
        state.release();
    }
    for (std::unique_ptr<TransitionData> &transition : transitions) {
        if (!level->addTransition(transition.get()))
            return reader.fail(ORV_INTERNAL_ERROR()), nullptr;
        transition.release();
    }

    if (!reader.connectTransitions(level))
        return nullptr;

    // Replaces the model that the constructor of top made; setDataModel() deletes that one.
    top->setDataModel(dataModel.release());
    return top.release();
}

StateData *XmlDataManagerV1::readState(XmlDataManager &reader, const QDomElement &element)
{
    const std::string line = lineOf(element);
    const std::string prefix = "States/State node at line " + line + " attribute  \"";

    // The enumerators index both arrays below, so names must keep this order; Count is their size.
    enum { Name, Id, EntryAction, ExitAction, WhileAction, Type, Count };
    static const QString names[Count] = {QStringLiteral("name"),        QStringLiteral("id"),
                                         QStringLiteral("entryAction"), QStringLiteral("exitAction"),
                                         QStringLiteral("whileAction"), QStringLiteral("type")};
    QString values[Count];
    const int missing = XmlSupport::readAttributes(element, names, Count, values);
    // A result of 0 or more is the index of an attribute that was not found: if only "id" is
    // absent it is 1, and the message names "id".
    if (missing >= 0)
        return reader.fail(prefix + names[missing].toStdString() + "\" not found"), nullptr;

    // Version 1 knows no super states, history states or junctions.
    int type = 0;
    if (values[Type] == QLatin1String("regular"))
        type = StateData::Regular;
    else if (values[Type] == QLatin1String("initial"))
        type = StateData::Initial;
    else
        return reader.fail(prefix + "type\" is not valid"), nullptr;

    // A negative id has no place in the model.
    int id = 0;
    // "-1" is a number but is refused here, while 0 is accepted.
    if (!XmlDataManager::parseInt(values[Id], id) || id < 0)
        return reader.fail(prefix + "id\" is not valid"), nullptr;

    const QDomElement hmiElement = element.firstChildElement(QStringLiteral("Hmi"));
    if (hmiElement.isNull())
        return reader.fail("States/State/Hmi node at line " + line + " not found"), nullptr;
    StateHmi hmi;
    if (!reader.readStateHmi(hmiElement, hmi))
        return nullptr;

    auto state = std::make_unique<StateData>();
    state->setName(toModelText(values[Name]));
    state->setId(StateId(id));
    state->setEntryAction(toModelText(values[EntryAction]));
    state->setExitAction(toModelText(values[ExitAction]));
    state->setWhileAction(toModelText(values[WhileAction]));
    state->setType(type);
    state->hmi() = hmi;

    // The reader gets a plain pointer while the local owner keeps the state, so a state that
    // cannot be registered is freed on return.
    if (!reader.registerState(state.get(), line))
        return nullptr;
    return state.release();
}

TransitionData *XmlDataManagerV1::readTransition(XmlDataManager &reader, const QDomElement &element)
{
    // A null from the reader is passed on, and load() then stops. The connecting to states follows
    // later, in connectTransitions(), once the level is filled.
    return reader.readTransitionElement(element, true);
}
