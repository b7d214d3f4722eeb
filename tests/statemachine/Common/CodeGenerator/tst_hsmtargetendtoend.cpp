/*
 * Runs generated C rather than reading it: a model is turned into target C and into a simulation
 * library, both get the same input list, and their text traces must match line for line. The
 * builders put numbered hash steps into the actions, so a wrong order shows up in output h.
 * simulationTrace() builds, drives and caches the library side, and harness() writes the C main
 * whose printed lines instanceTrace() splits by instance. Two further tests only build and run
 * programs. initTestCase() has to set the type names before any code is generated.
 */
#include "Common/CodeGenerator/HsmTargetGenerator.h"
#include "Common/CodeGenerator/SimulationCodeGenerator.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/OrvTypes.h"

#include "CProgram.h"
#include "LoadedSimulationLibrary.h"
#include "MachineBuilder.h"
#include "SharedLibraryBuild.h"
#include "TargetTypes.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cstring>
#include <functional>
#include <map>
#include <memory>

// Target C of machines with nested OR states, AND regions, junctions and
// transitions into children and to parents, in every form, compiled with gcc
// and driven by a C harness, against the simulation library of the same
// machine driven with the same inputs.
class TestHsmTargetEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sameOutputsAsSimulation_data();
    void sameOutputsAsSimulation();
    void twoOptimizedMachinesInOneProgram();
    void calledHelpersAreDefined_data();
    void calledHelpersAreDefined();

private:
    // One step's inputs: In(a), In(b).
    typedef QVector<QPair<int, int>> Inputs;
    // A builder for the model and the inputs fed to both sides. One entry of inputs is one step,
    // and the state after init is recorded too, so the 18 steps of "nested" give 19 output lines.
    struct Fixture
    {
        std::function<void(OrvTest::MachineBuilder &)> build;
        Inputs inputs;
    };

    static const std::map<QString, Fixture> &fixtures();
    // Builds a new model on each call, with the shared data model already added, so the simulation
    // and the target generator work on separate but equal machines.
    static std::unique_ptr<OrvTest::MachineBuilder> machine(const QString &name);
    // "h n r" after init and after every step, each followed by "ids: ..."
    // with the active states when withStates is set.
    QStringList simulationTrace(const QString &fixture, bool withStates);
    // Writes the machine's C files and the types.h they include into folder, which must exist.
    // index becomes part of the generated names, as in orvane_1.c, so two machines in one folder
    // need different values.
    bool generateTarget(TopStateData *machine, int index, const QString &folder, int instances, bool optimized,
                        bool debug);

    // Root of everything generated here: the type header set up at the start, one "sim-" folder
    // per fixture and a folder for each target program. It is removed with the test object.
    QTemporaryDir dir_;
    // Finished simulation traces, keyed by fixture name, with "+states" appended when the trace
    // also holds the lines of active states. The two kinds have different line counts and must not
    // share an entry.
    std::map<QString, QStringList> simulationTraces_;
};

namespace {

// Multiplying before adding makes the result depend on the order of the actions as well as on
// which ones ran. Starting from 0, steps 1 then 2 give 1 * 31 + 2 = 33, while 2 then 1 give 2 * 31
// + 1 = 63.
QString hash(int k)
{
    return QStringLiteral("Out(h) = Out(h) * 31 + %1;").arg(k);
}

// Inputs a, b; outputs h (a running hash of the actions taken), n, r; one
// local variable v.
void addDataModel(TopStateData *top)
{
    // The first argument of add() is the element count and the second the type. The traces read h
    // as an unsigned 32-bit value, so the growing hash wraps around instead of overflowing a
    // signed type, which the sanitizer build would report as an error.
    DataModel *model = top->dataModel();
    model->inputs_.add(1, 2, "a");
    model->inputs_.add(1, 2, "b");
    model->outputs_.add(1, 5, "h");
    model->outputs_.add(1, 2, "n");
    model->outputs_.add(1, 6, "r");
    model->localVariables_.add(1, 2, "v");
}

// level is the id of the state that holds the transition, or -1 for the top level. Among the
// transitions of one source the lower priority number is tried first; the initial transitions here
// use -1. An empty guard is always true.
TransitionData *transition(OrvTest::MachineBuilder &m, int level, int id, int source, int destination,
                           int priority, const std::string &guard, const std::string &action)
{
    TransitionData *t = m.addTransition(level, id, source, destination);
    t->setPriority(TransitionPriority(priority));
    t->setGuard(guard);
    t->setAction(action);
    return t;
}

// Entry 10 + id, exit 30 + id, while 50 + id.
void traceActions(OrvTest::MachineBuilder &m, std::initializer_list<int> ids)
{
    for (int id : ids) {
        // The three offsets keep the kinds of action apart for the ids in use, which stay below
        // 20: state 4 adds 14 on entry, 34 on exit and 54 as its while action.
        StateData *state = m.state(id);
        state->setEntryAction(hash(10 + id).toStdString());
        state->setExitAction(hash(30 + id).toStdString());
        state->setWhileAction(hash(50 + id).toStdString());
    }
}

// OR state 4 lies inside OR state 2, so transitions cross one or two levels. From state 6, step
// {0, 1} leads to 7, {0, -1} to the parent 4 and so through its initial transition back to 6, {2,
// 0} to 8, and {1, 0} twice takes the self transition of 8.
void buildNested(OrvTest::MachineBuilder &m)
{
    m.addTree(-1, "i1 o2{i3 o4{i5 r6 r7} r8} r9");
    traceActions(m, {2, 4, 7, 8});
    m.state(6)->setEntryAction(hash(16).toStdString());
    // A while action of two statements that uses the local variable. The initial transition of
    // state 4 sets v to 10, so the first run of this action afterwards gives Out(n) = 11, and a
    // lost or repeated run changes n as well as h.
    m.state(6)->setWhileAction("Var(v) = Var(v) + 1;\nOut(n) = Var(v);");
    // 0.5 has an exact binary form, so the sum in r carries no rounding error and can be compared
    // as text.
    m.state(9)->setWhileAction("Out(r) = Out(r) + 0.5;");
    transition(m, -1, 20, 1, 2, -1, "", hash(100).toStdString());
    transition(m, -1, 10, 2, 9, 1, "In(a) == 3", hash(1).toStdString());
    transition(m, -1, 11, 9, 2, 1, "In(a) == 0", hash(2).toStdString());
    transition(m, 2, 21, 3, 4, -1, "", hash(101).toStdString());
    transition(m, 2, 14, 4, 8, 1, "In(a) == 2", hash(3).toStdString());
    transition(m, 2, 15, 8, 8, 1, "In(a) == 1", hash(4).toStdString());
    // Goes from state 2 straight to its own child 4. State 2 itself stays active, so its exit and
    // entry steps, 32 and 12, must be missing from the hash; transition 13 below does the same
    // from a child to its parent.
    transition(m, 2, 16, 2, 4, 2, "In(a) == 4", hash(5).toStdString());
    transition(m, 2, 17, 8, 4, 2, "In(a) == 5", "");
    transition(m, 4, 22, 5, 6, -1, "", ("Var(v) = 10;\n" + hash(102)).toStdString());
    transition(m, 4, 12, 6, 7, 1, "In(b) > 0", hash(6).toStdString());
    transition(m, 4, 13, 7, 4, 1, "In(b) < 0", hash(7).toStdString());
}

// AND state 2 runs the regions 3 and 4 side by side. Step {1, 1} enables transitions 34 and 36 at
// once, and since they add 5 and 6 to the hash, the order in which the regions are handled shows
// in h.
void buildRegions(OrvTest::MachineBuilder &m)
{
    m.addTree(-1, "i1 a2{o3{i5 r6 r7} o4{i8 r9 r10}} r11");
    // The priorities fix the order of the two regions. The simulation and the target code must
    // both follow it, or the hashes differ in every step where both regions run an action.
    m.state(3)->setPriority(StatePriority(0));
    m.state(4)->setPriority(StatePriority(1));
    traceActions(m, {2, 3, 4, 6, 7, 9, 10, 11});
    transition(m, -1, 20, 1, 2, -1, "", "");
    transition(m, -1, 30, 2, 11, 1, "In(a) == 9", hash(1).toStdString());
    transition(m, -1, 31, 11, 2, 1, "In(a) == 0", hash(2).toStdString());
    // Leaving and re-entering one region keeps the other one active.
    transition(m, 2, 32, 3, 3, 1, "In(a) == 3", hash(3).toStdString());
    transition(m, 2, 33, 4, 4, 1, "In(b) == 3", hash(4).toStdString());
    transition(m, 3, 21, 5, 6, -1, "", hash(101).toStdString());
    transition(m, 3, 34, 6, 7, 1, "In(a) == 1", hash(5).toStdString());
    transition(m, 3, 35, 7, 6, 1, "In(a) == 2", "");
    transition(m, 4, 22, 8, 9, -1, "", hash(102).toStdString());
    transition(m, 4, 36, 9, 10, 1, "In(b) == 1", hash(6).toStdString());
    transition(m, 4, 37, 10, 9, 1, "In(b) == 2", hash(7).toStdString());
}

// Two junctions at the top level and one inside state 2. A junction is passed within one step, so
// a path through it counts only when the guard into it and the guard of one of its branches are
// both true.
void buildJunctions(OrvTest::MachineBuilder &m)
{
    m.addTree(-1, "i1 o2{i3 r4 r5 j6} r7 j8 j9");
    traceActions(m, {2, 4, 5, 7});
    transition(m, -1, 20, 1, 2, -1, "", hash(100).toStdString());
    // Step {1, 4} shows the fallback: this guard is true, but junction 8 has no branch for b = 4,
    // so transition 43 of the same state is tried next and leads to 7. Step {1, 0} finds no way
    // out at all and leaves state 2 active.
    transition(m, -1, 40, 2, 8, 1, "In(a) > 0 && In(a) < 5", hash(11).toStdString());
    transition(m, -1, 41, 8, 7, 1, "In(b) == 1", hash(12).toStdString());
    transition(m, -1, 42, 8, 2, 2, "In(b) == 2", hash(13).toStdString());
    transition(m, -1, 43, 2, 7, 2, "In(a) == 7 || In(b) == 4", hash(14).toStdString());
    transition(m, -1, 44, 7, 2, 1, "In(a) == 0", hash(15).toStdString());
    // Without a guard of its own, this transition depends on junction 9 alone. In state 7, step
    // {8, 0} enables no branch and nothing moves, while {8, 9} goes on to state 2.
    transition(m, -1, 45, 7, 9, 2, "", hash(16).toStdString());
    transition(m, -1, 46, 9, 2, 1, "In(b) == 9", hash(17).toStdString());
    transition(m, -1, 47, 9, 7, 2, "In(b) == 10", "");
    transition(m, 2, 21, 3, 4, -1, "", "");
    // From state 2 into a junction among its own children. Step {5, 5} fails transition 40, as 5
    // is not below 5, and reaches state 5 through junction 6; step {5, 0} takes the unguarded
    // branch to state 4.
    transition(m, 2, 48, 2, 6, 3, "In(a) == 5", hash(18).toStdString());
    transition(m, 2, 49, 6, 5, 1, "In(b) == 5", hash(19).toStdString());
    transition(m, 2, 50, 6, 4, 2, "", hash(20).toStdString());
    transition(m, 2, 51, 4, 5, 1, "In(b) == 7", hash(21).toStdString());
    transition(m, 2, 52, 5, 4, 1, "In(b) == 8", hash(22).toStdString());
}

// 17 significant digits are enough to tell any two doubles apart. The C harness prints with the
// same formats, so equal values give equal text.
QString outputLine(quint32 h, qint32 n, double r)
{
    return QStringLiteral("%1 %2 %3").arg(h).arg(n).arg(QString::asprintf("%.17g", r));
}

} // namespace

const std::map<QString, TestHsmTargetEndToEnd::Fixture> &TestHsmTargetEndToEnd::fixtures()
{
    // The keys serve as test row names, folder names and machine names. Each input list is chosen
    // for the states its builder makes: a step only has an effect if the machine is in the right
    // state by then, so inserting or removing a step changes what the later ones cover.
    static const std::map<QString, Fixture> all = {
        {QStringLiteral("nested"),
         {buildNested,
          {{9, 0}, {0, 1}, {0, 0}, {0, -1}, {2, 0}, {1, 0}, {1, 0}, {5, 0}, {0, 1}, {4, 0}, {3, 0}, {7, 7},
           {0, 0}, {0, 1}, {0, -1}, {2, 0}, {3, 0}, {0, 0}}}},
        {QStringLiteral("regions"),
         {buildRegions,
          {{0, 0}, {1, 0}, {0, 1}, {3, 0}, {0, 3}, {2, 2}, {1, 1}, {3, 3}, {9, 0}, {5, 5}, {0, 0}, {1, 1},
           {0, 3}, {2, 0}}}},
        {QStringLiteral("junctions"),
         {buildJunctions,
          {{1, 1}, {0, 0}, {1, 2}, {1, 0}, {1, 4}, {8, 0}, {8, 9}, {5, 5}, {6, 7}, {6, 8}, {5, 0}, {0, 7},
           {7, 0}, {0, 10}, {9, 9}}}},
    };
    return all;
}

std::unique_ptr<OrvTest::MachineBuilder> TestHsmTargetEndToEnd::machine(const QString &name)
{
    auto m = std::make_unique<OrvTest::MachineBuilder>(std::string(), name.toStdString());
    addDataModel(m->top());
    fixtures().at(name).build(*m);
    return m;
}

void TestHsmTargetEndToEnd::initTestCase()
{
    QVERIFY(dir_.isValid());
    // REAL is float in target code by default and double in the simulation
    // library: compare with double on both sides.
    QString error;
    QVERIFY2(OrvTest::useStdintTypesWithDoubleReal(dir_.path(), &error), qPrintable(error));
}

void TestHsmTargetEndToEnd::cleanupTestCase()
{
    // The type names are static settings of OrvTypes, not of one generator, so the change made in
    // initTestCase() is undone here.
    OrvTypes::resetTargetTypeNames();
}

// Returns an empty list when generation, compilation or loading fails, with the cause printed as a
// warning; callers have to check for that. A good trace holds at least the lines recorded after
// init.
QStringList TestHsmTargetEndToEnd::simulationTrace(const QString &fixture, bool withStates)
{
    const QString key = fixture + (withStates ? QStringLiteral("+states") : QString());
    const auto known = simulationTraces_.find(key);
    if (known != simulationTraces_.end())
        return known->second;

    const QString folder = dir_.filePath(QStringLiteral("sim-") + fixture);
    QDir().mkpath(folder);
    auto m = machine(fixture);
    SimulationCodeGenerator generator(m->top());
    if (!generator.generate(folder)) {
        qWarning("simulation generation failed: %s", generator.lastError().message.c_str());
        return QStringList();
    }
    QStringList sources;
    for (const QString &file : generator.generatedFiles()) {
        // The generated headers are left out of the compiler's file list. absoluteFilePath()
        // resolves a relative name against folder and leaves an absolute one as it is.
        if (file.endsWith(QLatin1String(".cpp")))
            sources.append(QDir(folder).absoluteFilePath(file));
    }
    const QString path = folder + QStringLiteral("/libmachine.so");
    const OrvTest::SharedLibraryBuild build = OrvTest::buildSharedLibrary(sources, path);
    // A library that was built but drew a compiler warning counts as a failure too.
    if (!build.built || !build.diagnostics.isEmpty()) {
        qWarning("g++ reported:\n%s", build.diagnostics.constData());
        return QStringList();
    }
    OrvTest::LoadedSimulationLibrary library;
    if (!library.load(path)) {
        qWarning("load failed: %s", qPrintable(library.errorString()));
        return QStringList();
    }

    QStringList trace;
    auto record = [&]() {
        const QByteArray out = library.output(); // packed: h, n, r
        // A wrong size is recorded as a line of its own. No target line looks like it, so the
        // comparison fails and shows the size instead of reading past the buffer.
        if (out.size() != 16) {
            trace.append(QStringLiteral("output size %1").arg(out.size()));
            return;
        }
        // r starts at byte 8, after the 4 bytes each of h and n. It is copied out, since the
        // packed buffer promises no alignment for a double.
        double r = 0;
        std::memcpy(&r, out.constData() + 8, sizeof r);
        trace.append(outputLine(qFromLittleEndian<quint32>(out.constData()),
                                qFromLittleEndian<qint32>(out.constData() + 4), r));
        if (withStates) {
            QString ids = QStringLiteral("ids:");
            for (int id : library.states())
                ids += QLatin1Char(' ') + QString::number(id);
            trace.append(ids);
        }
    };
    library.init();
    record();
    for (const auto &step : fixtures().at(fixture).inputs) {
        // The inputs in the order in which the data model declares them, a then b, as two adjacent
        // 32-bit values.
        const qint32 input[2] = {step.first, step.second};
        library.dispatch(input, sizeof input, 0);
        record();
    }
    // Reached only after a complete run, so a failed attempt is not remembered and the next row
    // tries again.
    simulationTraces_[key] = trace;
    return trace;
}

bool TestHsmTargetEndToEnd::generateTarget(TopStateData *machine, int index, const QString &folder, int instances,
                                           bool optimized, bool debug)
{
    HsmTargetGenerator generator(machine, index, instances, QStringLiteral("/models/machine.orv"));
    // The third flag makes the generated headers include "types.h", which is why this method
    // writes one below. The flag before it turns on debug support and the one after it the -O
    // form.
    if (!generator.generate(folder, debug, true, optimized, false)) {
        qWarning("target generation failed: %s", generator.lastError().message.c_str());
        return false;
    }
    return OrvTest::writeFile(folder + QStringLiteral("/types.h"), "#include <stdint.h>\n");
}

namespace {

// The C harness: init, then the steps; after each, one line "h n r" per
// instance (instance k's lines begin with "k:"), and with debug support the
// ids marked active in the debug array.
QByteArray harness(const QVector<QPair<int, int>> &inputs, int instances, bool printStates)
{
    // With one instance the generated functions take no argument and the inputs and outputs are
    // plain structs. With more, each function takes the instance number and the structs are
    // arrays, so the harness text must follow the same split.
    const bool multi = instances > 1;
    QString text = QStringLiteral("#include <stdio.h>\n#include \"orvane_1.h\"\n#include \"orvane_1_inout.h\"\n\n");
    const QString count = multi ? QStringLiteral("[%1]").arg(instances) : QString();
    // The generated code only declares these variables extern; the program that uses it has to
    // define them, with an array size equal to the number of instances.
    text += QStringLiteral("struct orvane_1_input orvane_1_in%1;\nstruct orvane_1_output orvane_1_out%1;\n").arg(count);
    text += QStringLiteral("void dbg_get_current_states_1(int **states, int* size);\n\n");
    text += QStringLiteral("static const int inputs[][2] = {\n");
    for (const auto &step : inputs)
        text += QStringLiteral("\t{%1, %2},\n").arg(step.first).arg(step.second);
    text += QStringLiteral("};\n\n");
    const QString at = multi ? QStringLiteral("[k]") : QString();
    text += QStringLiteral("static void report(int k)\n{\n");
    // QString::arg() replaces numbered places such as %1 and leaves %d, %u and %.17g for printf.
    // The casts make the arguments fit the formats whatever types the generated structs use; a
    // mismatch would stop the build under -Wall -Werror.
    text += QStringLiteral("\tprintf(\"%d:%u %d %.17g\\n\", k, (unsigned)orvane_1_out%1.h, (int)orvane_1_out%1.n, "
                           "orvane_1_out%1.r);\n")
                .arg(at);
    if (printStates) {
        // Only entries equal to 1 are printed: the array holds -1 at indexes that are no state and
        // 0 for inactive ones. The ids come out in ascending order, so the simulation has to list
        // its states in that order as well.
        text += QStringLiteral("\t{\n\t\tint *states = 0;\n\t\tint size = 0;\n\t\tint i;\n"
                               "\t\tdbg_get_current_states_1(&states, &size);\n\t\tprintf(\"%d:ids:\", k);\n"
                               "\t\tfor (i = 0; i < size; ++i) {\n\t\t\tif (states[i] == 1)\n"
                               "\t\t\t\tprintf(\" %d\", i);\n\t\t}\n\t\tprintf(\"\\n\");\n\t}\n");
    }
    text += QStringLiteral("}\n\nint main(void)\n{\n\tint k;\n\tunsigned step;\n");
    const QString block = multi ? QStringLiteral("k") : QString();
    text += QStringLiteral("\tfor (k = 0; k < %1; ++k) {\n\t\torvane_init_1(%2);\n\t\treport(k);\n\t}\n")
                .arg(instances)
                .arg(block);
    // All instances get the same inputs, one after the other within each step. If they shared any
    // state, the second would see the changes of the first and its trace would drift from the
    // expected one.
    text += QStringLiteral("\tfor (step = 0; step < sizeof inputs / sizeof inputs[0]; ++step) {\n"
                           "\t\tfor (k = 0; k < %1; ++k) {\n"
                           "\t\t\torvane_1_in%2.a = inputs[step][0];\n\t\t\torvane_1_in%2.b = inputs[step][1];\n"
                           "\t\t\torvane_step_1(%3);\n\t\t\treport(k);\n\t\t}\n\t}\n\treturn 0;\n}\n")
                .arg(instances)
                .arg(at, block);
    return text.toLatin1();
}

// The lines of one instance, without their "k:" prefix.
QStringList instanceTrace(const QString &output, int instance)
{
    // The colon is part of the prefix, so instance 1 does not also collect the lines of an
    // instance 10.
    const QString prefix = QString::number(instance) + QLatin1Char(':');
    QStringList lines;
    for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(prefix))
            continue;
        lines.append(line.mid(prefix.size()));
    }
    return lines;
}

QStringList gccFlags()
{
    // Warnings are errors, and undefined behaviour or a bad memory access ends the program instead
    // of only being reported. Unused static functions are allowed here; calledHelpersAreDefined()
    // builds with its own flags to catch those.
    return {QStringLiteral("-std=c99"), QStringLiteral("-Wall"), QStringLiteral("-Werror"),
            QStringLiteral("-Wno-unused-function"), QStringLiteral("-fsanitize=address,undefined"),
            QStringLiteral("-fno-sanitize-recover=all"), QStringLiteral("-g")};
}

} // namespace

void TestHsmTargetEndToEnd::sameOutputsAsSimulation_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("instances");
    QTest::addColumn<bool>("optimized");
    QTest::addColumn<bool>("debug");

    // Six rows for each fixture. The rows with debug support use one instance, as the harness
    // reads a single debug array for the whole program.
    for (const auto &fixture : fixtures()) {
        const QByteArray name = fixture.first.toLatin1();
        QTest::newRow(name + " plain") << fixture.first << 1 << false << false;
        QTest::newRow(name + " -O") << fixture.first << 1 << true << false;
        QTest::newRow(name + " two instances") << fixture.first << 2 << false << false;
        QTest::newRow(name + " two instances -O") << fixture.first << 2 << true << false;
        QTest::newRow(name + " debug") << fixture.first << 1 << false << true;
        QTest::newRow(name + " -O debug") << fixture.first << 1 << true << true;
    }
}

void TestHsmTargetEndToEnd::sameOutputsAsSimulation()
{
    QFETCH(QString, fixture);
    QFETCH(int, instances);
    QFETCH(bool, optimized);
    QFETCH(bool, debug);

    // Model ids are the debug array's indexes only without -O.
    const bool compareStates = debug && !optimized;
    const QStringList expected = simulationTrace(fixture, compareStates);
    QVERIFY(!expected.isEmpty());

    // The flags are written as 0 or 1, so "nested" with two instances and -O goes to
    // target-nested-2-1-0. No two rows share a folder, and no row can pick up the files of
    // another.
    const QString folder = dir_.filePath(QStringLiteral("target-%1-%2-%3-%4")
                                             .arg(fixture)
                                             .arg(instances)
                                             .arg(optimized)
                                             .arg(debug));
    QVERIFY(QDir().mkpath(folder));
    auto m = machine(fixture);
    QVERIFY(generateTarget(m->top(), 1, folder, instances, optimized, debug));
    QVERIFY(OrvTest::writeFile(folder + QStringLiteral("/main.c"),
                               harness(fixtures().at(fixture).inputs, instances, compareStates)));

    OrvTest::CProgram program(QStringLiteral("gcc"), gccFlags());
    QVERIFY2(program.build({folder + QStringLiteral("/main.c"), folder + QStringLiteral("/orvane_1.c")}, folder,
                           QStringLiteral("machine")),
             qPrintable(program.error()));
    QVERIFY2(program.run(), qPrintable(program.error()));
    // Every instance is held to the same expected trace, as all were fed the same inputs.
    for (int k = 0; k < instances; ++k)
        QCOMPARE(instanceTrace(program.output(), k), expected);
}

// Both machines are built into one program and both headers are included by the same main.c, so
// struct names, include guards and external functions must differ by the machine's index. A clash
// would stop the compiler or the linker; the outputs are not compared.
void TestHsmTargetEndToEnd::twoOptimizedMachinesInOneProgram()
{
    const QString folder = dir_.filePath(QStringLiteral("two-machines"));
    QVERIFY(QDir().mkpath(folder));
    auto first = machine(QStringLiteral("nested"));
    auto second = machine(QStringLiteral("regions"));
    QVERIFY(generateTarget(first->top(), 1, folder, 1, true, false));
    QVERIFY(generateTarget(second->top(), 2, folder, 1, true, false));
    QVERIFY(OrvTest::writeFile(folder + QStringLiteral("/main.c"),
                               "#include \"orvane_1.h\"\n#include \"orvane_1_inout.h\"\n"
                               "#include \"orvane_2.h\"\n#include \"orvane_2_inout.h\"\n"
                               "struct orvane_1_input orvane_1_in;\nstruct orvane_1_output orvane_1_out;\n"
                               "struct orvane_2_input orvane_2_in;\nstruct orvane_2_output orvane_2_out;\n"
                               "int main(void)\n{\n\torvane_init_1();\n\torvane_init_2();\n"
                               "\torvane_step_1();\n\torvane_step_2();\n\treturn 0;\n}\n"));
    OrvTest::CProgram program(QStringLiteral("gcc"), gccFlags());
    QVERIFY2(program.build({folder + QStringLiteral("/main.c"), folder + QStringLiteral("/orvane_1.c"),
                            folder + QStringLiteral("/orvane_2.c")},
                           folder, QStringLiteral("machines")),
             qPrintable(program.error()));
    QVERIFY2(program.run(), qPrintable(program.error()));
}

void TestHsmTargetEndToEnd::calledHelpersAreDefined_data()
{
    QTest::addColumn<bool>("optimized");
    QTest::addColumn<bool>("intoAChild"); // else to a sibling
    QTest::addColumn<QString>("action");

    // Each row names the helpers that its transition calls.
    const QString action = hash(1);
    QTest::newRow("exit all") << false << false << action;
    QTest::newRow("exit all and enter -O") << true << false << QString();
    QTest::newRow("exit all -O") << true << false << action;
    QTest::newRow("exit all but this") << false << true << action;
    QTest::newRow("exit all but this and enter -O") << true << true << QString();
    QTest::newRow("exit all but this -O") << true << true << action;
}

// The source keeps an optional helper of its template only where the code
// calls it: with the transition that needs each of them alone, the program
// builds without a warning (a helper dropped while called is an undeclared
// function, one kept without a call an unused static function).
void TestHsmTargetEndToEnd::calledHelpersAreDefined()
{
    QFETCH(bool, optimized);
    QFETCH(bool, intoAChild);
    QFETCH(QString, action);

    // Every state can be reached: its structure is used.
    OrvTest::MachineBuilder m(intoAChild ? "i1 o2{i3 r4}" : "i1 o2{i3 r4} r5");
    addDataModel(m.top());
    transition(m, -1, 20, 1, 2, -1, "", "");
    transition(m, 2, 21, 3, 4, -1, "", "");
    // A target inside the source state needs the helper that exits everything below the source but
    // keeps the source itself. A sibling target needs the one that exits the source as well.
    if (intoAChild)
        transition(m, 2, 10, 2, 4, 1, "In(a) == 1", action.toStdString());
    else
        transition(m, -1, 10, 2, 5, 1, "In(a) == 1", action.toStdString());
    const QString folder = dir_.filePath(QStringLiteral("helpers-") + QTest::currentDataTag());
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(generateTarget(m.top(), 1, folder, 1, optimized, false));
    // The input a = 1 makes the guard true in the first step, so the helper is run and not just
    // compiled.
    QVERIFY(OrvTest::writeFile(folder + QStringLiteral("/main.c"),
                               "#include \"orvane_1.h\"\n#include \"orvane_1_inout.h\"\n"
                               "struct orvane_1_input orvane_1_in;\nstruct orvane_1_output orvane_1_out;\n"
                               "int main(void)\n{\n\torvane_init_1();\n\torvane_1_in.a = 1;\n"
                               "\torvane_step_1();\n\treturn 0;\n}\n"));
    // Unlike gccFlags(), this list keeps the warning about unused static functions, which is how a
    // helper kept without a call is noticed.
    OrvTest::CProgram program(QStringLiteral("gcc"), {QStringLiteral("-std=c99"), QStringLiteral("-Wall"),
                                                      QStringLiteral("-Wextra"), QStringLiteral("-Werror")});
    QVERIFY2(program.build({folder + QStringLiteral("/main.c"), folder + QStringLiteral("/orvane_1.c")}, folder,
                           QStringLiteral("machine")),
             qPrintable(program.error()));
    QVERIFY2(program.run(), qPrintable(program.error()));
}

// The moc file included next holds the meta-object code of the class. It is needed here because a
// Q_OBJECT class is defined in a source file and not in a header.
ORV_TEST_MAIN(TestHsmTargetEndToEnd)
#include "tst_hsmtargetendtoend.moc"
