// The block file of SmMicroDAQGenerator: the copy lines between the scicos
// block's ports and the machines' input and output variables, the wrappers
// around the machines' init and step functions, and the dispatch on the block
// id.

#include "Common/CodeGenerator/BatchGenerator/SmMicroDAQGenerator.h"

#include "Common/CodeGenerator/GeneratedFileBanner.h"
#include "Common/CodeGenerator/InOutMemberName.h"
#include "Common/DataModel.h"

#include <QFileInfo>
#include <QTextStream>

namespace {

// The codes below this one index typeWords, so the constant and the table must change together.
const int RealCode = 6;

// Indexed by the type code, so the order matters: 0 is "int8" and 5 is "uint32".
const char *const typeWords[] = {"int8", "int16", "int32", "uint8", "uint16", "uint32"};

// A scicos REAL port holds doubles whatever the target's REAL type is, so
// REAL arrays are converted element by element.
void writeElementLoop(QTextStream &out, int count, const QString &destination, const QString &source)
{
    // The loop gets braces of its own, so that a wrapper with several REAL arrays can declare k
    // once for each of them.
    out << "\t{\n"
        << "\t\tint k;\n"
        << "\t\tfor (k = 0; k < " << count << "; k++)\n"
        << "\t\t\t" << destination << " = " << source << ";\n"
        << "\t}\n";
}

} // namespace

QString SmMicroDAQGenerator::inPortAccessor(int code) const
{
    if (code == RealCode)
        return QStringLiteral("GetInPortPtrs");
    // With RealCode handled above, this keeps the index within the table's entries 0 to 5; code 4
    // gives "Getuint16InPortPtrs".
    if (code < 0 || code > RealCode)
        return QString();
    return QStringLiteral("Get%1InPortPtrs").arg(QLatin1String(typeWords[code]));
}

QString SmMicroDAQGenerator::outPortAccessor(int code) const
{
    if (code == RealCode)
        return QStringLiteral("GetOutPortPtrs");
    if (code < 0 || code > RealCode)
        return QString();
    return QStringLiteral("Get%1OutPortPtrs").arg(QLatin1String(typeWords[code]));
}

// An input of machine 2 is "orvane_2_in.<member>" with one instance and
// "orvane_2_in[blockId].<member>" with several. That blockId is the parameter of the generated
// wrapper, which the dispatcher fills with the instance number and not with the id from the blocks
// file.
QString SmMicroDAQGenerator::variableReference(int machine, bool input, const AttributeData &entry, int index) const
{
    const QString subscript = instanceCounts_.value(machine) > 1 ? QStringLiteral("[blockId]") : QString();
    return QStringLiteral("orvane_%1_%2%3.%4")
        .arg(machine)
        .arg(input ? QStringLiteral("in") : QStringLiteral("out"), subscript, inOutMemberName(entry, input, index));
}

// Ports are numbered from 1 in the order of the model's inputs, so input k reads port k + 1.
// Without a data model just the heading comment is written, and the wrapper still calls its
// machine.
void SmMicroDAQGenerator::writeInputCopy(QTextStream &out, int machine, const DataModel *dataModel)
{
    out << "\t/* Copy input from scicos block */\n";
    if (!dataModel)
        return;
    const AttributeList &inputs = dataModel->inputs_;
    for (int k = 0; k < inputs.size(); ++k) {
        const AttributeData &entry = inputs.at(k);
        const QString ref = variableReference(machine, true, entry, k);
        const int port = k + 1;
        // Arrays are tested before single values, as both can carry the same type code. REAL
        // arrays need the converting loop; other arrays are copied whole, sizeof taking the size
        // of the member. A single value with a code outside 0 to 6 gets no line, but its port
        // number stays used up, so the ports after it do not shift.
        if (entry.multiplicity > 1 && entry.type == RealCode)
            writeElementLoop(out, entry.multiplicity, ref + QStringLiteral("[k]"),
                             QStringLiteral("((double*)GetInPortPtrs(block, %1))[k]").arg(port));
        else if (entry.multiplicity > 1)
            out << "\tmemcpy(" << ref << ", GetInPortPtrs(block, " << port << "), sizeof(" << ref << "));\n";
        else if (entry.type == RealCode)
            out << "\t" << ref << " = *((double*)GetInPortPtrs(block, " << port << "));\n";
        else if (entry.type >= 0 && entry.type < RealCode)
            out << "\t" << ref << " = *(" << inPortAccessor(entry.type) << "(block, " << port << "));\n";
    }
}

// Mirrors writeInputCopy() with source and destination exchanged: output k goes to port k + 1, by
// the same choice of cases. Single integers are copied by memcpy, which needs the address of the
// member, while an array name already gives it.
void SmMicroDAQGenerator::writeOutputCopy(QTextStream &out, int machine, const DataModel *dataModel)
{
    out << "\t/* Copy output into scicos block */\n";
    if (!dataModel)
        return;
    const AttributeList &outputs = dataModel->outputs_;
    for (int k = 0; k < outputs.size(); ++k) {
        const AttributeData &entry = outputs.at(k);
        const QString ref = variableReference(machine, false, entry, k);
        const int port = k + 1;
        if (entry.multiplicity > 1 && entry.type == RealCode)
            writeElementLoop(out, entry.multiplicity, QStringLiteral("((double*)GetOutPortPtrs(block, %1))[k]").arg(port),
                             ref + QStringLiteral("[k]"));
        else if (entry.multiplicity > 1)
            out << "\tmemcpy(GetOutPortPtrs(block, " << port << "), " << ref << ", sizeof(" << ref << "));\n";
        else if (entry.type == RealCode)
            out << "\t*((double*)GetOutPortPtrs(block, " << port << ")) = " << ref << ";\n";
        else if (entry.type >= 0 && entry.type < RealCode)
            out << "\tmemcpy(" << outPortAccessor(entry.type) << "(block, " << port << "), &" << ref << ", sizeof("
                << ref << "));\n";
    }
}

// Init and step wrappers share one shape: copy in, call, copy out. For machine 3 with two
// instances and kind "step" it defines microdaq_orvane_step_3(int blockId, scicos_block* block),
// which calls orvane_step_3(blockId). The instance counts must be final by now, since they decide
// the signature.
QString SmMicroDAQGenerator::buildWrapper(int machine, const DataModel *dataModel, const QString &kind)
{
    const bool indexed = instanceCounts_.value(machine) > 1;
    QString text;
    QTextStream out(&text);
    out << "static void microdaq_orvane_" << kind << "_" << machine << "("
        << (indexed ? "int blockId, " : "") << "scicos_block* block)\n"
        << "{\n";
    writeInputCopy(out, machine, dataModel);
    out << "\n"
        << "\torvane_" << kind << "_" << machine << "(" << (indexed ? "blockId" : "") << ");\n"
        << "\n";
    writeOutputCopy(out, machine, dataModel);
    out << "}\n";
    out.flush();
    return text;
}

void SmMicroDAQGenerator::buildInitWrapper(int machine, const DataModel *dataModel)
{
    initWrappers_[machine] = buildWrapper(machine, dataModel, QStringLiteral("init"));
}

void SmMicroDAQGenerator::buildStepWrapper(int machine, const DataModel *dataModel)
{
    stepWrappers_[machine] = buildWrapper(machine, dataModel, QStringLiteral("step"));
}

// Writes one case for each block id, in ascending order. If blocks 10 and 11 are the two instances
// of machine 2, they call microdaq_orvane_init_2(0, block) and microdaq_orvane_init_2(1, block).
// An id without a case does nothing.
QString SmMicroDAQGenerator::dispatcher(const QString &name, const QString &kind) const
{
    QString text;
    QTextStream out(&text);
    out << "static void " << name << "(scicos_block* block)\n"
        << "{\n"
        // A block without integer parameters names no machine.
        << "\tif (block->nipar < 1)\n"
        << "\t\treturn;\n"
        << "\tswitch (block->ipar[0])\n"
        << "\t{\n";
    for (auto block = blockMachines_.constBegin(); block != blockMachines_.constEnd(); ++block) {
        const int machine = block.value();
        out << "\t\tcase " << block.key() << ":\n"
            << "\t\t\tmicrodaq_orvane_" << kind << "_" << machine << "(";
        // The same test as in buildWrapper(), so that the call passes as many arguments as the
        // wrapper takes.
        if (instanceCounts_.value(machine) > 1)
            out << blockInstances_.value(block.key()) << ", ";
        out << "block);\n"
            << "\t\t\tbreak;\n";
    }
    out << "\t\tdefault:\n"
        << "\t\t\tbreak;\n"
        << "\t}\n"
        << "}\n";
    out.flush();
    return text;
}

QString SmMicroDAQGenerator::blockFilePath() const
{
    return outputFilePath(blockName_ + QStringLiteral(".c"));
}

// The order of the parts matters to the C compiler: headers with the struct types, the variables,
// the wrappers that use them, the dispatchers that call the wrappers, and the entry function last.
// The wrappers must have been built for every machine before.
QByteArray SmMicroDAQGenerator::blockFileText() const
{
    QString text;
    QTextStream out(&text);
    out << generatedFileBanner(QFileInfo(blockFilePath()).fileName(), QString(), QString()) << "\n";
    // memcpy is declared here: the block interface headers need not do it.
    out << "#include <string.h>\n"
        << "#include <machine.h>\n"
        << "#include <scicos_block4.h>\n";
    for (auto header = headerFiles_.constBegin(); header != headerFiles_.constEnd(); ++header)
        out << "#include \"" << header.value() << "\"\n";
    for (auto header = headerFiles_.constBegin(); header != headerFiles_.constEnd(); ++header)
        out << "#include \"orvane_" << header.key() << "_inout.h\"\n";
    out << "\n";
    for (auto header = headerFiles_.constBegin(); header != headerFiles_.constEnd(); ++header) {
        const int machine = header.key();
        const int instances = instanceCounts_.value(machine);
        // Three instances of machine 1 give "orvane_1_in[3]"; one instance, or none, gives a plain
        // variable, matching variableReference().
        const QString array = instances > 1 ? QStringLiteral("[%1]").arg(instances) : QString();
        out << QStringLiteral("struct orvane_%1_input orvane_%1_in").arg(machine) << array << ";\n"
            << QStringLiteral("struct orvane_%1_output orvane_%1_out").arg(machine) << array << ";\n";
    }
    out << "\n";
    for (auto header = headerFiles_.constBegin(); header != headerFiles_.constEnd(); ++header)
        out << initWrappers_.value(header.key()) << "\n";
    for (auto header = headerFiles_.constBegin(); header != headerFiles_.constEnd(); ++header)
        out << stepWrappers_.value(header.key()) << "\n";
    out << dispatcher(QStringLiteral("init"), QStringLiteral("init"))
        << dispatcher(QStringLiteral("inout"), QStringLiteral("step"))
        << "void orvane_block(scicos_block* block, int flag)\n"
        << "{\n"
        << "\tswitch(flag)\n"
        << "\t{\n"
        << "\t\tcase 4: /*Initialization*/\n"
        << "\t\t\tinit(block);\n"
        << "\t\t\tbreak;\n"
        << "\t\tcase 1: /*OutputUpdate*/\n"
        << "\t\t\tinout(block);\n"
        << "\t\t\tbreak;\n"
        << "\t\tdefault:\n"
        << "\t\t\tbreak;\n"
        << "\t}\n"
        << "}\n";
    out.flush();
    return text.toLatin1();
}
