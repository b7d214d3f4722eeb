// The ten exported C functions of a simulation library and the members of
// the generated class behind them.

#include "Common/CodeGenerator/SimulationCodeGenerator.h"

#include "Common/CodeGenerator/ModelText.h"
#include "Common/CodeGenerator/SimulationGeneratorContext.h"
#include "Common/SimulationInterface.h"

#include <QTextStream>

namespace {

enum ParameterList { NoParameters, DispatchParameters, SizeParameter };

struct ExportedFunction
{
    const char *comment;
    const char *returnType;
    const char *name;
    ParameterList parameters;
};

// In the order of declaration and definition.
const ExportedFunction exportedFunctions[] = {
    {"/*Trigger first transition*/", "void", SimulationInterface::InitFunction, NoParameters},
    {"/*Submit input*/", "bool", SimulationInterface::DispatchFunction, DispatchParameters},
    {"/*Get current output*/", "const void*", SimulationInterface::OutputFunction, SizeParameter},
    {"/*Get current local variables*/", "const void*", SimulationInterface::LocalVariablesFunction, SizeParameter},
    {"/*Get current input*/", "const void*", SimulationInterface::InputFunction, SizeParameter},
    {"/*Get current state*/", "const int*", SimulationInterface::StateFunction, SizeParameter},
    {"/*Get current transition*/", "const int*", SimulationInterface::TransitionFunction, SizeParameter},
    {"/*Get current events input ports*/", "int", SimulationInterface::EventsInPortsFunction, NoParameters},
    {"/*Get current events output ports*/", "unsigned int", SimulationInterface::EventsOutPortsFunction,
     NoParameters},
    {"/*Get last error*/", "const char*", SimulationInterface::LastErrorFunction, NoParameters},
};

const char *parameterText(ParameterList parameters)
{
    switch (parameters) {
    case DispatchParameters: return "(const void* input, int size, int eventsIn)";
    case SizeParameter: return "(int* size)";
    case NoParameters: break;
    }
    return "()";
}

} // namespace

void SimulationCodeGenerator::writeInterfaceDeclarations(QTextStream &out)
{
    out << "/***** Callbacks *****/\n";
    for (const ExportedFunction &function : exportedFunctions) {
        out << function.comment << "\n";
        out << "extern \"C\" EXPORT_SHARED_LIB " << function.returnType << " " << function.name
            << parameterText(function.parameters) << ";\n";
    }
    out << "\n";
}

void SimulationCodeGenerator::writeInterfaceDefinitions(QTextStream &out)
{
    const SimulationGeneratorContext &c = *context_;
    const QString n = c.instanceName_ + QLatin1Char('.');
    // The read functions hand out a record's address and size.
    auto record = [&](const MemberDecl &size, const MemberDecl &member) {
        return QStringList{QStringLiteral("*size = %1%2;").arg(n, size.name),
                           QStringLiteral("return (const void*)&%1%2;").arg(n, member.name)};
    };
    const QStringList bodies[] = {
        {n + c.initFn_.call()},
        {QStringLiteral("return %1dispatch((%2*)input, size, eventsIn);").arg(n, fromModelText(c.inputTable_.typeName()))},
        record(c.outputSizeMember_, c.outputMember_),
        record(c.localSizeMember_, c.localMember_),
        record(c.inputSizeMember_, c.inputMember_),
        {QStringLiteral("*size = %1%2").arg(n, c.fillCurrentStateFn_.call()),
         QStringLiteral("return %1%2;").arg(n, c.currentStatesMember_.name)},
        {QStringLiteral("*size = %1%2").arg(n, c.fillCurrentTransitionsFn_.call()),
         QStringLiteral("return &%1%2[0];").arg(n, c.currentTransitionsMember_.name)},
        {QStringLiteral("return %1%2;").arg(n, c.eventsInMember_.name)},
        {QStringLiteral("return %1%2;").arg(n, c.eventsOutMember_.name)},
        {QStringLiteral("return %1%2;").arg(n, c.errorMember_.name)},
    };

    out << "/***** Callbacks *****/\n";
    int i = 0;
    for (const ExportedFunction &function : exportedFunctions) {
        out << function.returnType << " " << function.name << parameterText(function.parameters) << "\n{\n";
        for (const QString &line : bodies[i++])
            out << "\t" << line << "\n";
        out << "}\n\n";
    }
}

void SimulationCodeGenerator::writeConstructor(QTextStream &out)
{
    SimulationGeneratorContext &c = *context_;
    out << c.className_ << "::" << c.className_ << "():\n";
    out << c.baseClass_ << "(" << c.maxTreeSizeMacro_ << ")\n{\n";
    out << "\t" << c.buildStatesFn_.call() << "\n";
    out << "\t" << c.currentStatesMember_.name << " = new " << c.currentStatesMember_.type << "["
        << c.hsmHelper_.analysis()->states.size() << "];\n";
    out << "\t" << c.currentTransitionsMember_.name << ".resize(" << c.hsmHelper_.orStateCount() + 1 << ");\n";
    auto size = [&](const MemberDecl &size, const MemberDecl &member, const VariableTable &table) {
        out << "\t" << size.name << " = ";
        if (table.rows().empty())
            out << "0";
        else
            out << "sizeof(" << c.instanceName_ << "." << member.name << ")";
        out << ";\n";
    };
    size(c.inputSizeMember_, c.inputMember_, c.inputTable_);
    size(c.outputSizeMember_, c.outputMember_, c.outputTable_);
    size(c.localSizeMember_, c.localMember_, c.localTable_);
    out << "\t" << c.errorMember_.name << " = 0;\n";
    out << "}\n";
}

void SimulationCodeGenerator::writeDestructor(QTextStream &out)
{
    const SimulationGeneratorContext &c = *context_;
    const MemberDecl &states = c.statesMember_;
    out << c.className_ << "::~" << c.className_ << "()\n{\n";
    out << "\t" << states.type << "::iterator it = " << states.name << ".begin();\n";
    out << "\t" << states.type << "::iterator itEnd = " << states.name << ".end();\n";
    out << "\tfor(; it != itEnd; ++it) {\n";
    out << "\t\tdelete " << (c.stateSlots_ >= 0 ? "*it" : "it->second") << ";\n";
    out << "\t}\n";
    out << "\t" << states.name << ".clear();\n";
    out << "\tdelete[] " << c.currentStatesMember_.name << ";\n";
    out << "}\n";
}

// A buffer of any other size than the input record's (0 without inputs) is
// refused and reported; a step before init finds no active state and ends.
// Inline, so that the exported function holds the whole step.
void SimulationCodeGenerator::writeDispatch(QTextStream &out)
{
    const SimulationGeneratorContext &c = *context_;
    const QString &input = c.dispatchFn_.params[0].name;
    const QString &size = c.dispatchFn_.params[1].name;
    const QString &events = c.dispatchFn_.params[2].name;
    out << "inline " << c.dispatchFn_.signature(true) << "\n{\n";
    out << "\tif ( " << size << " != " << c.inputSizeMember_.name << " || ( " << size << " && !" << input
        << " ) ) { \n";
    out << "\t\t" << c.errorMember_.name << " = \"Input size mismatch\";\n";
    out << "\t\treturn false;\n";
    out << "\t}\n";
    out << "\t" << c.errorMember_.name << " = 0;\n";
    out << "\tif ( !top()->firstChild ) { \n";
    out << "\t\treturn true;\n";
    out << "\t}\n";
    out << "\tif ( " << size << " ) { \n";
    out << "\t\t" << c.inputMember_.name << " = *" << input << ";\n";
    out << "\t}\n";
    out << "\t" << c.eventsInMember_.name << " = " << events << ";\n";
    out << "\t" << c.eventsOutMember_.name << " = 0;\n";
    out << "\tclearTransitions();\n";
    out << "\t" << c.stateDispatchName_ << "( top()->firstChild, &" << c.inputMember_.name << ");\n";
    out << "\treturn true;\n";
    out << "}\n";
}

// Inline and tested against the table's fixed size, so that the lookup of a
// constant id in the node code becomes a plain load; an id without a node
// yields a null pointer.
void SimulationCodeGenerator::writeStateAccessor(QTextStream &out)
{
    const SimulationGeneratorContext &c = *context_;
    const QString &states = c.statesMember_.name;
    const QString &id = c.stateFn_.params[0].name;
    out << "inline " << c.stateFn_.signature(true) << "\n{\n";
    if (c.stateSlots_ >= 0)
        out << "\treturn (unsigned int)" << id << " < " << c.stateSlots_ << "u ? " << states << "[" << id << "] : 0;\n";
    else
        out << "\treturn " << states << "[" << id << "];\n";
    out << "}\n";
}

void SimulationCodeGenerator::writeFillCurrentState(QTextStream &out)
{
    const SimulationGeneratorContext &c = *context_;
    out << c.fillCurrentStateFn_.signature(true) << "\n{\n";
    out << "\tint i = 0;\n";
    out << "\tstd::vector<int>::const_iterator it = stateIds_.begin();\n";
    out << "\tstd::vector<int>::const_iterator itEnd = stateIds_.end();\n";
    out << "\tfor(; it != itEnd; ++it) { \n";
    out << "\t\t" << c.currentStatesMember_.name << "[i++] = *it;\n";
    out << "\t}\n";
    out << "\treturn i;\n";
    out << "}\n";
}

// One step records an id per transition taken, junction chains and initial
// transitions included: the array grows to hold them all.
void SimulationCodeGenerator::writeFillCurrentTransitions(QTextStream &out)
{
    const SimulationGeneratorContext &c = *context_;
    const QString &array = c.currentTransitionsMember_.name;
    out << c.fillCurrentTransitionsFn_.signature(true) << "\n{\n";
    out << "\tif ( transitionIds_.size() > " << array << ".size() ) { \n";
    out << "\t\t" << array << ".resize(transitionIds_.size());\n";
    out << "\t}\n";
    out << "\tint i = 0;\n";
    out << "\tstd::vector<int>::const_iterator it = transitionIds_.begin();\n";
    out << "\tstd::vector<int>::const_iterator itEnd = transitionIds_.end();\n";
    out << "\tfor(; it != itEnd; ++it) { \n";
    out << "\t\t" << array << "[i++] = *it;\n";
    out << "\t}\n";
    out << "\treturn i;\n";
    out << "}\n";
}

void SimulationCodeGenerator::writeTableMembers(QTextStream &out, const VariableTable &table)
{
    const int rows = static_cast<int>(table.rows().size());
    for (int i = 0; i < rows; ++i) {
        const QString type = fromModelText(table.typeName(i, 1));
        const QString base = fromModelText(table.baseName(i));
        const bool array = !table.rows()[i].empty() && table.rows()[i][0].multiplicity >= 2;
        out << "\t" << type << " " << base;
        if (array)
            out << "[" << fromModelText(table.sizeText(i)) << "]";
        out << ";\n";
    }
}
