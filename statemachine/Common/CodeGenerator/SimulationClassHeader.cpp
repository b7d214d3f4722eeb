// The header of the generated class: the packed records that cross the
// library boundary, the event numbers, the class and the C interface.

#include "Common/CodeGenerator/SimulationCodeGenerator.h"

#include "Common/CodeGenerator/ModelText.h"
#include "Common/CodeGenerator/SimulationGeneratorContext.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/TopStateData.h"

#include <QTextStream>

// Builds the whole header in memory and hands it to writeFile once complete. The order matters to
// the compiler: integer types and the export macro first, then the records, then the class that
// has them as members, then the interface declarations.
void SimulationCodeGenerator::writeClassHeader()
{
    SimulationGeneratorContext &c = *context_;
    QString text;
    QTextStream out(&text);
    const QString guard = c.className_.toUpper();

    out << QStringLiteral("#ifndef %1_H\n").arg(guard);
    out << QStringLiteral("#define %1_H\n\n").arg(guard);
    out << QStringLiteral("#include \"%1.h\"\n\n").arg(c.baseClass_);
    out << "#include <map>\n";
    // Visual C++ before version 1600 has no stdint.h, so the fixed-width types are defined by hand
    // there.
    out << "#if defined(_MSC_VER) && _MSC_VER < 1600 \n";
    for (const char *line : {"typedef __int32 int32_t;", "typedef __int16 int16_t;", "typedef __int8 int8_t;",
                             "typedef unsigned __int32 uint32_t;", "typedef unsigned __int16 uint16_t;",
                             "typedef unsigned __int8 uint8_t;"})
        out << "\t" << line << "\n";
    out << "#else\n\t#include <stdint.h>\n#endif\n";
    out << "#if defined(WIN32) || defined(_WIN32) || defined(_WIN32_)\n"
           "#define EXPORT_SHARED_LIB __declspec(dllexport)\n"
           "#else\n"
           "#define EXPORT_SHARED_LIB\n"
           "#endif\n\n\n\n";
    // Packing removes padding, so an int8_t followed by an int32_t takes 5 bytes instead of 8. It
    // is popped before the class, which therefore keeps the normal alignment its base was compiled
    // with.
    out << "#pragma pack(push, 1)\n";
    writeDataStructures(out);
    out << "#pragma pack(pop)\n\n";

    out << QStringLiteral("class %1: public %2 {\n").arg(c.className_, c.baseClass_);
    out << "public:\n";
    out << "\t" << c.className_ << "();\n";
    out << "\tvirtual ~" << c.className_ << "();\n";
    // The same FunctionDecl objects give the definitions through signature(true), so a change to
    // one reaches both the declaration and the definition.
    for (const FunctionDecl *function :
         {&c.initFn_, &c.dispatchFn_, &c.stateFn_, &c.fillCurrentStateFn_, &c.fillCurrentTransitionsFn_})
        out << "\t" << function->signature(false) << "\n";
    out << "private:\n";
    for (const FunctionDecl *function :
         {&c.stateInitFn_, &c.stateEntryFn_, &c.stateExitFn_, &c.stateWhileFn_, &c.buildStatesFn_})
        out << "\t" << function->signature(false) << "\n";
    out << "\t/* Attributes */\n";
    out << "public:\n";
    // The flag marks members declared as pointers, which here is only the current states member.
    // The order of the rows is the order of declaration and so, in C++, the order in which the
    // members are initialized.
    const struct {
        const MemberDecl *member;
        bool pointer;
    } members[] = {{&c.statesMember_, false},       {&c.inputMember_, false},
                   {&c.outputMember_, false},       {&c.localMember_, false},
                   {&c.eventsInMember_, false},     {&c.eventsOutMember_, false},
                   {&c.currentStatesMember_, true}, {&c.currentTransitionsMember_, false},
                   {&c.inputSizeMember_, false},    {&c.outputSizeMember_, false},
                   {&c.localSizeMember_, false},    {&c.errorMember_, false}};
    for (const auto &entry : members)
        out << "\t" << memberDeclaration(*entry.member, entry.pointer) << "\n";
    out << QStringLiteral("}; //%1\n\n").arg(c.className_);
    writeInterfaceDeclarations(out);
    out << "\n#endif\n\n";
    out.flush();

    writeFile(c.className_ + QStringLiteral(".h"), text.toLatin1());
}

// Writes the input, output and local records, each named after the type of its class member,
// followed by one enum for the input events and one for the output events.
void SimulationCodeGenerator::writeDataStructures(QTextStream &out)
{
    SimulationGeneratorContext &c = *context_;
    const struct {
        const MemberDecl *member;
        const VariableTable *table;
    } records[] = {{&c.inputMember_, &c.inputTable_}, {&c.outputMember_, &c.outputTable_},
                   {&c.localMember_, &c.localTable_}};
    for (const auto &record : records) {
        out << QStringLiteral("struct %1 {\n").arg(record.member->type);
        writeTableMembers(out, *record.table);
        out << QStringLiteral("};//%1\n").arg(record.member->type);
        if (record.member != &c.localMember_)
            out << "\n";
    }

    const AttributeList &inputEvents = machine_->dataModel()->inputEvents_;
    out << "enum {\n";
    // An event's number is its position in the list, so inserting one in the middle renumbers
    // those after it. Two events give 0 and 1, with a comma after the first only, as older C++
    // does not allow one after the last enumerator.
    for (int i = 0; i < inputEvents.size(); ++i) {
        out << "\t" << c.eventInPrefix_ << fromModelText(inputEvents.at(i).alias) << " = " << i;
        out << (i + 1 < inputEvents.size() ? ",\n" : "\n");
    }
    out << "};\n\n";

    const int outputEvents = static_cast<int>(c.outputEventTable_.rows().size());
    out << "enum {\n";
    for (int i = 0; i < outputEvents; ++i) {
        // The name comes from the event table without the prefix that input events get.
        out << "\t" << fromModelText(c.outputEventTable_.baseName(i)) << " = " << i;
        out << (i + 1 < outputEvents ? ",\n" : "\n");
    }
    out << "};\n\n";
}

// Writes the macros that test and set one event bit in a word. The position must be smaller than
// the number of bits in an unsigned int, as a larger shift is undefined.
void SimulationCodeGenerator::writeEventMacros(QTextStream &out)
{
    const SimulationGeneratorContext &c = *context_;
    // An earlier definition is removed first, so that including another header with the same macro
    // names does not cause a conflicting redefinition.
    for (const QString &macro : {c.checkEventMacro_, c.setEventMacro_})
        out << "#ifdef " << macro << "\n#undef " << macro << "\n#endif\n";
    // The result is the masked bit, not 0 or 1: for position 3 it is 8 when the event is set. Use
    // it as a truth value and do not compare it with 1.
    out << "#define " << c.checkEventMacro_ << "(in, pos) \\\n";
    out << "\t( (unsigned int)in & ((unsigned int)1 << pos) )\n\n";
    // Only the chosen bit is added and the others stay, so several events can be raised in one
    // step. The first argument must be a variable that can be assigned to.
    out << "#define " << c.setEventMacro_ << "(out, pos) \\\n";
    out << "\t( out |= ((unsigned int)1 << pos) )\n\n";
}
