#include "FlatMachine.h"

#include "CCompiler.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "Common/OrvTypes.h"
#include "Common/TypesFile.h"

#include <QTemporaryDir>

using OrvTest::FlatMachine;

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
    void junctionsWithSeveralInstances();
    void realValues();
};

namespace {

// Counts while go is 1 up to limit, then waits in Done for go to drop.
// Guards on inputs and local variables, actions on array outputs and array
// local variables, exit and entry actions, priorities.
void buildCounter(FlatMachine &m)
{
    m.state(1)->setName("Init");
    m.state(2)->setName("Idle");
    m.state(3)->setName("Counting");
    m.state(4)->setName("Done");
    m.model()->inputs_.add(1, 3, "go");
    m.model()->inputs_.add(1, 2, "limit");
    m.model()->outputs_.add(1, 2, "count");
    m.model()->outputs_.add(3, 1, "hist");
    m.model()->localVariables_.add(1, 2, "n");
    m.model()->localVariables_.add(2, 2, "buf");
    m.transition(1, 1, 2, 1, "", "Var(n) = 0\nOut(count) = 0");
    m.transition(2, 2, 3, 1, "In(go) == 1", "Var(n) = 0");
    m.transition(3, 3, 4, 1, "Var(n) >= In(limit)", "Out(hist)(2) = Var(n) * 10");
    m.transition(4, 3, 2, 2, "In(go) == 0");
    m.transition(5, 4, 2, 1, "In(go) == 0");
    m.actions(3, "", "", "Var(n)++\nOut(count) = Var(n)\nOut(hist)(1) = Var(n) * 2");
    m.actions(4, "Var(buf)(1) = Var(n) + 100\nOut(count) = Var(buf)(1)", "Out(hist)(0) = Out(hist)(0) + 1", "");
}

// A junction after a guarded transition, with two guarded ways out.
void buildSelector(FlatMachine &m)
{
    m.state(2)->setName("A");
    m.state(4)->setName("B");
    m.state(5)->setName("C");
    m.state(6)->setName("D");
    m.model()->inputs_.add(1, 2, "x");
    m.model()->outputs_.add(1, 2, "y");
    m.transition(1, 1, 2, 1);
    m.transition(2, 2, 3, 1, "In(x) > 0", "Out(y) = 1");
    m.transition(3, 3, 4, 1, "In(x) > 10", "Out(y) = Out(y) + 10");
    m.transition(4, 3, 5, 2, "", "Out(y) = Out(y) + 20");
    m.transition(5, 2, 6, 2, "In(x) < 0", "Out(y) = -1");
    m.transition(6, 4, 2, 1, "In(x) == 0", "Out(y) = 0");
    m.transition(7, 5, 2, 1, "In(x) == 0", "Out(y) = 0");
    m.transition(8, 6, 2, 1, "In(x) == 0", "Out(y) = 0");
}

// Generates machine index into a new folder, then builds and runs the
// harness, which includes "orvane_<index>.c".
QByteArray run(FlatMachine &m, const char *index, int instances, bool debug, const QByteArray &harness,
               bool customTypes = false)
{
    QTemporaryDir dir;
    FlatTargetGenerator generator(index);
    if (!m.generate(generator, dir.path(), instances, debug, customTypes))
        return "generation failed: " + QByteArray::fromStdString(generator.lastError().message);
    if (customTypes && !OrvTest::writeFile(dir.filePath(QStringLiteral("types.h")), "#include <stdint.h>\n"))
        return "no types.h";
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

void TestFlatGeneratedBehaviour::cleanup()
{
    OrvTypes::resetTargetTypeNames();
}

void TestFlatGeneratedBehaviour::countingMachine_data()
{
    QTest::addColumn<bool>("debug");
    QTest::newRow("plain") << false;
    QTest::newRow("debug") << true;
}

void TestFlatGeneratedBehaviour::countingMachine()
{
    QFETCH(bool, debug);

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
    static const int go[] = {1, 1, 1, 1, 1, 1, 0, 1, 0};
    static const int limit[] = {3, 3, 3, 3, 3, 3, 3, 1, 1};
    int i;
    orvane_init_1();
    show();
    for (i = 0; i < 9; ++i) {
        orvane_1_in.go = (uint8_t)go[i];
        orvane_1_in.limit = limit[i];
        orvane_step_1();
        show();
    }
    return 0;
}
)";
    // state count hist[0] hist[1] hist[2]
    QCOMPARE(run(m, "1", 1, debug, harness), QByteArray("2 0 0 0 0\n"
                                                         "3 0 0 0 0\n"
                                                         "3 1 0 2 0\n"
                                                         "3 2 0 4 0\n"
                                                         "3 3 0 6 0\n"
                                                         "4 103 0 6 30\n"
                                                         "4 103 0 6 30\n"
                                                         "2 103 1 6 30\n"
                                                         "3 103 1 6 30\n"
                                                         "2 103 1 6 30\n"));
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
    static const int x[3][4] = {{5, 0, 20, 0}, {20, 7, 0, -3}, {-1, 0, 0, 11}};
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
    QCOMPARE(run(m, "2", 3, false, harness), QByteArray("0:5 21 | 1:4 11 | 2:6 -1\n"
                                                        "0:2 0 | 1:4 11 | 2:2 0\n"
                                                        "0:4 11 | 1:2 0 | 2:2 0\n"
                                                        "0:2 0 | 1:6 -1 | 2:4 11\n"));
}

// REAL as double through a types file: the values are those of the same
// double arithmetic done here.
void TestFlatGeneratedBehaviour::realValues()
{
    QTemporaryDir dir;
    const QString typesPath = dir.filePath(QStringLiteral("types.txt"));
    QVERIFY(OrvTest::writeFile(typesPath, "int8-type = int8_t\nint16-type = int16_t\nint32-type = int32_t\n"
                                          "uint8-type = uint8_t\nuint16-type = uint16_t\nuint32-type = uint32_t\n"
                                          "real-type = double\n"));
    TypesFile types;
    QVERIFY2(types.load(typesPath), qPrintable(types.errorString()));
    OrvTypes::setTargetTypeNames(types);

    FlatMachine m("i1 r2");
    m.model()->inputs_.add(1, 6, "u");
    m.model()->outputs_.add(1, 6, "y");
    m.model()->localVariables_.add(1, 6, "acc");
    m.transition(1, 1, 2, 1, "", "Var(acc) = 0.5");
    m.actions(2, "", "", "Var(acc) = Var(acc) * 1.5 + In(u)\nOut(y) = Var(acc)");
    const QByteArray harness = R"(#include <stdio.h>
#include "orvane_3.c"

struct orvane_3_input orvane_3_in;
struct orvane_3_output orvane_3_out;

int main(void)
{
    static const double u[] = {0.1, 0.2, 0.3};
    int i;
    orvane_init_3();
    for (i = 0; i < 3; ++i) {
        orvane_3_in.u = u[i];
        orvane_step_3();
        printf("%.17g\n", orvane_3_out.y);
    }
    return 0;
}
)";
    QByteArray expected;
    double acc = 0.5;
    for (double u : {0.1, 0.2, 0.3}) {
        acc = acc * 1.5 + u;
        expected += QByteArray::fromStdString(QString::asprintf("%.17g\n", acc).toStdString());
    }
    QCOMPARE(run(m, "3", 1, true, harness, true), expected);
}

ORV_TEST_MAIN(TestFlatGeneratedBehaviour)
#include "tst_flatgeneratedbehaviour.moc"
