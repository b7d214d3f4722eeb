/*
 * Builds state machines in memory, generates C from them and compares what the compiled code
 * prints with an expected trace. Each test fills the inputs into a harness text and passes it to
 * run(), which generates, compiles and executes in a temporary folder. The harness defines the
 * input and output structures that the generated code only declares, and calls the init function
 * before the first step. run() reports a failure as text in place of the output, so one comparison
 * covers both.
 */
#include "FlatMachine.h"
#include "FlatSampleMachines.h"

#include "CCompiler.h"
#include "TargetTypes.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "Common/OrvTypes.h"

#include <QTemporaryDir>

using OrvTest::FlatMachine;
using namespace OrvTest::FlatSamples;

// The generated C of whole machines, compiled with gcc and stepped by a C
// harness that includes the generated source, so that it can print the
// current state next to the outputs after every step.
class TestFlatGeneratedBehaviour : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void countingMachine_data();
    void countingMachine();
    void junctions();
    void junctionsWithSeveralInstances();
    void realValues();
    void topLevelHistoryState_data();
    void topLevelHistoryState();
};

namespace {

// Generates machine index into a new folder, then builds and runs the
// harness, which includes "orvane_<index>.c".
QByteArray run(FlatMachine &m, const char *index, int instances, bool debug, const QByteArray &harness,
               bool customTypes = false)
{
    // Removed with its contents when run() returns, so the program has to be built and executed
    // before that and only its output leaves the function.
    QTemporaryDir dir;
    FlatTargetGenerator generator(index);
    // The message is returned like normal output: a failing QCOMPARE then shows the reason, and
    // topLevelHistoryState() can expect it.
    if (!m.generate(generator, dir.path(), instances, debug, customTypes))
        return "generation failed: " + QByteArray::fromStdString(generator.lastError().message);
    // With customTypes the generated headers include "types.h", so the file has to exist before
    // the compiler starts.
    if (customTypes && !OrvTest::writeFile(dir.filePath(QStringLiteral("types.h")), "#include <stdint.h>\n"))
        return "no types.h";
    // The -I option lets the harness find the generated source and its headers by plain file name.
    const OrvTest::CRunResult result = OrvTest::compileAndRunC(harness, {QStringLiteral("-I"), dir.path()});
    if (!result.compilerFound)
        return "no gcc";
    if (!result.compiled)
        return "compilation failed:\n" + result.diagnostics;
    if (result.exitCode != 0)
        return "harness failed";
    return result.output;
}

} // namespace

// Qt Test calls this after each test function and data row, so the type names chosen in
// realValues() don't carry over to the next one.
void TestFlatGeneratedBehaviour::cleanup()
{
    OrvTypes::resetTargetTypeNames();
}

void TestFlatGeneratedBehaviour::countingMachine_data()
{
    // Both rows are compared with the same trace, so debug code must not change what the machine
    // does.
    QTest::addColumn<bool>("debug");
    QTest::newRow("plain") << false;
    QTest::newRow("debug") << true;
}

void TestFlatGeneratedBehaviour::countingMachine()
{
    QFETCH(bool, debug);

    // A letter gives the kind of state and the number its id: i is initial, r regular, j a
    // junction and h a history state. The ids are the values later seen in cur_state.
    FlatMachine m("i1 r2 r3 r4");
    buildCounter(m);
    const QByteArray harness = R"(#include <stdio.h>
#include "orvane_1.c"

struct orvane_1_input orvane_1_in;
struct orvane_1_output orvane_1_out;

static void show(void)
{
    printf("%d %d %d %d %d\n", (int)orvane_1.cur_state, (int)orvane_1_out.count, (int)orvane_1_out.hist[0],
           (int)orvane_1_out.hist[1], (int)orvane_1_out.hist[2]);
}

int main(void)
{
    static const int go[] = {%1};
    static const int limit[] = {%2};
    int i;
    orvane_init_1();
    show();
    for (i = 0; i < %3; ++i) {
        orvane_1_in.go = (uint8_t)go[i];
        orvane_1_in.limit = limit[i];
        orvane_step_1();
        show();
    }
    return 0;
}
)";
    // arg() replaces only % followed by a digit, so the %d of printf stays. The first call fills
    // %1 and %2, the second %3. The loop count comes from counterGo, so counterLimit needs at
    // least as many values. As show() also runs right after init, the trace has one line more than
    // there are steps.
    const QByteArray source = QString::fromLatin1(harness)
                                  .arg(cText(counterGo), cText(counterLimit))
                                  .arg(counterGo.size())
                                  .toLatin1();
    QCOMPARE(run(m, "1", 1, debug, source), counterTrace);
}

void TestFlatGeneratedBehaviour::junctions()
{
    FlatMachine m("i1 r2 j3 r4 r5 r6");
    buildSelector(m);
    const QByteArray harness = R"(#include <stdio.h>
#include "orvane_2.c"

struct orvane_2_input orvane_2_in;
struct orvane_2_output orvane_2_out;

int main(void)
{
    static const int x[] = {%1};
    int k;
    orvane_init_2();
    for (k = 0; k < %2; ++k) {
        orvane_2_in.x = x[k];
        orvane_step_2();
        printf("%d %d\n", (int)orvane_2.cur_state, (int)orvane_2_out.y);
    }
    return 0;
}
)";
    // The inputs go into %1 and their number into %2. Nothing is printed before the first step, so
    // the trace has one line per input.
    const QByteArray source = QString::fromLatin1(harness).arg(cText(selectorX)).arg(selectorX.size()).toLatin1();
    QCOMPARE(run(m, "2", 1, false, source), selectorTrace);
}

void TestFlatGeneratedBehaviour::junctionsWithSeveralInstances()
{
    FlatMachine m("i1 r2 j3 r4 r5 r6");
    buildSelector(m);
    const QByteArray harness = R"(#include <stdio.h>
#include "orvane_2.c"

struct orvane_2_input orvane_2_in[3];
struct orvane_2_output orvane_2_out[3];

int main(void)
{
    static const int x[3][4] = {{%1}, {%2}, {%3}};
    int i, k;
    for (i = 0; i < 3; ++i)
        orvane_init_2(i);
    for (k = 0; k < 4; ++k) {
        for (i = 0; i < 3; ++i) {
            orvane_2_in[i].x = x[i][k];
            orvane_step_2(i);
            printf("%d:%d %d%s", i, (int)orvane_2[i].cur_state, (int)orvane_2_out[i].y, i == 2 ? "\n" : " | ");
        }
    }
    return 0;
}
)";
    // Instance 0 gets items 0 to 3 of selectorX, instance 1 items 4 to 7 and instance 2 items 8 to
    // 11. In the expected text a line is one step and a column one instance: instance 0 passes
    // through states 5, 2, 4 and 2.
    const QByteArray source = QString::fromLatin1(harness)
                                  .arg(cText(selectorX.mid(0, 4)), cText(selectorX.mid(4, 4)),
                                       cText(selectorX.mid(8, 4)))
                                  .toLatin1();
    // The three instances step in turn, each on its own part of the inputs.
    QCOMPARE(run(m, "2", 3, false, source), QByteArray("0:5 21 | 1:4 11 | 2:6 -1\n"
                                                       "0:2 0 | 1:4 11 | 2:2 0\n"
                                                       "0:4 11 | 1:2 0 | 2:2 0\n"
                                                       "0:2 0 | 1:6 -1 | 2:4 11\n"));
}

// REAL as double through a types file: the values are those of the same
// double arithmetic done in the test.
void TestFlatGeneratedBehaviour::realValues()
{
    // Serves only the types setup; run() generates into a folder of its own. The setup has to come
    // before generation, which uses the type names.
    QTemporaryDir dir;
    QString error;
    QVERIFY2(OrvTest::useStdintTypesWithDoubleReal(dir.path(), &error), qPrintable(error));

    FlatMachine m("i1 r2");
    buildAccumulator(m);
    const QByteArray harness = R"(#include <stdio.h>
#include "orvane_3.c"

struct orvane_3_input orvane_3_in;
struct orvane_3_output orvane_3_out;

int main(void)
{
    static const double u[] = {%1};
    int i;
    orvane_init_3();
    for (i = 0; i < %2; ++i) {
        orvane_3_in.u = u[i];
        orvane_step_3();
        printf("%.17g\n", orvane_3_out.y);
    }
    return 0;
}
)";
    // 17 significant digits identify a double exactly, so the harness starts from the same values
    // as the test, and outputs printed the same way can be compared as text.
    QStringList u;
    for (double value : accumulatorU)
        u << QString::asprintf("%.17g", value);
    const QByteArray source = QString::fromLatin1(harness).arg(u.join(QStringLiteral(", "))).arg(u.size()).toLatin1();
    // The last argument makes run() write the types.h that the generated headers include.
    QCOMPARE(run(m, "3", 1, true, source, true), accumulatorTrace());
}

void TestFlatGeneratedBehaviour::topLevelHistoryState_data()
{
    // A rejected name is expected with the "generation failed: " prefix that run() adds.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("C identifier") << "Back" << QByteArray("2\n");
    QTest::newRow("blank inside") << "H 4" << QByteArray("generation failed: Invalid name \"H 4\"");
    QTest::newRow("keyword") << "int" << QByteArray("generation failed: Invalid name \"int\"");
    QTest::newRow("no name") << "" << QByteArray("generation failed: Invalid name \"\"");
}

// A hand-written document may put a history state on the top level, where
// the generator gives it a case named after it, as a regular state: its name
// is checked like theirs, so the C compiles or the run stops.
void TestFlatGeneratedBehaviour::topLevelHistoryState()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, result);
    FlatMachine m("i1 r2 h4");
    // Nothing leads to state 4, so its name matters only for the case label. A valid name leaves
    // the machine in state 2, which has no way out, and the harness prints 2.
    m.state(4)->setName(name.toStdString());
    m.transition(1, 1, 2, 1);
    const QByteArray harness = R"(#include <stdio.h>
#include "orvane_1.c"

struct orvane_1_input orvane_1_in;
struct orvane_1_output orvane_1_out;

int main(void)
{
    orvane_init_1();
    orvane_step_1();
    printf("%d\n", (int)orvane_1.cur_state);
    return 0;
}
)";
    QCOMPARE(run(m, "1", 1, false, harness), result);
}

// The .moc include is needed because the Q_OBJECT class is defined in a source file and not in a
// header.
ORV_TEST_MAIN(TestFlatGeneratedBehaviour)
#include "tst_flatgeneratedbehaviour.moc"
