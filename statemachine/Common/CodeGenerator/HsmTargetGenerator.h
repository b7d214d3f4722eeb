#ifndef ORV_CODEGENERATOR_HSMTARGETGENERATOR_H
#define ORV_CODEGENERATOR_HSMTARGETGENERATOR_H

#include "Common/CodeGenerator/GeneratorError.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class StateData;
class SuperStateData;
class TopStateData;
class TransitionData;
struct HsmTargetGeneratorContext;

// Turns one hierarchical machine into target C: "orvane_N.h", "orvane_N.c",
// "orvane_N_inout.h", "orvane_N_utils.h" and copies of its external files
// with a qmake or make fragment, for one or several instances, plain or
// optimized, with or without debug support. The code is built by expanding
// fixed templates whose markers ("/+name-/") take the values of a field
// table that the emitters below fill.
class HsmTargetGenerator
{
public:
    // machineIndex is the N of every generated name; more than one instance
    // gives the multi-instance form. documentPath names the machine's
    // document in the file banners.
    HsmTargetGenerator(TopStateData *topState, int machineIndex, int instanceCount, const QString &documentPath);
    ~HsmTargetGenerator();
    HsmTargetGenerator(const HsmTargetGenerator &) = delete;
    HsmTargetGenerator &operator=(const HsmTargetGenerator &) = delete;

    // Writes every file into outputFolder (the current directory when empty).
    // False after the first failure, which lastError() then holds; the files
    // written before it stay.
    bool generate(const QString &outputFolder, bool debug, bool customTypes, bool optimized, bool microDaq);
    const OrvError &lastError() const { return lastError_.error(); }
    // lastError's message as the user reads it: the paths and names of
    // external files in it as they were written.
    QString errorText() const { return lastError_.text(); }
    // What the generated code leaves out of the machine (events, output
    // events) and an existing utilities header without a customization
    // section, found by the last generate call; the caller shows them.
    const std::vector<std::string> &warnings() const { return warnings_; }

    // File name of the machine header once it is written, else empty.
    QString headerFileName() const;

    HsmTargetGeneratorContext &context() { return *context_; }
    const HsmTargetGeneratorContext &context() const { return *context_; }

    // Template fields and expansion.
    void fillTemplateFields();
    void expandTemplate(QByteArray &text) const;
    // Drops the helpers of the source template that no generated code calls.
    void keepCalledHelpers(QByteArray &code) const;
    // Every non-blank line of code, trimmed, behind depth tabs.
    QString indentCode(const std::string &code, int depth) const;

    // Lookups.
    QString stateFunctionName(const QString &stateName) const;

    // Statements that change the tree of active states, without indentation
    // or line end. A pointer expression is written as it is; a state given by
    // name is addressed as its structure, indexed by the block id when
    // indexed is true.
    QString stateEntryCall(const QString &stateName, bool indexed) const;
    QString stateInitCall(const QString &state, bool isPointer, bool indexed) const;
    QString insertArguments(const QString &parent, bool parentIsPointer, const QString &child, bool indexed) const;
    QString insertCall(const QString &parent, bool parentIsPointer, const QString &child, bool indexed) const;
    // The name of an optional helper of the source template, held by field,
    // noted as called so that the source keeps its definition.
    const QString &calledHelper(int field) const;
    QString exitCall(const QString &stateName, bool includingState, bool indexed) const;
    QString exitAndEnterCall(const QString &parent, bool parentIsPointer, const QString &child, bool indexed,
                             bool includingSource) const;

    // Transition, init and entry code.
    QString stateTransitionCode(const StateData *state, int depth) const;
    // actionPrefix and guardPrefix: the translated action and guard of the
    // transition into a junction that transition leaves.
    QString transitionCode(const TransitionData *transition, bool first, int depth, const StateData *sourceOverride,
                           const QString &actionPrefix, const QString &guardPrefix = QString()) const;
    QString junctionCode(const TransitionData *transition, bool first, int depth) const;
    QString initialTransitionCode(const SuperStateData *superState, int depth) const;
    QString stateEntryCode(const StateData *state, int depth) const;

    // State identifiers and tables.
    QString stateIdName(const QString &stateName) const;
    void writeStateIds();
    void writeStateFunctionDeclarations();
    void writeStateFunctionDefinitions();
    void writeEmptyStateFunction();
    void writeStateStructures();

    // Action switches and debug support.
    void writeInitSwitch();
    void writeEntrySwitch();
    void writeExitSwitch();
    void writeWhileSwitch();
    void writeDebugSupport();

    // Files.
    QString customizationMarker(const QString &text) const;
    void writeUtilsHeader();
    void writeInOutHeader();
    void writeHeaderFile();
    void writeSourceFile();
    void writeExternalFiles();
    // Writes the files built by the writers above.
    void writeFiles();

private:
    bool indexed() const;
    // The block id argument of translated code: the block id name with
    // several instances, else empty.
    QString blockIdArgument() const;
    // The address of the instance's top state record, used as a pointer.
    QString topStateAccess() const;
    // The designation of a parent in insert statements: the top state by
    // identity, any other state by name.
    QString parentDesignation(const StateData *parent, bool &isPointer) const;
    QString stateFunctionType() const;
    // stateTransitionCode at depth 1, once per state and run.
    const QString &stateFunctionBody(const StateData *state);
    // The numbered states: listed states that are not initial, history or
    // junction states, in tree order.
    std::vector<const StateData *> numberedStates() const;
    // Translates text as an action (statements) or a guard; false with the
    // translator's message when it fails.
    bool translate(std::string &text, bool statements, std::string &message) const;
    QString switchCase(const QString &label, const QString &declarations, const QString &code) const;
    void writeSwitch(int field, bool exitActions);
    // Appends the case of state running code to a switch body; no code, no case.
    void appendActionCase(QString &text, const StateData *state, const QString &code) const;

    std::unique_ptr<HsmTargetGeneratorContext> context_;
    GeneratorError lastError_;
    std::vector<std::string> warnings_;
};

#endif
