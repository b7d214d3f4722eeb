#ifndef ORV_CODEGENERATOR_SIMULATIONCODEGENERATOR_H
#define ORV_CODEGENERATOR_SIMULATIONCODEGENERATOR_H

#include "Common/Common.h"
#include "Common/DataStructures/OrvError.h"

#include <QString>
#include <QStringList>

#include <string>

class AttributeList;
class QTextStream;
class StateData;
class SuperStateData;
class TopStateData;
class TransitionData;
class VariableTable;
struct FunctionDecl;
struct SimulationGeneratorContext;

// Writes the C++ sources of a machine's simulation library into one folder:
// the copied runtime base (CHsmBase.h/.cpp), a class named after the machine
// with one node type per state (<Name>.h/.cpp), the ten exported C functions
// that drive it, the access macros for external sources (InOutMacros.h) and
// the external files flagged for simulation. The machine must outlive the
// generator and is not changed, except for its error list, which receives the
// findings of the checks that run before anything is written.
class SimulationCodeGenerator
{
public:
    struct ErrorException;

    explicit SimulationCodeGenerator(TopStateData *machine);
    ~SimulationCodeGenerator();
    SimulationCodeGenerator(const SimulationCodeGenerator &) = delete;
    SimulationCodeGenerator &operator=(const SimulationCodeGenerator &) = delete;

    // Names the generated class and its two files (the machine's name by
    // default); the record types and the instance keep their names.
    void setName(const QString &name);
    // The machine's document, as messages name it (the path as the user gave
    // it); until it is set, messages name the machine.
    void setDocumentPath(const QString &path);

    // Checks the machine and the names of the external files' copies, then
    // writes every file into folder. False with lastError() set when the
    // machine has errors, two external files would be copied to one name
    // (or one to the name of a generated file), a text cannot be translated
    // or a file cannot be written.
    bool generate(const QString &folder);

    // Every file written by the last generate, in writing order; the sources
    // to compile are the ones ending in ".cpp".
    const QStringList &generatedFiles() const;
    const OrvError &lastError() const;
    // lastError's message as the user reads it: the paths and names of
    // external files in it as they were written.
    QString errorText() const;

    // Text builders of the generated code, also used by the tests.
    QString stateIdName(const QString &name) const;
    QString nodeTypeName(const QString &name) const;
    // state(StateId_X), or top() for the machine itself; prefixed with the
    // instance outside the class.
    QString stateReference(const StateData *state, bool inClass) const;
    QString entryActionCall(const StateData *state) const;
    QString initActionCall(const StateData *state) const;
    QString exitStatesCall(const StateData *state, bool all) const;
    QString stateEntryCall(const StateData *state) const;
    QString stateInitCall(const QString &text) const;
    QString insertCall(const QString &parent, const QString &child, bool inClass) const;

    // An action (statement true, output events raised) or a guard over the
    // members of the generated class. Throws an error that names the state or
    // the transition (the one given) and the kind of code ("entry action",
    // "guard", ...) as target generation names them.
    QString translateCode(const QString &text, bool inClass, bool statement, const StateData *state,
                          const TransitionData *transition, const char *kind) const;

    // Writers of the pieces of the generated files.
    void writeStateNodes(QTextStream &out);
    void writeBuildStates(QTextStream &out);
    void writeExecuteDefinitions(QTextStream &out);
    void writeStateTransitions(QTextStream &out, const StateData *state);
    void writeJunctionTransition(QTextStream &out, const TransitionData *transition, bool first);
    void writeTransition(QTextStream &out, const TransitionData *transition, bool first, const StateData *source,
                         const QString &guardBefore, const QString &actionBefore, const QString &eventsBefore,
                         const TransitionId &transitionBefore);
    void writeInitCase(QTextStream &out, const SuperStateData *superState);
    void writeEntryCase(QTextStream &out, const StateData *state);
    void writeInit(QTextStream &out);
    void writeStateInit(QTextStream &out);
    void writeStateEntry(QTextStream &out);
    void writeStateExit(QTextStream &out);
    void writeStateWhile(QTextStream &out);
    void writeWhileCase(QTextStream &out, const StateData *state);
    void writeExitCase(QTextStream &out, const StateData *state);
    void writeInterfaceDeclarations(QTextStream &out);
    void writeInterfaceDefinitions(QTextStream &out);
    void writeConstructor(QTextStream &out);
    void writeDestructor(QTextStream &out);
    void writeDispatch(QTextStream &out);
    void writeStateAccessor(QTextStream &out);
    void writeFillCurrentState(QTextStream &out);
    void writeFillCurrentTransitions(QTextStream &out);
    void writeTableMembers(QTextStream &out, const VariableTable &table);
    void writeDataStructures(QTextStream &out);
    void writeEventMacros(QTextStream &out);

private:
    enum HookKind { InitHook, EntryHook, ExitHook, WhileHook };

    // The file writers, in the order generate runs them.
    void writeBaseFiles();
    void writeClassHeader();
    void writeClassSource();
    void writeInOutMacrosHeader();
    void writeExternalFiles();

    // Writes bytes whole to folder_ + name, replacing a regular file (a path
    // that names anything else is refused), and lists it once among the
    // generated files, which the callers remove again; throws a general
    // error when it cannot.
    void writeFile(const QString &name, const QByteArray &bytes);
    // The whole content of a file; throws when it cannot be read.
    static QByteArray readFile(const QString &path);

    bool checkMachine();
    // Two different external files whose copies would take one name in the
    // folder, or a copy that would take the name of a generated file, are
    // refused before anything is written.
    bool checkExternalCopies();
    // Slots of a node table indexed by state id, or -1 when the ids are too
    // sparse for one.
    int nodeTableSlots() const;
    void writeSwitch(QTextStream &out, HookKind hook);
    void writeStateActionCase(QTextStream &out, const StateData *state, const std::string &action,
                              const char *kind);
    QString translateEventList(const TransitionData *transition) const;
    QString translateTransitionText(const std::string &text, const TransitionData *transition, bool statement) const;
    void writeLocalDeclarations(QTextStream &out, const StateData *state, const QString &code) const;
    // Each replaces the accesses of its kind in text; false with the access
    // word in malformed at the first access that is malformed. An access out
    // of range throws.
    bool replaceMemberAccesses(std::string &text, const QStringList &keywords, const QString &member,
                               const VariableTable &table, const AttributeList &list, std::string &malformed) const;
    bool replaceEventAccesses(std::string &text, const QString &prefix, std::string &malformed) const;
    // The message of a malformed access of word in the user's text (an
    // action when statement), as target generation gives it.
    std::string malformedAccess(const QString &text, bool statement, const std::string &word) const;

    SimulationGeneratorContext *context_;
    TopStateData *machine_;
};

// Turns an event list ("go !stop") into a test of the input event word; throws
// SimulationCodeGenerator::ErrorException for a bad list of input events or an
// unknown name.
void translateEvents(std::string &events, const QString &checkMacro, const QString &eventsWord,
                     const QString &enumPrefix, const AttributeList &inputEvents);

#endif
