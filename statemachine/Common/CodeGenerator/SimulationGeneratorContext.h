#ifndef ORV_CODEGENERATOR_SIMULATIONGENERATORCONTEXT_H
#define ORV_CODEGENERATOR_SIMULATIONGENERATORCONTEXT_H

#include "Common/CodeGenerator/GeneratorError.h"
#include "Common/CodeGenerator/VariableTable.h"
#include "Common/DataStructures/HsmHelper.h"

#include <QString>
#include <QStringList>

#include <vector>

// One parameter of a generated function.
struct Parameter
{
    QString name;
    QString type;
};

// A member function of the generated simulation class, kept as data so that
// its declaration, definition head and call are spelled from one place.
struct FunctionDecl
{
    void setName(const char *text) { name = QString::fromLatin1(text); }
    void setReturnType(const char *text) { returnType = QString::fromLatin1(text); }
    void setOwner(const QString &text) { owner = text; }
    void addParameter(const char *parameterName, const char *parameterType);
    void addParameter(const QString &parameterName, const QString &parameterType);

    // "type owner::name(type p, ...)" when qualified, else "type name(...);".
    QString signature(bool qualified) const;
    // "name(p, ...);"
    QString call() const;

    QString name = QStringLiteral("noname");
    QString owner;
    QString returnType = QStringLiteral("void");
    std::vector<Parameter> params;
};

// A data member of the generated simulation class.
struct MemberDecl
{
    QString name;
    QString type;
};

// "type name;" or, with pointer set, "type* name;".
QString memberDeclaration(const MemberDecl &member, bool pointer);

// Every identifier that the writers of the simulation library put into the
// generated text, so that the runtime, the class header and the class source
// agree; plus the analysis of the machine and the outcome of the last run.
struct SimulationGeneratorContext
{
    SimulationGeneratorContext();

    QString placeholderType_;
    QString baseClass_;
    QString className_;
    QString instanceName_;
    QString nodeBaseType_;
    QString stateIdEnum_;
    QString topStateName_;
    QString maxTreeSizeMacro_;
    QStringList inputKeywords_;
    QStringList outputKeywords_;
    QStringList localKeywords_;
    QString eventKeyword_;
    QString eventInPrefix_;
    QString checkEventMacro_;
    QString setEventMacro_;
    QString stateDispatchName_;
    QString folder_;
    QString documentPath_;
    QString inOutMacrosName_;
    QString lastErrorMember_;

    FunctionDecl initFn_;
    FunctionDecl dispatchFn_;
    FunctionDecl stateFn_;
    FunctionDecl stateInitFn_;
    FunctionDecl stateEntryFn_;
    FunctionDecl stateExitFn_;
    FunctionDecl stateWhileFn_;
    FunctionDecl buildStatesFn_;
    FunctionDecl fillCurrentStateFn_;
    FunctionDecl fillCurrentTransitionsFn_;
    FunctionDecl executeFn_;

    MemberDecl statesMember_;
    // Slots of states_ as a table indexed by state id, or -1 when it is a map
    // (ids too sparse for a table).
    int stateSlots_ = -1;
    MemberDecl inputMember_;
    MemberDecl outputMember_;
    MemberDecl localMember_;
    MemberDecl eventsInMember_;
    MemberDecl eventsOutMember_;
    MemberDecl currentStatesMember_;
    MemberDecl currentTransitionsMember_;
    MemberDecl inputSizeMember_;
    MemberDecl outputSizeMember_;
    MemberDecl localSizeMember_;
    MemberDecl errorMember_;

    VariableTable inputTable_;
    VariableTable outputTable_;
    VariableTable localTable_;
    VariableTable outputEventTable_;

    HsmHelper hsmHelper_;

    QStringList generatedFiles_;
    GeneratorError lastError_;
};

#endif
