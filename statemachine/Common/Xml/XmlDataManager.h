#ifndef ORV_COMMON_XML_XMLDATAMANAGER_H
#define ORV_COMMON_XML_XMLDATAMANAGER_H

#include <QDomDocument>
#include <QDomElement>
#include <QPointF>
#include <QString>

#include <map>
#include <string>

class AttributeList;
class DataModel;
class ExternalFiles;
class LocalDataModel;
class QDir;
class StateData;
class StateMachineData;
class SuperStateData;
class TopStateData;
class TransitionData;
struct StateHmi;
struct SuperStateHmi;
struct TransitionHmi;

// A transition read from a document with the ends the document names; the
// ends are connected once the whole level is read.
struct TransitionEnds
{
    TransitionData *transition = nullptr; // not owned
    int source = -1;                      // srcStateId
    int target = -1;                      // dstStateId
    std::string line;                     // of the Transition element
};

// The machine document, format version "2.1": one object per save or load.
// The readers stop at the first fault and leave exactly one message in the
// caller's error text; what a failed load built is released.
class XmlDataManager
{
public:
    // Writes the whole machine to path; false with "Error while open file ..."
    // or "Error while writing file ..." in error. The old file stays whole
    // until the new one is complete.
    static bool save(std::string *error, const TopStateData *top, const std::string &path);

    // Reads the document at path into a new machine owned by the caller, or
    // gives null and the message of the first fault. A version-1 document is
    // converted (converted, when given, tells so). The editor preferences'
    // machine name takes the document's name only after a successful load.
    static TopStateData *load(std::string *error, const std::string &path, bool *converted = nullptr);

    // Opens and parses the file at path (both document versions start so);
    // false with the message in error. A document nested deeper than
    // MaxNestingLevels super states, or larger than BoundedRead::MaxFileBytes,
    // is refused before it is parsed.
    static bool parseFile(const std::string &path, QDomDocument &document, std::string &error);

    // Levels of super states a document may nest: readers and generators
    // recurse once per level.
    static constexpr int MaxNestingLevels = 100;

    XmlDataManager(QDomDocument *document, std::string *error);
    ~XmlDataManager();
    XmlDataManager(const XmlDataManager &) = delete;
    XmlDataManager &operator=(const XmlDataManager &) = delete;

    // Reading the current format.
    TopStateData *readRoot(const std::string &path, bool *converted);
    bool readStateMachine(const QDomElement &element, StateMachineData *level);
    StateData *readState(const QDomElement &element);
    TransitionData *readTransition(const QDomElement &element);
    bool connectTransitions(StateMachineData *level);

    // The Transition element of either version; version 1 requires events.
    TransitionData *readTransitionElement(const QDomElement &element, bool eventsRequired);

    // Value readers, shared with the version-1 reader.
    bool readPoint(const QDomElement &element, QPointF &point);
    bool readFont(const QDomElement &element, std::string &family, int &size);
    bool readHmiSuperState(const QDomElement &element, SuperStateHmi &hmi);
    bool readStateHmi(const QDomElement &element, StateHmi &hmi);
    bool readTransitionHmi(const QDomElement &element, TransitionHmi &hmi);
    bool readAttributeList(const QDomElement &element, AttributeList &list);
    DataModel *readDataModel(const QDomElement &element);
    LocalDataModel *readLocalDataModel(const QDomElement &element);
    ExternalFiles *readExternalResources(const QDir &folder, const QDomElement &element);

    // Ids are unique per document: these refuse a second record with an id,
    // with the duplicate message at line; the record stays with the caller.
    bool registerState(StateData *state, const std::string &line);
    bool registerTransition(TransitionData *transition, int source, int target, const std::string &line);

    // Stores message as the error text; always false, so that a reader can
    // return it.
    bool fail(const std::string &message);

    // base-10 int or finite double; value is 0 when the text is no such number.
    static bool parseInt(const QString &text, int &value);
    static bool parseDouble(const QString &text, double &value);

    // Writing: each step builds its element under parent.
    void writeDocument(const TopStateData *top);
    void writeExternalResources(const ExternalFiles *files, QDomElement &parent);
    void writeDataModel(const DataModel *model, QDomElement &parent);
    void writeAttributeList(const AttributeList &list, const QString &name, QDomElement &parent);
    void writeLocalDataModel(const LocalDataModel *model, QDomElement &parent);
    void writeStateMachine(const StateMachineData *level, QDomElement &parent);
    void writeState(const StateData *state, QDomElement &parent);
    void writeStateHmi(const StateData *state, QDomElement &parent);
    void writeHmiSuperState(const SuperStateData *state, QDomElement &parent);
    void writeTransition(const TransitionData *transition, QDomElement &parent);
    void writeTransitionHmi(const TransitionData *transition, QDomElement &parent);

private:
    // Connects one end of a transition of level; -1 leaves it free. The end
    // must name exactly one of the level's states or its owner.
    bool connectEnd(StateMachineData *level, const TransitionEnds &ends, bool source);
    QDomElement appendElement(QDomElement &parent, const QString &name);
    void writePoint(const QPointF &point, QDomElement &parent);
    void writeFont(const std::string &family, int size, QDomElement &parent);

    std::map<int, StateData *> states_;
    std::map<int, TransitionEnds> transitionEnds_;
    QDomDocument *document_;
    std::string *error_;
};

#endif
