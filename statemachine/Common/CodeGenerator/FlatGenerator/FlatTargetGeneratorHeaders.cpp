// The inout header, the machine header and the declarations that open the
// source file of FlatTargetGenerator.

#include "Common/Assert.h"
#include "Common/CodeGenerator/DataModelHelper.h"
#include "Common/CodeGenerator/FlatGenerator/FlatTargetGenerator.h"
#include "Common/CodeGenerator/FlatGenerator/OutputFile.h"
#include "Common/CodeGenerator/GeneratedFileBanner.h"
#include "Common/CodeGenerator/InOutMemberName.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/ModelCheck.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/OrvTypes.h"

#include <QFile>

#include <cctype>
#include <vector>

// Filters the states for both writeStatesEnum and writeStateSwitch. Sharing one test keeps each
// case label backed by a constant; a different filter in either place could give labels that the C
// compiler does not know.
bool FlatTargetGenerator::hasCase(const StateData *state)
{
    return ModelCheck::isNamedInCode(*state, true);
}

std::string FlatTargetGenerator::ioMembers(bool inputs) const
{
    return toModelText(inOutMembers(inputs ? dataModel_->inputs_ : dataModel_->outputs_, inputs));
}

bool FlatTargetGenerator::writeInoutHeader(const std::string &path)
{
    // toUpper runs after the index is inserted, so letters in the index are raised too: index "3a"
    // gives ORVANE_3A_INOUT_H_.
    const QString guard = QStringLiteral("orvane_%1_inout_H_").arg(fromModelText(index_)).toUpper();
    std::string text = "#ifndef " + toModelText(guard) + "\n#define " + toModelText(guard) + "\n\n";
    text += "#include <stdint.h>\n\n";
    // Here "types.h" comes in addition to <stdint.h>, while writeHeader includes one or the other.
    if (customTypes_)
        text += "#include \"types.h\"\n\n";
    // The two structure tags have to match the extern declarations that writeUtilsHeader emits,
    // because the utils header includes this one for them.
    text += "struct orvane_" + index_ + "_input {\n" + ioMembers(true) + "};\n\n";
    text += "struct orvane_" + index_ + "_output {\n" + ioMembers(false) + "};\n\n";
    text += "#endif\n";

    addFile(path, QByteArray::fromStdString(text));
    return true;
}

bool FlatTargetGenerator::writeHeader(const std::string &path)
{
    OutputFile file;
    std::string guard = name_;
    // toupper is undefined for negative values, which a plain char may hold for bytes above 127,
    // hence the cast to unsigned char first.
    for (char &c : guard)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    file << generatedFileBanner(QFile::decodeName(QByteArray::fromStdString(path)),
                                QFile::decodeName(QByteArray::fromStdString(documentPath_)), QString())
         << NL1;
    file << "#ifndef " << guard << "_H_" << NL1 << "#define " << guard << "_H_" << NL1;
    file << (customTypes_ ? "#include \"types.h\"" : "#include <stdint.h>") << NL3;
    // Both prototypes come from the functions that writeSource uses for the definitions, so a
    // change of signature reaches header and source together.
    file << "/* init */" << NL1 << initFunctionHead() << ";" << NL2;
    file << "/* dispatch */" << NL1 << stepFunctionHead() << ";" << NL2;
    file << "#endif" << NL2;
    addFile(path, file.bytes());
    return true;
}

void FlatTargetGenerator::writeStatesEnum(OutputFile &file) const
{
    std::vector<const StateData *> states;
    smData_->getStates(states);
    // The kept states are collected before anything is written because the comma depends on how
    // many there are: with three, entries 0 and 1 get one and entry 2 does not.
    std::vector<const StateData *> kept;
    for (const StateData *state : states) {
        if (hasCase(state))
            kept.push_back(state);
    }

    file << "/*States*/" << NL1 << "typedef enum " << stateEnumName_ << "_" << NL1 << "{" << NL1;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // The constant's value is the state's id, the same number that stateChange assigns as a
        // plain integer. The two must stay equal, or the step switch would no longer find the case
        // of the state just entered.
        file << IND1 << stateEnumName_ << "_" << kept[i]->name() << " = " << kept[i]->id().value()
             << (i + 1 < kept.size() ? "," : "") << NL1;
    }
    // An empty enumeration is not C.
    if (kept.empty())
        file << IND1 << stateEnumName_ << "_none = -1" << NL1;
    file << "}" << stateEnumName_ << ";" << NL2;
}

void FlatTargetGenerator::writeLocalVarsStruct(OutputFile &file) const
{
    file << "/*Local variables data structure*/" << NL1 << "typedef struct " << localVarsTypeName_ << "_" << NL1
         << "{" << NL1;
    file << accessor_->localDeclarations(1) << NL1;
    file << "}" << localVarsTypeName_ << ";" << NL2;
}

// Uses the type names defined by writeLocalVarsStruct and writeStatesEnum, so both have to be
// written earlier in the C source.
void FlatTargetGenerator::writeMachineStruct(OutputFile &file) const
{
    file << "/*State machine struct*/" << NL1 << "typedef struct " << blockTypeName_ << "_" << NL1 << "{" << NL1;
    file << IND1 << localVarsTypeName_ << " " << localVarsName_ << ";" << NL1;
    file << IND1 << stateEnumName_ << " " << currentStateName_ << ";" << NL1;
    file << "}" << blockTypeName_ << ";" << NL2;
}

std::string FlatTargetGenerator::initFunctionHead() const
{
    return functionHead(initFunctionName_);
}

std::string FlatTargetGenerator::stepFunctionHead() const
{
    return functionHead(stepFunctionName_);
}

// Gives the head alone, without semicolon or line end: writeHeader adds ";" and writeSource the
// body. One instance yields "void f(void)", two or more "void f(int block_id)".
std::string FlatTargetGenerator::functionHead(const std::string &functionName) const
{
    // Generation must have set both records before a head is asked for.
    ORV_ASSERT(smData_ && dataModel_);
    const std::string arguments = instances_ > 1 ? blockIdType_ + " " + blockIdName_ : "void";
    return "void " + functionName + "(" + arguments + ")";
}
