#include "Common/CodeGenerator/FlatGenerator/FlatTargetGenerator.h"
#include "Common/CodeGenerator/HsmTargetGenerator.h"
#include "Common/CodeGenerator/SimulationCodeGenerator.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/HsmHelper.h"
#include "Common/DataStructures/OrvErrorList.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/EditorPreferences.h"
#include "Common/OrvTypes.h"
#include "Common/Xml/XmlDataManager.h"

#include "CProgram.h"
#include "LoadedSimulationLibrary.h"
#include "RandomMachine.h"
#include "SharedLibraryBuild.h"
#include "TargetTypes.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <memory>

// Random machines, each generated as a simulation library and as target C
// (plain, "-O", and the flat form for flat machines), all driven with the
// same random inputs: after init and after every step the outputs and the
// active states must be the same in every form. The machines come from
// seeds: a fixed few by default, ORV_DIFFERENTIAL_SEEDS="first:count" for
// any others (scripts/differential.sh).
class TestGeneratorDifferential : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sameBehaviourInEveryForm_data();
    void sameBehaviourInEveryForm();

private:
    typedef std::vector<std::vector<double>> Inputs;

    QStringList simulationTrace(const TopStateData *machine, const QString &folder, const Inputs &inputs);
    QStringList targetTrace(TopStateData *machine, const QString &form, const QString &folder, const Inputs &inputs);

    QTemporaryDir dir_;
};

namespace {

const int Steps = 40;

enum Type { Int8, Int16, Int32, UInt8, UInt16, UInt32, Real };

const int elementSizes[] = {1, 2, 4, 1, 2, 4, 8};

// As the harness prints it: Qt's own formatting may round the last digit
// differently from the C library's.
QString realText(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return QString::fromLatin1(text);
}

// One line of output values, as both sides print them.
template <typename T>
QString integerText(const char *bytes)
{
    T value;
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
    const T typed = static_cast<T>(value);
    bytes.append(reinterpret_cast<const char *>(&typed), sizeof typed);
}

// The packed input record of one step.
QByteArray packInputs(const AttributeList &list, const std::vector<double> &values)
{
    QByteArray bytes;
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
            text += data.type == Real ? QStringLiteral("\tprintf(\" %.17g\", (double)%1);\n").arg(element)
                                      : QStringLiteral("\tprintf(\" %lld\", (long long)%1);\n").arg(element);
        }
    }
    return text + QStringLiteral("\tprintf(\"\\n\");\n");
}

QString inputTable(const std::vector<std::vector<double>> &inputs)
{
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
QByteArray harness(const DataModel &model, const std::vector<std::vector<double>> &inputs, bool flat)
{
    QString text = QStringLiteral("#include <stdio.h>\n");
    text += flat ? QStringLiteral("#include \"orvane_1.c\"\n")
                 : QStringLiteral("#include \"orvane_1.h\"\n#include \"orvane_1_inout.h\"\n"
                                  "void dbg_print_current_states_1();\n");
    text += QStringLiteral("struct orvane_1_input orvane_1_in;\nstruct orvane_1_output orvane_1_out;\n\n");
    text += inputTable(inputs);
    text += QStringLiteral("\nstatic void report(void)\n{\n") + outputPrints(model.outputs_);
    text += flat ? QStringLiteral("\tprintf(\"_S%d\\n\", (int)orvane_1.cur_state);\n")
                 : QStringLiteral("\tdbg_print_current_states_1();\n");
    text += QStringLiteral("}\n\nint main(void)\n{\n\tunsigned s;\n\torvane_init_1();\n\treport();\n");
    text += QStringLiteral("\tfor (s = 0; s < sizeof inputs / sizeof inputs[0]; ++s) {\n");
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
        if (line.startsWith(QLatin1String("out"))) {
            if (open)
                trace << statesLine(states);
            trace << line;
            states.clear();
            open = true;
            continue;
        }
        const QRegularExpressionMatch match = stateLine.match(line.trimmed());
        if (match.hasMatch())
            states << match.captured(1).toInt();
    }
    if (open)
        trace << statesLine(states);
    return trace;
}

// What one machine is and how much of it the inputs reached: its states
// (OR, AND, junctions), transitions, depth, and the distinct sets of active
// states seen.
QString summary(HsmHelper &helper, const QStringList &trace)
{
    const HsmHelper::Analysis *analysis = helper.analysis();
    int orStates = 0, andStates = 0, junctions = 0, transitions = 0;
    for (const StateData *state : analysis->states) {
        orStates += state->type() == StateData::SuperOr;
        andStates += state->type() == StateData::SuperAnd;
        junctions += state->type() == StateData::Junction;
        transitions += static_cast<int>(state->outgoing().size());
    }
    QSet<QString> configurations;
    for (const QString &line : trace) {
        if (line.startsWith(QLatin1String("s")))
            configurations.insert(line);
    }
    return QStringLiteral("machine: %1 states (%2 OR, %3 AND, %4 junctions), %5 transitions, depth %6, %7; "
                          "%8 active-state sets reached")
        .arg(analysis->states.size())
        .arg(orStates)
        .arg(andStates)
        .arg(junctions)
        .arg(transitions)
        .arg(analysis->maxDepth)
        .arg(analysis->flat ? QStringLiteral("flat") : QStringLiteral("hierarchical"))
        .arg(configurations.size());
}

// A state that no transition enters leaves its state record unused.
QStringList gccFlags()
{
    return {QStringLiteral("-std=c99"), QStringLiteral("-Wall"), QStringLiteral("-Werror"),
            QStringLiteral("-Wno-unused-function"), QStringLiteral("-Wno-unused-variable"), QStringLiteral("-O0")};
}

// The seeds of this run: "first:count" from the environment, else a fixed
// few that cover flat machines, AND regions, junctions and deep nesting.
QVector<unsigned> seeds()
{
    const QByteArray range = qgetenv("ORV_DIFFERENTIAL_SEEDS");
    QVector<unsigned> all;
    const QList<QByteArray> parts = range.split(':');
    if (parts.size() == 2) {
        const unsigned first = parts[0].toUInt();
        for (unsigned k = 0, count = parts[1].toUInt(); k < count; ++k)
            all << first + k;
        return all;
    }
    for (unsigned seed = 1; seed <= 5; ++seed)
        all << seed;
    return all;
}

} // namespace

void TestGeneratorDifferential::initTestCase()
{
    QVERIFY(dir_.isValid());
    // The machines of a failed seed can be kept for a look at their files.
    if (qEnvironmentVariableIsSet("ORV_DIFFERENTIAL_KEEP")) {
        dir_.setAutoRemove(false);
        qInfo("machines are kept in %s", qPrintable(dir_.path()));
    }
    // REAL is double on both sides.
    QString error;
    QVERIFY2(OrvTest::useStdintTypesWithDoubleReal(dir_.path(), &error), qPrintable(error));
}

void TestGeneratorDifferential::cleanupTestCase()
{
    OrvTypes::resetTargetTypeNames();
}

QStringList TestGeneratorDifferential::simulationTrace(const TopStateData *machine, const QString &folder,
                                                       const Inputs &inputs)
{
    QDir().mkpath(folder);
    SimulationCodeGenerator generator(const_cast<TopStateData *>(machine));
    if (!generator.generate(folder))
        return {QStringLiteral("simulation generation failed: ") + generator.lastError().message.c_str()};
    QStringList sources;
    for (const QString &file : generator.generatedFiles()) {
        if (file.endsWith(QLatin1String(".cpp")))
            sources << QDir(folder).absoluteFilePath(file);
    }
    const QString library = folder + QStringLiteral("/libmachine.so");
    // Speed over optimisation: the behaviour is what is compared.
    const OrvTest::SharedLibraryBuild build = OrvTest::buildSharedLibrary(sources, library, {QStringLiteral("-O0")});
    if (!build.built || !build.diagnostics.isEmpty())
        return {QStringLiteral("simulation build failed: ") + QString::fromLocal8Bit(build.diagnostics)};
    OrvTest::LoadedSimulationLibrary loaded;
    if (!loaded.load(library))
        return {QStringLiteral("simulation load failed: ") + loaded.errorString()};

    const DataModel &model = *machine->dataModel();
    QStringList trace;
    loaded.init();
    trace << outputLine(model.outputs_, loaded.output()) << statesLine(loaded.states());
    for (const auto &step : inputs) {
        if (!loaded.dispatch(packInputs(model.inputs_, step)))
            trace << QStringLiteral("dispatch failed: ") + loaded.lastError();
        trace << outputLine(model.outputs_, loaded.output()) << statesLine(loaded.states());
    }
    return trace;
}

QStringList TestGeneratorDifferential::targetTrace(TopStateData *machine, const QString &form, const QString &folder,
                                                   const Inputs &inputs)
{
    QDir().mkpath(folder);
    const QString document = folder + QStringLiteral("/machine.xml");
    const bool flat = form == QLatin1String("flat");
    if (flat) {
        FlatTargetGenerator generator("1");
        if (!generator.generate(machine->stateMachine(), machine->dataModel(), machine->externalFiles(), 1,
                                QFile::encodeName(folder).toStdString(), false, true, false,
                                QFile::encodeName(document).toStdString()))
            return {QStringLiteral("flat generation failed: ") + generator.lastError().message.c_str()};
    } else {
        HsmTargetGenerator generator(machine, 1, 1, document);
        if (!generator.generate(folder, true, true, form == QLatin1String("-O"), false))
            return {QStringLiteral("target generation failed: ") + generator.lastError().message.c_str()};
    }
    if (!OrvTest::writeFile(folder + QStringLiteral("/types.h"), "#include <stdint.h>\n") ||
        !OrvTest::writeFile(folder + QStringLiteral("/main.c"), harness(*machine->dataModel(), inputs, flat)))
        return {QStringLiteral("cannot write the harness")};

    QStringList sources{folder + QStringLiteral("/main.c")};
    if (!flat)
        sources << folder + QStringLiteral("/orvane_1.c");
    OrvTest::CProgram program(QStringLiteral("gcc"), gccFlags());
    if (!program.build(sources, folder, QStringLiteral("machine")))
        return {QStringLiteral("target build failed: ") + program.error()};
    if (!program.run())
        return {QStringLiteral("target run failed: ") + program.error()};
    return parseTrace(program.output());
}

void TestGeneratorDifferential::sameBehaviourInEveryForm_data()
{
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed : seeds())
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestGeneratorDifferential::sameBehaviourInEveryForm()
{
    QFETCH(unsigned, seed);
    // One machine in four is flat.
    OrvTest::RandomMachine random(seed, seed % 4 == 0);
    const Inputs inputs = random.inputs(Steps);

    // The machine goes through its document, as a user's would.
    const QString folder = dir_.filePath(QStringLiteral("seed-%1").arg(seed));
    QVERIFY(QDir().mkpath(folder));
    const QString document = folder + QStringLiteral("/machine.xml");
    EditorPreferences::instance()->machineName_ = QString::fromLatin1(random.top()->name().c_str());
    std::string error;
    QVERIFY2(XmlDataManager::save(&error, random.top(), QFile::encodeName(document).toStdString()), error.c_str());
    const std::unique_ptr<TopStateData> machine(
        XmlDataManager::load(&error, QFile::encodeName(document).toStdString()));
    QVERIFY2(machine, error.c_str());
    QVERIFY2(machine->check(), machine->errors()->toString().c_str());

    const QStringList expected = simulationTrace(machine.get(), folder + QStringLiteral("/sim"), inputs);
    QVERIFY2(expected.size() == 2 * (Steps + 1), qPrintable(expected.join(QLatin1Char('\n'))));

    QStringList forms{QStringLiteral("plain"), QStringLiteral("-O")};
    HsmHelper helper(machine.get());
    if (helper.isFlat())
        forms << QStringLiteral("flat");
    qInfo("%s", qPrintable(summary(helper, expected)));
    for (const QString &form : forms) {
        const QStringList actual = targetTrace(machine.get(), form, folder + QLatin1Char('/') + form, inputs);
        for (int k = 0; k < qMax(actual.size(), expected.size()); ++k) {
            const QString got = actual.value(k, QStringLiteral("<none>"));
            const QString want = expected.value(k, QStringLiteral("<none>"));
            QVERIFY2(got == want, qPrintable(QStringLiteral("%1 form differs at line %2 (step %3) of %4:\n"
                                                            "  target:     %5\n  simulation: %6")
                                                 .arg(form)
                                                 .arg(k)
                                                 .arg(k / 2)
                                                 .arg(document, got, want)));
        }
    }
    // Long runs keep only what failed.
    if (dir_.autoRemove())
        QDir(folder).removeRecursively();
}

ORV_TEST_MAIN(TestGeneratorDifferential)
#include "tst_generatordifferential.moc"
