/*
 * Runs a state machine in two ways, as a simulation library loaded into the test and as generated
 * C compiled into a program, and turns both runs into the same text lines for comparison. A trace
 * starts with the outputs and active states after initialisation, followed by the same pair of
 * lines per step. simulation and target generate, build and run in turn, and answer with a single
 * message line when generating or building fails. Packed records and printed C code have separate
 * formatting helpers that must agree, so a change on one side needs its match on the other.
 */
#include "MachineTraces.h"

#include "CProgram.h"
#include "LoadedSimulationLibrary.h"
#include "SharedLibraryBuild.h"
#include "TestFiles.h"

#include "Common/CodeGenerator/FlatGenerator/FlatTargetGenerator.h"
#include "Common/CodeGenerator/HsmTargetGenerator.h"
#include "Common/CodeGenerator/SimulationCodeGenerator.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/OrvTypes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace OrvTest {

namespace MachineTraces {

namespace {

const char *const GenerationFailed = "simulation generation failed: ";

// The values are compared with an attribute's type and index elementSizes, so the two lists must
// keep the same order: UInt16 is 4 and finds size 2.
enum Type { Int8, Int16, Int32, UInt8, UInt16, UInt32, Real };

const int elementSizes[] = {1, 2, 4, 1, 2, 4, 8};

// As the harness prints it: Qt's own formatting may round the last digit
// differently from the C library's.
QString realText(double value)
{
    char text[40];
    // 17 significant digits tell any two different finite doubles apart.
    std::snprintf(text, sizeof text, "%.17g", value);
    return QString::fromLatin1(text);
}

// One line of output values, as both sides print them.
template <typename T>
QString integerText(const char *bytes)
{
    T value;
    // The record is packed, so a value may lie at an unaligned address; memcpy can read it there.
    std::memcpy(&value, bytes, sizeof value);
    return QString::number(static_cast<qlonglong>(value));
}

QString valueText(int type, const char *bytes)
{
    switch (type) {
    case Int8: return integerText<qint8>(bytes);
    case Int16: return integerText<qint16>(bytes);
    case Int32: return integerText<qint32>(bytes);
    case UInt8: return integerText<quint8>(bytes);
    case UInt16: return integerText<quint16>(bytes);
    case UInt32: return integerText<quint32>(bytes);
    default: {
        double value;
        std::memcpy(&value, bytes, sizeof value);
        return realText(value);
    }
    }
}

template <typename T>
void append(QByteArray &bytes, double value)
{
    // value must fit T once its fraction is dropped; C++ leaves an out-of-range conversion
    // undefined.
    const T typed = static_cast<T>(value);
    bytes.append(reinterpret_cast<const char *>(&typed), sizeof typed);
}

// The packed input record of one step.
QByteArray packInputs(const AttributeList &list, const std::vector<double> &values)
{
    QByteArray bytes;
    // next runs on across the attributes, so values needs as many entries as the multiplicities
    // add up to. An Int8 followed by an Int16 of multiplicity 3 takes 4 values and gives 1 + 6 = 7
    // bytes, with no padding.
    std::size_t next = 0;
    for (int k = 0; k < list.size(); ++k) {
        for (int i = 0; i < list.at(k).multiplicity; ++i) {
            const double value = values[next++];
            switch (list.at(k).type) {
            case Int8: append<qint8>(bytes, value); break;
            case Int16: append<qint16>(bytes, value); break;
            case Int32: append<qint32>(bytes, value); break;
            case UInt8: append<quint8>(bytes, value); break;
            case UInt16: append<quint16>(bytes, value); break;
            case UInt32: append<quint32>(bytes, value); break;
            default: append<double>(bytes, value); break;
            }
        }
    }
    return bytes;
}

// "out" and the output values of the packed output record.
QString outputLine(const AttributeList &list, const QByteArray &bytes)
{
    QString line = QStringLiteral("out");
    int offset = 0;
    for (int k = 0; k < list.size(); ++k) {
        const int type = list.at(k).type;
        for (int i = 0; i < list.at(k).multiplicity; ++i) {
            // Checked before reading, so a record that is too short ends the line with a mark: an
            // Int8 and a Real need 9 bytes.
            if (offset + elementSizes[type] > bytes.size())
                return line + QStringLiteral(" <short output record>");
            line += QLatin1Char(' ') + valueText(type, bytes.constData() + offset);
            offset += elementSizes[type];
        }
    }
    return line;
}

QString statesLine(QVector<int> ids)
{
    // The two sides may report active states in different orders; sorting makes equal sets equal
    // lines.
    std::sort(ids.begin(), ids.end());
    QString line = QStringLiteral("s");
    for (int id : ids)
        line += QLatin1Char(' ') + QString::number(id);
    return line;
}

// The C statements that set the inputs of step s from the table "inputs"
// and print the outputs as outputLine does.
QString inputAssignments(const AttributeList &list)
{
    QString text;
    int column = 0;
    for (int k = 0; k < list.size(); ++k) {
        const AttributeData &data = list.at(k);
        const QString member = QStringLiteral("orvane_1_in.") + QString::fromLatin1(data.alias.c_str());
        const QString type = QString::fromLatin1(OrvTypes::typeName(data.type, 2).c_str());
        for (int i = 0; i < data.multiplicity; ++i) {
            const QString element = data.multiplicity > 1 ? QStringLiteral("[%1]").arg(i) : QString();
            // column counts elements over the whole list, in the order in which packInputs takes
            // values: after a scalar, an array of 2 reads columns 1 and 2.
            text += QStringLiteral("\t%1%2 = (%3)inputs[s][%4];\n").arg(member, element, type).arg(column++);
        }
    }
    return text;
}

QString outputPrints(const AttributeList &list)
{
    QString text = QStringLiteral("\tprintf(\"out\");\n");
    for (int k = 0; k < list.size(); ++k) {
        const AttributeData &data = list.at(k);
        const QString member = QStringLiteral("orvane_1_out.") + QString::fromLatin1(data.alias.c_str());
        for (int i = 0; i < data.multiplicity; ++i) {
            const QString element = member + (data.multiplicity > 1 ? QStringLiteral("[%1]").arg(i) : QString());
            // Must match valueText: 17 digits for Real, a 64-bit integer for the others. arg()
            // replaces %1 and leaves printf's conversions, which have no digit right after the
            // percent sign.
            text += data.type == Real ? QStringLiteral("\tprintf(\" %.17g\", (double)%1);\n").arg(element)
                                      : QStringLiteral("\tprintf(\" %lld\", (long long)%1);\n").arg(element);
        }
    }
    return text + QStringLiteral("\tprintf(\"\\n\");\n");
}

QString inputTable(const StepInputs &inputs)
{
    // inputs must hold at least one step, since the size of the first fixes the number of columns.
    QString text = QStringLiteral("static const double inputs[][%1] = {\n").arg(inputs.front().size());
    for (const auto &step : inputs) {
        QStringList values;
        for (double value : step)
            values << realText(value);
        text += QStringLiteral("\t{") + values.join(QStringLiteral(", ")) + QStringLiteral("},\n");
    }
    return text + QStringLiteral("};\n");
}

// Hierarchical code reports its active states through the debug support,
// which prints the enumerator of each: the state name S<id> ends it. The
// flat form keeps the current state's id in its machine record.
QByteArray harness(const DataModel &model, const StepInputs &inputs, bool flat)
{
    QString text = QStringLiteral("#include <stdio.h>\n");
    text += flat ? QStringLiteral("#include \"orvane_1.c\"\n")
                 : QStringLiteral("#include \"orvane_1.h\"\n#include \"orvane_1_inout.h\"\n"
                                  "void dbg_print_current_states_1();\n");
    text += QStringLiteral("struct orvane_1_input orvane_1_in;\nstruct orvane_1_output orvane_1_out;\n\n");
    text += inputTable(inputs);
    text += QStringLiteral("\nstatic void report(void)\n{\n") + outputPrints(model.outputs_);
    // The flat state is printed with the same _S ending as the debug output, so that parseTrace
    // reads both forms alike.
    text += flat ? QStringLiteral("\tprintf(\"_S%d\\n\", (int)orvane_1.cur_state);\n")
                 : QStringLiteral("\tdbg_print_current_states_1();\n");
    text +=
        QStringLiteral("\tfflush(stdout);\n}\n\nint main(void)\n{\n\tunsigned s;\n\torvane_init_1();\n\treport();\n");
    text += QStringLiteral("\tfor (s = 0; s < sizeof inputs / sizeof inputs[0]; ++s) {\n");
    // The statements come with one tab; replace indents the second and later ones, prepend the
    // first, to suit the loop body.
    text += inputAssignments(model.inputs_).replace(QLatin1String("\n\t"), QLatin1String("\n\t\t")).prepend('\t');
    text += QStringLiteral("\t\torvane_step_1();\n\t\treport();\n\t}\n\treturn 0;\n}\n");
    return text.toLatin1();
}

// The harness output as "out ..." and "s ..." lines.
QStringList parseTrace(const QString &output)
{
    static const QRegularExpression stateLine(QStringLiteral("_S(\\d+)$"));
    QStringList trace;
    QVector<int> states;
    bool open = false;
    for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // An out line closes the states of the report before it. The lines out 1, X_S7, X_S3, out
        // 2, X_S3 give out 1, s 3 7, out 2, s 3.
        if (line.startsWith(QLatin1String("out"))) {
            if (open)
                trace << statesLine(states);
            trace << line;
            states.clear();
            open = true;
            continue;
        }
        // Lines that do not end in _S and digits are passed over.
        const QRegularExpressionMatch match = stateLine.match(line.trimmed());
        if (match.hasMatch())
            states << match.captured(1).toInt();
    }
    if (open)
        trace << statesLine(states);
    return trace;
}

} // namespace

bool generationFailed(const QStringList &simulation)
{
    // A trace has at least an out and an s line, so a single line is a failure message; the prefix
    // tells generation from build and load failures.
    return simulation.size() == 1 && simulation.front().startsWith(QLatin1String(GenerationFailed));
}

bool generateSimulation(const TopStateData *machine, const QString &folder, QString *error, QStringList *sources)
{
    QDir().mkpath(folder);
    SimulationCodeGenerator generator(const_cast<TopStateData *>(machine));
    if (!generator.generate(folder)) {
        *error = QString::fromLatin1(generator.lastError().message.c_str());
        return false;
    }
    // Headers are left out, since the list is what gets compiled; sources may be null.
    for (const QString &file : generator.generatedFiles()) {
        if (sources && file.endsWith(QLatin1String(".cpp")))
            *sources << QDir(folder).absoluteFilePath(file);
    }
    return true;
}

QStringList simulation(const TopStateData *machine, const QString &folder, const StepInputs &inputs)
{
    QString error;
    QStringList sources;
    if (!generateSimulation(machine, folder, &error, &sources))
        return {QLatin1String(GenerationFailed) + error};
    const QString library = folder + QStringLiteral("/libmachine.so");
    // Speed over optimisation: the behaviour is what is compared.
    const SharedLibraryBuild build = buildSharedLibrary(sources, library, {QStringLiteral("-O0")});
    // A library that was built with compiler warnings counts as failed too.
    if (!build.built || !build.diagnostics.isEmpty())
        return {QStringLiteral("simulation build failed: ") + QString::fromLocal8Bit(build.diagnostics)};
    LoadedSimulationLibrary loaded;
    if (!loaded.load(library))
        return {QStringLiteral("simulation load failed: ") + loaded.errorString()};

    const DataModel &model = *machine->dataModel();
    QStringList trace;
    loaded.init();
    // Recorded before any step, like the harness's first report: 3 steps give 8 lines.
    trace << outputLine(model.outputs_, loaded.output()) << statesLine(loaded.states());
    for (const auto &step : inputs) {
        // A failed step adds its message ahead of its usual two lines and the run goes on, so the
        // trace shows where it happened.
        if (!loaded.dispatch(packInputs(model.inputs_, step)))
            trace << QStringLiteral("dispatch failed: ") + loaded.lastError();
        trace << outputLine(model.outputs_, loaded.output()) << statesLine(loaded.states());
    }
    return trace;
}

bool generateTarget(TopStateData *machine, const QString &form, const QString &folder, QString *error,
                    std::vector<std::string> *warnings)
{
    QDir().mkpath(folder);
    const QString document = folder + QStringLiteral("/machine.xml");
    if (form == QLatin1String("flat")) {
        FlatTargetGenerator generator("1");
        const bool done = generator.generate(machine->stateMachine(), machine->dataModel(), machine->externalFiles(), 1,
                                             QFile::encodeName(folder).toStdString(), false, true, false,
                                             QFile::encodeName(document).toStdString());
        // Handed over before the result is looked at, so a caller gets the warnings of a failed
        // generation too.
        if (warnings)
            *warnings = generator.warnings();
        if (!done)
            *error = QStringLiteral("flat generation failed: ") + generator.lastError().message.c_str();
        return done;
    }
    HsmTargetGenerator generator(machine, 1, 1, document);
    const bool done = generator.generate(folder, true, true, form == QLatin1String("-O"), false);
    if (warnings)
        *warnings = generator.warnings();
    if (!done)
        *error = QStringLiteral("target generation failed: ") + generator.lastError().message.c_str();
    return done;
}

bool runTarget(const TopStateData *machine, const QString &form, const QString &folder, const StepInputs &inputs,
               const QStringList &extraSources, const QStringList &flags, QStringList *trace, QString *error)
{
    const bool flat = form == QLatin1String("flat");
    // folder must exist already, as generateTarget leaves it: writeFile makes no folders.
    if (!writeFile(folder + QStringLiteral("/types.h"), "#include <stdint.h>\n") ||
        !writeFile(folder + QStringLiteral("/main.c"), harness(*machine->dataModel(), inputs, flat))) {
        *error = QStringLiteral("cannot write the harness");
        return false;
    }
    QStringList sources{folder + QStringLiteral("/main.c")};
    // The flat harness includes orvane_1.c itself to reach its machine record; compiling it here
    // as well would define its functions twice.
    if (!flat)
        sources << folder + QStringLiteral("/orvane_1.c");
    CProgram program(QStringLiteral("gcc"), flags);
    if (!program.build(sources + extraSources, folder, QStringLiteral("machine"))) {
        *error = QStringLiteral("target build failed: ") + program.error();
        return false;
    }
    // The output is parsed even when the run fails: the harness flushes after each report, so the
    // trace can still show the steps before the failure.
    const bool ran = program.run();
    *trace = parseTrace(program.output());
    if (!ran)
        *error = QStringLiteral("target run failed: ") + program.error();
    return ran;
}

QStringList target(TopStateData *machine, const QString &form, const QString &folder, const StepInputs &inputs,
                   const QStringList &flags)
{
    QString error;
    QStringList trace;
    // runTarget needs the files that generateTarget writes, so a failed generation skips it. On
    // failure the message replaces any partial trace.
    if (!generateTarget(machine, form, folder, &error) ||
        !runTarget(machine, form, folder, inputs, QStringList(), flags, &trace, &error))
        return {error};
    return trace;
}

QStringList targetFlags()
{
    // With -Werror a warning in the generated code fails the build; unused functions are exempt.
    return {QStringLiteral("-std=c99"), QStringLiteral("-Wall"), QStringLiteral("-Werror"),
            QStringLiteral("-Wno-unused-function"), QStringLiteral("-O0")};
}

} // namespace MachineTraces

} // namespace OrvTest
