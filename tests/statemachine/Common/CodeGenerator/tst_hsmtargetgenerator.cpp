/*
 * Compares the generator's output with literal expected text, mostly for the small model that
 * pump() builds anew for each test. Some tests call single text-building methods after
 * fillFields(), which prepares the template fields without writing files; others run a full
 * generation and look at the context fields or at the written files. init() provides an empty
 * folder for each row, so files carry over only inside a test that generates twice on purpose. The
 * failure tests check the error data and also that the output folder was left as it was.
 */
#include "Common/CodeGenerator/ErrorException.h"
#include "Common/CodeGenerator/HsmTargetGenerator.h"
#include "Common/CodeGenerator/HsmTargetGeneratorContext.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"

#include "ChildProcess.h"
#include "MachineBuilder.h"
#include "StdStrings.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <memory>

// Exact text of representative pieces of the hierarchical target code, the
// files around them and the generator's errors.
class TestHsmTargetGenerator : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void templateFields_data();
    void templateFields();
    void indentCode();
    void statements_data();
    void statements();
    void stateFunctions_data();
    void stateFunctions();
    void tables_data();
    void tables();
    void switches();
    void debugSupport_data();
    void debugSupport();
    void headerAndSourceFiles();
    void inOutHeader();
    void utilsHeaderKeepsSection();
    void utilsHeaderRefusesDamagedSection_data();
    void utilsHeaderRefusesDamagedSection();
    void externalFiles();
    void outputFolder();
    void failedWriteWritesNothing_data();
    void failedWriteWritesNothing();
    void missingExternalFileWritesNothing();
    void errors_data();
    void errors();

private:
    // Pump: i1 -> Idle(2); Run(3, OR){i4 -> Fill(5)}; Stop(6); junction J(7).
    // Idle -> J (guard In(a) > 0, action Out(h) = 1); J -> Run (priority 0,
    // guard In(b) > 0, action Out(h) = 2); J -> Stop (priority 1); Run -> Idle
    // (guard In(a) == 0).
    static std::unique_ptr<OrvTest::MachineBuilder> pump();
    static QString readFile(const QString &path);
    // The file's text after its banner.
    static QString afterBanner(const QString &text);
    bool generate(HsmTargetGenerator &generator, bool debug = false, bool optimized = false);
    // Fills the template fields without writing files.
    static void fillFields(HsmTargetGenerator &generator, bool optimized);

    // Output folder of the current row. init() replaces it, which deletes the previous one with
    // its files.
    std::unique_ptr<QTemporaryDir> dir_;
};

namespace {

// The level is the id of the enclosing state, or -1 for the top level. An empty guard adds no
// condition and an empty action adds no code, so most calls can leave them out.
TransitionData *transition(OrvTest::MachineBuilder &m, int level, int id, int source, int destination,
                           int priority, const std::string &guard = std::string(),
                           const std::string &action = std::string())
{
    TransitionData *t = m.addTransition(level, id, source, destination);
    t->setPriority(TransitionPriority(priority));
    t->setGuard(guard);
    t->setAction(action);
    return t;
}

} // namespace

// A small model that still has nesting, a junction with two branches and states without outgoing
// transitions. Tests change the returned copy, so the ids, priorities and texts here must stay in
// step with the expected strings of nearly every test below.
std::unique_ptr<OrvTest::MachineBuilder> TestHsmTargetGenerator::pump()
{
    auto m = std::make_unique<OrvTest::MachineBuilder>(std::string(), "Pump");
    m->addState(-1, 1, StateData::Initial);
    m->addState(-1, 2, StateData::Regular, "Idle");
    m->addOrState(-1, 3, "Run");
    m->addState(3, 4, StateData::Initial);
    m->addState(3, 5, StateData::Regular, "Fill");
    m->addState(-1, 6, StateData::Regular, "Stop");
    m->addState(-1, 7, StateData::Junction, "J");
    DataModel *model = m->top()->dataModel();
    model->inputs_.add(1, 2, "a");
    model->inputs_.add(1, 2, "b");
    model->outputs_.add(1, 5, "h");
    model->outputs_.add(1, 2, "n");
    transition(*m, -1, 20, 1, 2, -1);
    transition(*m, -1, 10, 2, 7, 1, "In(a) > 0", "Out(h) = 1");
    transition(*m, -1, 11, 7, 3, 0, "In(b) > 0", "Out(h) = 2");
    transition(*m, -1, 12, 7, 6, 1);
    transition(*m, -1, 13, 3, 2, 1, "In(a) == 0");
    transition(*m, 3, 21, 4, 5, -1, "", "Out(n) = 1");
    return m;
}

// On failure the result is a text naming the path, so a comparison fails with the cause in its
// message. The file is opened without text mode, which keeps CR LF line ends visible.
QString TestHsmTargetGenerator::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<cannot read %1>").arg(path);
    return QString::fromLatin1(file.readAll());
}

QString TestHsmTargetGenerator::afterBanner(const QString &text)
{
    const int end = text.indexOf(QLatin1String(" */\n"));
    return end < 0 ? text : text.mid(end + 4);
}

// Qt Test calls this before every row of every test. Tests that expect an empty folder afterwards,
// such as errors(), rely on it.
void TestHsmTargetGenerator::init()
{
    dir_.reset(new QTemporaryDir);
    QVERIFY(dir_->isValid());
}

// Generates into dir_ without the include of types.h and prints the generator's error on failure,
// since the callers only check the returned bool.
bool TestHsmTargetGenerator::generate(HsmTargetGenerator &generator, bool debug, bool optimized)
{
    if (generator.generate(dir_->path(), debug, false, optimized, false))
        return true;
    qWarning("generation failed: %s", generator.lastError().message.c_str());
    return false;
}

// The flag has to be set first, because the fields depend on it: with -O they also declare
// cur_state. Tests that ask for single statements call this before they use the generator.
void TestHsmTargetGenerator::fillFields(HsmTargetGenerator &generator, bool optimized)
{
    generator.context().optimized = optimized;
    generator.fillTemplateFields();
}

void TestHsmTargetGenerator::templateFields_data()
{
    QTest::addColumn<int>("instances");
    QTest::addColumn<bool>("optimized");
    QTest::addColumn<QStringList>("values"); // fields 0 to 4, 6, 23, 24, 25
    QTest::addColumn<QString>("instanceAccess");
    QTest::addColumn<QString>("localAccess");

    // With one instance the fields for parameters and arguments are empty, so the templates expand
    // to functions without parameters and to plain variables. The entries follow the index list in
    // templateFields(): position 7 here is field 24 and position 8 is field 25.
    const QStringList single = {"void",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "static orvane_2_state top_state;\nstatic orvane_2_loc_var loc_var;",
                                ""};
    QTest::newRow("one instance") << 1 << false << single << "" << "loc_var.";
    // Zero instances give the same code as one.
    QTest::newRow("no instance") << 0 << false << single << "" << "loc_var.";
    QStringList singleOptimized = single;
    // With -O the generated code also keeps a pointer to a current state. It is a separate static
    // variable here, but a member of the instance structure when there are several instances.
    singleOptimized[7] += "\nstatic orvane_2_state* cur_state;";
    QTest::newRow("one instance -O") << 1 << true << singleOptimized << "" << "loc_var.";

    // The variants with a trailing comma go in front of further arguments, as in
    // state_entry(blockId, &Fill[blockId]). They are separate fields so that the comma disappears
    // together with blockId when there is only one instance.
    const QStringList multi = {
        "int blockId",
        "int blockId, ",
        "blockId",
        "blockId, ",
        "[blockId].",
        "[3]",
        "instances",
        "static orvane_2_hsm instances[3];",
        "typedef struct orvane_2_hsm_ {\n\torvane_2_state top_state;\n\torvane_2_loc_var loc_var;\n}orvane_2_hsm;"};
    QTest::newRow("three instances") << 3 << false << multi << "instances[blockId]." << "instances[blockId].loc_var.";
    QStringList multiOptimized = multi;
    multiOptimized[8] = "typedef struct orvane_2_hsm_ {\n\torvane_2_state top_state;\n\torvane_2_loc_var loc_var;\n"
                        "\torvane_2_state* cur_state;\n}orvane_2_hsm;";
    QTest::newRow("three instances -O") << 3 << true << multiOptimized << "instances[blockId]."
                                        << "instances[blockId].loc_var.";
}

void TestHsmTargetGenerator::templateFields()
{
    QFETCH(int, instances);
    QFETCH(bool, optimized);
    QFETCH(QStringList, values);
    QFETCH(QString, instanceAccess);
    QFETCH(QString, localAccess);

    auto m = pump();
    HsmTargetGenerator generator(m->top(), 2, instances, QString());
    fillFields(generator, optimized);
    const HsmTargetGeneratorContext &c = generator.context();
    const QList<int> indexes = {0, 1, 2, 3, 4, 6, 23, 24, 25};
    QStringList actual;
    for (int index : indexes)
        actual.append(c.field(index));
    QCOMPARE(actual, values);
    QCOMPARE(c.instanceAccess, instanceAccess);
    QCOMPARE(c.localAccess, localAccess);

    // Fields that do not depend on the instances, and the marker form.
    QCOMPARE(c.fields.size(), size_t(43));
    QCOMPARE(c.fields.at(21).marker, QStringLiteral("/+state_id_name-/"));
    QCOMPARE(c.field(5), QStringLiteral("orvane_step_2"));
    // The pump has no local variables, and standard C allows no empty struct, so a dummy member
    // takes their place.
    QCOMPARE(c.field(8), QStringLiteral("\tchar dummy;"));
    QCOMPARE(c.field(11), QStringLiteral("2"));
    QCOMPARE(c.field(16), QStringLiteral("uint8_t"));
    QCOMPARE(c.utilsFileName, QStringLiteral("orvane_2_utils.h"));
    QCOMPARE(c.inOutFileName, QStringLiteral("orvane_2_inout.h"));

    // A marker without a field stays as it is.
    QByteArray text("a /+state_id_name-/ /+no_such_field-/");
    generator.expandTemplate(text);
    QCOMPARE(text, QByteArray("a orvane_2_state_id /+no_such_field-/"));

    // An optional helper is marked by the field that names it, as its calls
    // take the name: a marker without a field is a damaged template.
    QByteArray helper("/+called no_such_field+/\nstatic void f(void) {}\n/+end called+/\n");
    QVERIFY_EXCEPTION_THROWN(generator.keepCalledHelpers(helper), ErrorException);
}

// Each line is trimmed, blank lines are dropped, and the rest get the given number of tabs and a
// line end. In the first case four input lines become two, and the indentation of "b;" is
// replaced, not added to.
void TestHsmTargetGenerator::indentCode()
{
    auto m = pump();
    HsmTargetGenerator generator(m->top(), 1, 1, QString());
    QCOMPARE(generator.indentCode("a;\n\n   b;  \n \n", 2), QStringLiteral("\t\ta;\n\t\tb;\n"));
    // Text of blanks alone yields nothing at all, which lets callers treat such an action as
    // absent; switches() relies on this for state Stop.
    QCOMPARE(generator.indentCode(" \n", 2), QString());
    QCOMPARE(generator.indentCode("c;", 0), QStringLiteral("c;\n"));
}

void TestHsmTargetGenerator::statements_data()
{
    QTest::addColumn<int>("instances");
    QTest::addColumn<bool>("optimized");
    QTest::addColumn<QStringList>("calls");

    // entry Fill; init Run; init pointer; insert Fill into Run; insert Idle
    // into the top state; insert Fill into pointer; exit Idle; exit below
    // Run; combined Run into top; combined below Fill into Run.
    QTest::newRow("one instance")
        << 1 << false
        << QStringList{"state_entry(&Fill);",         "state_init(&Run);",
                       "state_init(state);",          "insert(&Run, &Fill);",
                       "insert(&top_state, &Idle);",  "insert(state, &Fill);",
                       "exit_all_states(&Idle);",     "exit_all_states_but_this(&Run);",
                       "exit_all_entry(&top_state, &Run);", "exit_all_but_this_entry(&Run, &Fill);"};
    QTest::newRow("two instances")
        << 2 << false
        << QStringList{"state_entry(blockId, &Fill[blockId]);",
                       "state_init(blockId, &Run[blockId]);",
                       "state_init(blockId, state);",
                       "insert(&Run[blockId], &Fill[blockId]);",
                       "insert(&instances[blockId].top_state, &Idle[blockId]);",
                       "insert(state, &Fill[blockId]);",
                       "exit_all_states(blockId, &Idle[blockId]);",
                       "exit_all_states_but_this(blockId, &Run[blockId]);",
                       "exit_all_entry(blockId, &instances[blockId].top_state, &Run[blockId]);",
                       "exit_all_but_this_entry(blockId, &Run[blockId], &Fill[blockId]);"};
    // With -O the two plain exit calls lose their state argument, while the combined calls still
    // name both the state to insert into and the one to enter.
    QTest::newRow("one instance -O")
        << 1 << true
        << QStringList{"state_entry(&Fill);",         "state_init(&Run);",
                       "state_init(state);",          "insert(&Run, &Fill);",
                       "insert(&top_state, &Idle);",  "insert(state, &Fill);",
                       "exit_all_states();",          "exit_all_states_but_this();",
                       "exit_all_entry(&top_state, &Run);", "exit_all_but_this_entry(&Run, &Fill);"};
    QTest::newRow("two instances -O")
        << 2 << true
        << QStringList{"state_entry(blockId, &Fill[blockId]);",
                       "state_init(blockId, &Run[blockId]);",
                       "state_init(blockId, state);",
                       "insert(&Run[blockId], &Fill[blockId]);",
                       "insert(&instances[blockId].top_state, &Idle[blockId]);",
                       "insert(state, &Fill[blockId]);",
                       "exit_all_states(blockId);",
                       "exit_all_states_but_this(blockId);",
                       "exit_all_entry(blockId, &instances[blockId].top_state, &Run[blockId]);",
                       "exit_all_but_this_entry(blockId, &Run[blockId], &Fill[blockId]);"};
}

// Checks how one statement is spelled in the four combinations of instance count and -O. The
// expected strings are in the order in which the calls are listed below.
void TestHsmTargetGenerator::statements()
{
    QFETCH(int, instances);
    QFETCH(bool, optimized);
    QFETCH(QStringList, calls);

    auto m = pump();
    HsmTargetGenerator g(m->top(), 1, instances, QString());
    fillFields(g, optimized);
    const bool indexed = instances > 1;
    // Passed with the pointer flag set, as it already is a complete address. Such an expression is
    // used as it stands, while a plain state name gets an ampersand and, with several instances,
    // the index: "state" stays state, Run becomes &Run[blockId].
    const QString top = indexed ? QStringLiteral("&instances[blockId].top_state") : QStringLiteral("&top_state");
    const QStringList actual = {g.stateEntryCall("Fill", indexed),
                                g.stateInitCall("Run", false, indexed),
                                g.stateInitCall("state", true, indexed),
                                g.insertCall("Run", false, "Fill", indexed),
                                g.insertCall(top, true, "Idle", indexed),
                                g.insertCall("state", true, "Fill", indexed),
                                g.exitCall("Idle", true, indexed),
                                g.exitCall("Run", false, indexed),
                                g.exitAndEnterCall(top, true, "Run", indexed, true),
                                g.exitAndEnterCall("Run", false, "Fill", indexed, false)};
    QCOMPARE(actual, calls);
    // An empty name is accepted and leaves just the prefix.
    QCOMPARE(g.stateFunctionName(QString()), QStringLiteral("state_func_"));
}

void TestHsmTargetGenerator::stateFunctions_data()
{
    QTest::addColumn<bool>("optimized");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("body");

    // Every branch out of the junction carries the guard into it, so that a
    // later transition of Idle is still tried when no branch is enabled.
    QTest::newRow("junction") << false << 2
                              << "\tif ((Getin_a() > 0) && (Getin_b() > 0)) {\n"
                                 "\t\texit_all_states(&Idle);\n"
                                 "\t\tinsert(&top_state, &Run);\n"
                                 "\t\tSetout_h(1);\n"
                                 "\t\tSetout_h(2);\n"
                                 "\t\tstate_entry(&Run);\n"
                                 "\t\treturn 1;\n"
                                 "\t} else if (Getin_a() > 0) {\n"
                                 "\t\texit_all_states(&Idle);\n"
                                 "\t\tinsert(&top_state, &Stop);\n"
                                 "\t\tSetout_h(1);\n"
                                 "\t\tstate_entry(&Stop);\n"
                                 "\t\treturn 1;\n"
                                 "\t}\n"
                                 "\treturn 0;\n";
    // The parts keep their order even without an action: exit the source, insert the target, run
    // the action, enter the target. A comment stands where the action would be.
    QTest::newRow("no action") << false << 3
                               << "\tif (Getin_a() == 0) {\n"
                                  "\t\texit_all_states(&Run);\n"
                                  "\t\tinsert(&top_state, &Idle);\n"
                                  "\t\t/* NOP */\n"
                                  "\t\tstate_entry(&Idle);\n"
                                  "\t\treturn 1;\n"
                                  "\t}\n"
                                  "\treturn 0;\n";
    // Nothing has to run between exit and entry here, so -O replaces the separate calls by one
    // combined call. With an action they could not be merged, as it belongs between the two.
    QTest::newRow("no action -O") << true << 3
                                  << "\tif (Getin_a() == 0) {\n"
                                     "\t\texit_all_entry(&top_state, &Idle);\n"
                                     "\t\treturn 1;\n"
                                     "\t}\n"
                                     "\treturn 0;\n";
    // A state without outgoing transitions has no body. In the tables such a state points to the
    // shared state_empty_func instead.
    QTest::newRow("no transition") << false << 6 << "";
}

// Compares the body alone, without signature and braces. For the junction row the branches are
// tried by priority: with a = 1 and b = 1 it enters Run and h ends as 2, with a = 1 and b = 0 it
// enters Stop, and with a = 0 it returns 0.
void TestHsmTargetGenerator::stateFunctions()
{
    QFETCH(bool, optimized);
    QFETCH(int, state);
    QFETCH(QString, body);

    auto m = pump();
    HsmTargetGenerator generator(m->top(), 1, 1, QString());
    fillFields(generator, optimized);
    QCOMPARE(generator.stateTransitionCode(m->state(state), 1), body);
}

void TestHsmTargetGenerator::tables_data()
{
    QTest::addColumn<int>("instances");
    QTest::addColumn<bool>("optimized");
    QTest::addColumn<QString>("ids");
    QTest::addColumn<QString>("declarations");
    QTest::addColumn<QString>("structures");

    // The states are listed level by level, which puts Fill with id 5 after Stop with id 6.
    // Initial states and the junction get no enumerator, and the machine itself gets -1, which
    // cannot clash with a state's id.
    const QString ids = "\torvane_3_state_id_Idle = 2,\n\torvane_3_state_id_Run = 3,\n\torvane_3_state_id_Stop = 6,\n"
                        "\torvane_3_state_id_Fill = 5,\n\torvane_3_state_id_Pump = -1";
    const QString declarations = "static int state_func_Idle(void);\nstatic int state_func_Run(void);\n";
    // Only Idle and Run have outgoing transitions and therefore functions of their own; Stop and
    // Fill share the empty one.
    QTest::newRow("one instance")
        << 1 << false << ids << declarations
        << "static orvane_3_state Idle = { orvane_3_state_id_Idle, state_func_Idle, 0, 0, 0 };\n"
           "static orvane_3_state Run = { orvane_3_state_id_Run, state_func_Run, 0, 0, 0 };\n"
           "static orvane_3_state Stop = { orvane_3_state_id_Stop, state_empty_func, 0, 0, 0 };\n"
           "static orvane_3_state Fill = { orvane_3_state_id_Fill, state_empty_func, 0, 0, 0 };\n";
    // Each state becomes an array with one entry per instance. The initial values are the same in
    // all entries, as the links between states are only set at run time.
    QTest::newRow("two instances")
        << 2 << false << ids
        << "static int state_func_Idle(int blockId);\nstatic int state_func_Run(int blockId);\n"
        << "static orvane_3_state Idle[2] = { \n"
           "\t{ orvane_3_state_id_Idle, state_func_Idle, 0, 0, 0},\n"
           "\t{ orvane_3_state_id_Idle, state_func_Idle, 0, 0, 0}\n };\n"
           "static orvane_3_state Run[2] = { \n"
           "\t{ orvane_3_state_id_Run, state_func_Run, 0, 0, 0},\n"
           "\t{ orvane_3_state_id_Run, state_func_Run, 0, 0, 0}\n };\n"
           "static orvane_3_state Stop[2] = { \n"
           "\t{ orvane_3_state_id_Stop, state_empty_func, 0, 0, 0},\n"
           "\t{ orvane_3_state_id_Stop, state_empty_func, 0, 0, 0}\n };\n"
           "static orvane_3_state Fill[2] = { \n"
           "\t{ orvane_3_state_id_Fill, state_empty_func, 0, 0, 0},\n"
           "\t{ orvane_3_state_id_Fill, state_empty_func, 0, 0, 0}\n };\n";
    // With -O the ids are numbered from 0 in listing order instead of being taken from the model,
    // so Stop changes from 6 to 2, and the state functions return uint8_t.
    QTest::newRow("one instance -O")
        << 1 << true
        << "\torvane_3_state_id_Idle = 0,\n\torvane_3_state_id_Run = 1,\n\torvane_3_state_id_Stop = 2,\n"
           "\torvane_3_state_id_Fill = 3,\n\torvane_3_state_id_Pump = -1"
        << "static uint8_t state_func_Idle(void);\nstatic uint8_t state_func_Run(void);\n"
        << "static orvane_3_state Idle = { orvane_3_state_id_Idle, state_func_Idle, 0, 0, 0 };\n"
           "static orvane_3_state Run = { orvane_3_state_id_Run, state_func_Run, 0, 0, 0 };\n"
           "static orvane_3_state Stop = { orvane_3_state_id_Stop, state_empty_func, 0, 0, 0 };\n"
           "static orvane_3_state Fill = { orvane_3_state_id_Fill, state_empty_func, 0, 0, 0 };\n";
}

void TestHsmTargetGenerator::tables()
{
    QFETCH(int, instances);
    QFETCH(bool, optimized);
    QFETCH(QString, ids);
    QFETCH(QString, declarations);
    QFETCH(QString, structures);

    auto m = pump();
    HsmTargetGenerator generator(m->top(), 3, instances, QString());
    QVERIFY(generate(generator, false, optimized));
    const HsmTargetGeneratorContext &c = generator.context();
    QCOMPARE(c.field(StateIdDefinitionField), ids);
    QCOMPARE(c.field(TopStateIdField), QStringLiteral("orvane_3_state_id_Pump"));
    QCOMPARE(c.field(StateFunctionsDeclarationField), declarations);
    QCOMPARE(c.field(StateStructuresDeclarationField), structures);
    // These names are in the same order as the enumerators. The debug print function in
    // debugSupport() lists its states in this order too.
    QCOMPARE(c.stateIdNames, QStringList({"orvane_3_state_id_Idle", "orvane_3_state_id_Run",
                                          "orvane_3_state_id_Stop", "orvane_3_state_id_Fill"}));
    const QString signature = instances > 1 ? QStringLiteral("int blockId") : QStringLiteral("void");
    const QString type = optimized ? QStringLiteral("uint8_t") : QStringLiteral("int");
    QCOMPARE(c.field(StateFunctionEmptyDefinitionField),
             QStringLiteral("static %1 state_empty_func(%2) { return 0; } \n\n").arg(type, signature));
    // Only the start is compared, which is enough to show the signature and that the first body
    // opens with a guard; the bodies themselves are covered by stateFunctions().
    QVERIFY(c.field(StateFunctionsDefinitionField)
                .startsWith(QStringLiteral("static %1 state_func_Idle(%2)\n{\n\tif (").arg(type, signature)));
}

void TestHsmTargetGenerator::switches()
{
    auto m = pump();
    m->state(2)->setEntryAction("Out(h) = 3");
    m->state(2)->setWhileAction("Out(h) = 7");
    // The blank second line must vanish from the generated case. The action of Stop below is blank
    // throughout, so Stop must get no case at all.
    m->state(3)->setWhileAction("Out(h) = 8\n  \n");
    m->state(5)->setExitAction("Out(h) = 5");
    m->state(6)->setWhileAction(" \n ");
    HsmTargetGenerator generator(m->top(), 3, 1, QString());
    QVERIFY(generate(generator));
    const HsmTargetGeneratorContext &c = generator.context();
    // The top state's case also inserts and enters its first state, while Run's case only runs the
    // action of its initial transition. For Run, inserting and entering Fill is left to the entry
    // switch.
    QCOMPARE(c.field(StateInitSwitchBodyField),
             QStringLiteral("\tcase orvane_3_state_id_Pump:{\n"
                            "\t\tinsert(state, &Idle);\n"
                            "\t\tstate_entry(&Idle);\n"
                            "\t\t}break;\n"
                            "\tcase orvane_3_state_id_Run:{\n"
                            "\t\t\t\tSetout_n(1);\n"
                            "\t\t}break;"));
    // Entering Run first calls state_init(), which sets n to 1, and only then inserts and enters
    // Fill, so the initial action runs before any entry action of the child. Fill has no entry
    // action and is an end point without a case.
    QCOMPARE(c.field(StateEntrySwitchBodyField),
             QStringLiteral("\tcase orvane_3_state_id_Idle:{\n"
                            "\t\t\t\tSetout_h(3);\n"
                            "\t\t}break;\n"
                            "\tcase orvane_3_state_id_Run:{\n"
                            "\t\t\t\tstate_init(state);\n"
                            "\t\tinsert(state, &Fill);\n"
                            "\t\tstate_entry(&Fill);\n"
                            "\t\t}break;"));
    // Only states with an exit action appear, so Fill alone has a case.
    QCOMPARE(c.field(StateExitSwitchBodyField),
             QStringLiteral("\tcase orvane_3_state_id_Fill:{\n"
                            "\t\t\t\tSetout_h(5);\n"
                            "\t\t}break;"));
    QCOMPARE(c.field(StateWhileSwitchBodyField),
             QStringLiteral("\tcase orvane_3_state_id_Idle:{\n"
                            "\t\t\t\tSetout_h(7);\n"
                            "\t\t}break;\n"
                            "\tcase orvane_3_state_id_Run:{\n"
                            "\t\t\t\tSetout_h(8);\n"
                            "\t\t}break;"));
}

void TestHsmTargetGenerator::debugSupport_data()
{
    QTest::addColumn<bool>("optimized");
    QTest::addColumn<QString>("array");
    QTest::addColumn<QString>("size");

    // Ids 2, 3, 5, 6 and the junction 7 are listed; 0, 1 and 4 are not.
    QTest::newRow("model ids") << false << "static int dbg_states_array[8] = {-1, -1, 0, 0, -1, 0, 0, 0};" << "8";
    // With -O the enumerators count the four numbered states from 0.
    QTest::newRow("-O") << true << "static int dbg_states_array[4] = {0, 0, 0, 0};" << "4";
}

void TestHsmTargetGenerator::debugSupport()
{
    QFETCH(bool, optimized);
    QFETCH(QString, array);
    QFETCH(QString, size);

    auto m = pump();
    HsmTargetGenerator generator(m->top(), 3, 1, QString());
    QVERIFY(generate(generator, true, optimized));
    const HsmTargetGeneratorContext &c = generator.context();
    // The array is indexed by state id, so without -O it must reach the highest id in the model: 7
    // for the junction, hence 8 entries. With -O it has one entry for each enumerator.
    QCOMPARE(c.field(DbgCurrentStatesArrayField), array);
    QCOMPARE(c.field(DbgCurrentStatesFunctionDefinitionField),
             QStringLiteral("void dbg_get_current_states_3(int **states, int* size)\n{\n\tif (states) \n"
                            "\t\t*states = dbg_states_array;\n\t*size = %1;\n}")
                 .arg(size));
    // Entry and exit each write one element, using the id stored in the state structure. The
    // array's numbering must therefore be the same as that of the enumerators.
    QCOMPARE(c.field(DbgEntryStateField), QStringLiteral("\tdbg_states_array[state->id] = 1;"));
    QCOMPARE(c.field(DbgExitStateField), QStringLiteral("\tdbg_states_array[state->id] = 0;"));
    // The macro prints the enumerator's own name when its entry is not zero. It is used only for
    // listed states, so the -1 entries for other ids are not taken for active ones.
    QCOMPARE(c.field(DbgPrintCurrentStatesFunctionDefinitionField),
             QStringLiteral("#define PRINT_STATE(state_id) \\\n"
                            "\tif (dbg_states_array[state_id]) printf(#state_id\"\\n\");\n\n"
                            "void dbg_print_current_states_3()\n{\n"
                            "\tprintf(\"\\n***** CURRENT STATE *****\\n\");\n"
                            "\tPRINT_STATE(orvane_3_state_id_Idle)\n\tPRINT_STATE(orvane_3_state_id_Run)\n"
                            "\tPRINT_STATE(orvane_3_state_id_Stop)\n\tPRINT_STATE(orvane_3_state_id_Fill)\n"
                            "\tprintf(\"*************************\\n\");\n\tfflush(stdout);\n}"));
    // printf and fflush need stdio.h, which is included only with debug support;
    // headerAndSourceFiles() checks that it is absent otherwise.
    QVERIFY(readFile(dir_->filePath("orvane_3.c")).contains("#include \"orvane_3_utils.h\"\n#include <stdio.h>\n"));
}

void TestHsmTargetGenerator::headerAndSourceFiles()
{
    auto m = pump();
    QVERIFY(OrvTest::writeFile(dir_->filePath("a.h"), "\n"));
    // The last flag says whether a file takes part in generation. It is set for a.h, whose include
    // is expected in the source, and not for b.h, which may therefore name a path that does not
    // exist.
    m->top()->externalFiles()->headerFiles.push_back({"a.h", dir_->filePath("a.h"), true, true});
    m->top()->externalFiles()->headerFiles.push_back({"b.h", "/ext/b.h", true, false}); // not for generation
    HsmTargetGenerator generator(m->top(), 3, 1, QStringLiteral("/models/Pump.orv"));
    // The name is known only after a run, so it is empty before generate().
    QCOMPARE(generator.headerFileName(), QString());
    QVERIFY2(generator.generate(dir_->path(), false, false, false, false), generator.lastError().message.c_str());
    QCOMPARE(generator.headerFileName(), QStringLiteral("orvane_3.h"));

    const QString header = readFile(dir_->filePath("orvane_3.h"));
    // The banner is checked in parts and then cut off for the exact comparison. It shows the
    // model's file name without its folder.
    QVERIFY(header.startsWith("/* File automatically generated by Orvane\n"));
    QVERIFY(header.contains(" * Pump.orv\n"));
    QVERIFY(header.contains(" * File: orvane_3.h\n"));
    QCOMPARE(afterBanner(header), QStringLiteral("\n#ifndef ORVANE_3H_\n#define ORVANE_3H_\n\n#include <stdint.h>\n\n"
                                                 "\n#ifdef __cplusplus\nextern \"C\" {\n#endif\n"
                                                 "\tvoid orvane_step_3(void);\n\tvoid orvane_init_3(void);\n"
                                                 "#ifdef __cplusplus\n}\n#endif\n\n\n"
                                                 "#endif /* ORVANE_3H_ */\n"));

    const QString source = afterBanner(readFile(dir_->filePath("orvane_3.c")));
    QVERIFY2(source.startsWith("\n#include \"orvane_3.h\"\n#include \"orvane_3_inout.h\"\n"
                               "#include \"orvane_3_utils.h\"\n\n/* External files */\n#include \"a.h\"\n\n"
                               "\n/***** Internal Data Structure *****/\n"),
             qPrintable(source.left(300)));
    QVERIFY(source.contains("static orvane_3_state top_state;\nstatic orvane_3_loc_var loc_var;\n"));
    QVERIFY(source.contains("\ttop_state.id = orvane_3_state_id_Pump;\n"));
    // No marker may be left over, neither one for a field nor one around an optional helper,
    // because the C compiler would take it for the start of a comment.
    QVERIFY(!source.contains("/+"));
    QVERIFY(!source.contains("stdio.h"));
}

// Covers odd variable names and the two-digit index 12. This machine has no outputs, so its output
// struct needs a dummy member.
void TestHsmTargetGenerator::inOutHeader()
{
    auto m = OrvTest::MachineBuilder("i1 o2{i3 r4}", "M");
    m.addTransition(-1, 1, 1, 2);
    m.addTransition(2, 2, 3, 4);
    DataModel *model = m.top()->dataModel();
    // Names are trimmed, so " speed " becomes speed, and a blank name is replaced by one built
    // from the position counted from 0: the second input becomes in_1. A count of 4 turns buf into
    // an array.
    model->inputs_.add(1, 2, " speed ");
    model->inputs_.add(1, 1, "  ");
    model->inputs_.add(4, 3, "buf");
    HsmTargetGenerator generator(m.top(), 12, 1, QString());
    QVERIFY(generator.generate(dir_->path(), false, true, false, false));
    QCOMPARE(readFile(dir_->filePath("orvane_12_inout.h")),
             QStringLiteral("#ifndef ORVANE_12_INOUT_H_\n#define ORVANE_12_INOUT_H_\n\n#include <stdint.h>\n\n"
                            "#include \"types.h\"\n\n"
                            "struct orvane_12_input {\n\tint32_t speed;\n\tint16_t in_1;\n\tuint8_t buf[4];\n};\n\n"
                            "struct orvane_12_output {\n\tchar dummy;\n};\n\n#endif\n"));
    // The third argument of generate() was true, so both headers include types.h, which the
    // project must then supply.
    QVERIFY(afterBanner(readFile(dir_->filePath("orvane_12.h"))).contains("\n#include \"types.h\"\n"));
}

// Generates three times over the same file: fresh, after an edit by the user, and over a file
// without marker lines. The text between the two marker lines belongs to the user and must
// survive, while everything around it is written anew.
void TestHsmTargetGenerator::utilsHeaderKeepsSection()
{
    auto m = pump();
    const QString path = dir_->filePath("orvane_3_utils.h");
    // The marker is derived from the file name alone, as its MD5 in upper-case hex digits. It
    // therefore stays the same when the model or the number of instances changes, and the next run
    // can find the section again.
    const QString marker = QStringLiteral("/* ########## %1 ########## */")
                               .arg(QString::fromLatin1(
                                   QCryptographicHash::hash("orvane_3_utils.h", QCryptographicHash::Md5).toHex().toUpper()));
    {
        HsmTargetGenerator generator(m->top(), 3, 2, QString());
        QVERIFY(generate(generator));
        QCOMPARE(generator.customizationMarker("orvane_3_utils.h"), marker);
    }
    const QString first = readFile(path);
    QVERIFY2(first.startsWith("#ifndef ORVANE_3_UTILS_H_\n#define ORVANE_3_UTILS_H_\n\n"
                              "#define STD_LUMETRA_MACROS (1)\n\n#if STD_LUMETRA_MACROS == 1\n\n"
                              "extern struct orvane_3_input orvane_3_in[2];\n"
                              "extern struct orvane_3_output orvane_3_out[2];\n\n"
                              "#define Getin_a(blockId) \\\n\torvane_3_in[blockId].a\n"),
             qPrintable(first.left(400)));
    // The default section offers a macro for each variable whose expansion is an undeclared name,
    // so using one before it has been filled in shows up as a compiler error that names the macro.
    QVERIFY(first.contains(QStringLiteral("#else\n%1\n/***** START CODE CUSTOMIZATION HERE  *****/\n\n"
                                          "#define Getin_a(blockId) \\\n"
                                          "\tWARNING_Orvane_Input_Macro__Getin_a__Not_Defined\n")
                               .arg(marker)));
    QVERIFY(first.endsWith(QStringLiteral("/***** STOP CODE CUSTOMIZATION HERE  *****/\n%1\n#endif\n\n#endif\n")
                               .arg(marker)));

    // The user edits the section, with CR LF line ends, and the model changes.
    QString edited = first;
    edited.replace("/***** START CODE CUSTOMIZATION HERE  *****/\n",
                   "/***** START CODE CUSTOMIZATION HERE  *****/\r\n#define MY_MACRO 1\r\n");
    QVERIFY(OrvTest::writeFile(path, edited.toLatin1()));
    // The new input and the change from two instances to one must show up outside the section
    // only. Inside it the old macros with blockId stay, as the section is copied without being
    // interpreted.
    m->top()->dataModel()->inputs_.add(1, 2, "c");
    {
        HsmTargetGenerator generator(m->top(), 3, 1, QString());
        QVERIFY(generate(generator));
    }
    const QString second = readFile(path);
    const int open = second.indexOf(marker);
    // The same marker opens and closes the section, so the search for the closing one starts one
    // character after the opening one.
    const int close = second.indexOf(marker, open + 1);
    const int oldOpen = edited.indexOf(marker);
    QCOMPARE(second.mid(open, close - open), edited.mid(oldOpen, edited.indexOf(marker, oldOpen + 1) - oldOpen));
    QVERIFY(second.contains("extern struct orvane_3_input orvane_3_in;\n"));
    QVERIFY(second.contains("#define Getin_c() \\\n\torvane_3_in.c\n"));

    // A header without marker lines gets the default section, and the user
    // is told.
    QVERIFY(OrvTest::writeFile(path, "/* hand-made */\n"));
    {
        HsmTargetGenerator generator(m->top(), 3, 1, QString());
        QVERIFY(generate(generator));
        QCOMPARE(generator.warnings(), std::vector<std::string>{("No customization section in " + path +
                                                                 ": the default section is written")
                                                                    .toStdString()});
    }
    QVERIFY(readFile(path).contains(QStringLiteral("#else\n%1\n/***** START CODE CUSTOMIZATION HERE  *****/\n\n"
                                                   "#define Getin_a() \\\n"
                                                   "\tWARNING_Orvane_Input_Macro__Getin_a__Not_Defined\n")
                                        .arg(marker)));
}

// Each row is a file in which the end of the user's text cannot be found for certain or cannot be
// carried over unchanged. Generation must stop then, because writing the file would lose that
// text.
void TestHsmTargetGenerator::utilsHeaderRefusesDamagedSection_data()
{
    QTest::addColumn<QString>("content"); // %1 is the marker line
    QTest::addColumn<QString>("reason");

    QTest::newRow("only the opening marker") << "#else\n%1\n#define MINE 1\n#endif\n"
                                             << "the closing marker line is missing";
    QTest::newRow("text before the closing marker")
        << "%1\n#define MINE 1\n/* ERROR WHILE PARSING FILE */%1\n" << "text in front of the closing marker";
    // The NUL is added as a QChar because a plain string literal would end at it.
    QTest::newRow("NUL in the section") << QStringLiteral("%1\n#define MINE 1") + QChar(0) + "\n%1\n"
                                        << "a line holds a NUL character";
}

void TestHsmTargetGenerator::utilsHeaderRefusesDamagedSection()
{
    QFETCH(QString, content);
    QFETCH(QString, reason);

    auto m = pump();
    HsmTargetGenerator generator(m->top(), 3, 1, QString());
    const QString path = dir_->filePath("orvane_3_utils.h");
    // arg() replaces each %1 in the row's text, so one call fills in both the opening and the
    // closing marker.
    const QByteArray old = content.arg(generator.customizationMarker("orvane_3_utils.h")).toLatin1();
    QVERIFY(OrvTest::writeFile(path, old));
    QVERIFY(!generator.generate(dir_->path(), false, false, false, false));
    QCOMPARE(generator.lastError().message,
             ("Cannot keep the customization section of file " + path + " (" + reason + ")").toStdString());
    // Read as raw bytes and not through readFile(), since the content of one row holds a NUL
    // character.
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), old);
    // The other files must not be written either: a failure in one file stops the whole set.
    QVERIFY(!QFile::exists(dir_->filePath("orvane_3.c")));
}

void TestHsmTargetGenerator::externalFiles()
{
    const QString ext = dir_->filePath("ext");
    QVERIFY(QDir().mkpath(ext));
    QVERIFY(OrvTest::writeFile(ext + "/a.h", "int helper(int x);\n"));
    QVERIFY(OrvTest::writeFile(ext + "/b.c", "int helper(int x) { return x; }"));
    const QString out = dir_->filePath("out");
    QVERIFY(QDir().mkpath(out));

    auto m = pump();
    ExternalFiles *files = m->top()->externalFiles();
    files->headerFiles.push_back({"a.h", ext + "/a.h", false, true});
    files->sourceFiles.push_back({"b.c", ext + "/b.c", false, true});
    // This file is not for generation and does not exist on disk. It must neither be copied nor
    // reported as missing.
    files->sourceFiles.push_back({"c.c", ext + "/c.c", true, false});
    // The second run finds its own copies and project fragment in place. It must succeed and leave
    // the copies as after the first run, without a second banner.
    for (int run = 0; run < 2; ++run) {
        HsmTargetGenerator generator(m->top(), 2, 1, QStringLiteral("/models/Pump.orv"));
        QVERIFY2(generator.generate(out, false, false, false, false), generator.lastError().message.c_str());
    }

    const QString fragment = readFile(out + "/orvane-ext-files/orvane-ext-files.pri");
    QVERIFY(fragment.startsWith("# File automatically generated by Orvane\n"));
    QVERIFY(fragment.contains("# File: " + out + "/orvane-ext-files/orvane-ext-files.pri\n"));
    // The second run adds a section of its own, but without a.h and b.c, which the first one
    // already lists, so no file is named twice. INCLUDEPATH appears once.
    QVERIFY2(fragment.endsWith("#\n\nINCLUDEPATH += orvane-ext-files\n\n# ORVANE_2\nHEADERS += \\\n"
                               "\torvane-ext-files/a.h \\\n\nSOURCES += \\\n\torvane-ext-files/b.c \\\n"
                               "\n# ORVANE_2\nHEADERS += \\\n\nSOURCES += \\\n"),
             qPrintable(fragment));
    // The header is copied unchanged, while the source copy gets a banner and two includes in
    // front. Their paths start with ../ because the copies lie one folder below the generated
    // headers. The original b.c lacks a final line end, and the copy has one.
    QCOMPARE(readFile(out + "/orvane-ext-files/a.h"), QStringLiteral("int helper(int x);\n"));
    const QString copy = readFile(out + "/orvane-ext-files/b.c");
    QVERIFY(copy.contains(" * Created from: " + ext + "/b.c\n"));
    QVERIFY2(afterBanner(copy) == "\n#include \"../orvane_2_inout.h\"\n#include \"../orvane_2_utils.h\"\n\n"
                                  "/* Original source file starts here */\nint helper(int x) { return x; }\n",
             qPrintable(copy));
    QVERIFY(!QFile::exists(out + "/orvane-ext-files/c.c"));
}

void TestHsmTargetGenerator::outputFolder()
{
    auto m = pump();
    HsmTargetGenerator generator(m->top(), 3, 1, QString());
    // A trailing slash must not be doubled: the context holds the folder with exactly one. The
    // second half of the test passes an empty name, which stands for the current folder.
    QVERIFY(generator.generate(dir_->path() + "/", false, false, false, false));
    QCOMPARE(generator.context().outputFolder, dir_->path() + "/");
    QVERIFY(QFile::exists(dir_->filePath("orvane_3.c")));
    // A successful run leaves the last error at its initial value.
    QCOMPARE(generator.lastError().message, std::string());
    QCOMPARE(generator.lastError().kind, 2);
    QCOMPARE(generator.lastError().stateId, -1);
    QCOMPARE(generator.lastError().transitionId, -1);

    const QString current = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_->path()));
    const bool generated = generator.generate(QString(), false, false, false, false);
    // The working folder belongs to the whole process, so it is restored before the result is
    // checked; a failing QVERIFY returns at once and would leave later tests in the temporary
    // folder.
    QDir::setCurrent(current);
    QVERIFY(generated);
    QCOMPARE(generator.context().outputFolder, dir_->path() + "/");
}

void TestHsmTargetGenerator::failedWriteWritesNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message"); // %1: the output folder
    QTest::addColumn<QStringList>("left"); // what the output folder holds afterwards

    // Each row puts its obstacle at a different target: the header, the folder for the copies, and
    // the utils header twice. Only the obstacle itself may be left in the output folder
    // afterwards.
    QTest::newRow("folder in the way of the header")
        << "folder orvane_3.h" << "Cannot open file %1/orvane_3.h (it is a folder, not a regular file)" << QStringList{"orvane_3.h"};
    QTest::newRow("file in the way of the copies' folder")
        << "file orvane-ext-files" << "Cannot create directory \"orvane-ext-files\""
        << QStringList{"orvane-ext-files"};
    QTest::newRow("file size limit") << "file size limit" << "Cannot write file %1/orvane_3_utils.h (File too large)"
                                     << QStringList();
    QTest::newRow("damaged customization section")
        << "damaged section" << "Cannot keep the customization section of file %1/orvane_3_utils.h (the closing "
                                "marker line is missing)"
        << QStringList{"orvane_3_utils.h"};
}

// The machine's files are written together or not at all; the message
// names the file as written, whole (Latin-1 cannot hold the folder's name).
// The generator runs in a child, which may take a file size limit. The next
// run of the generator starts without that error.
void TestHsmTargetGenerator::failedWriteWritesNothing()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QFETCH(QStringList, left);

    auto m = pump();
    const QString out = dir_->filePath(QStringLiteral("\u65e5\u672c"));
    QVERIFY(QDir().mkpath(out));
    const QString ext = dir_->filePath(QStringLiteral("b.c"));
    QVERIFY(OrvTest::writeFile(ext, "int b;\n"));
    // The external source makes the generator create the orvane-ext-files folder, which the second
    // row blocks with a file of that name.
    m->top()->externalFiles()->sourceFiles.push_back({"b.c", ext, false, true});
    HsmTargetGenerator generator(m->top(), 3, 1, QString());
    if (fault == QLatin1String("folder orvane_3.h"))
        QVERIFY(QDir().mkpath(out + "/orvane_3.h"));
    else if (fault == QLatin1String("file orvane-ext-files"))
        QVERIFY(OrvTest::writeFile(out + "/orvane-ext-files", QByteArray()));
    else if (fault == QLatin1String("damaged section"))
        QVERIFY(OrvTest::writeFile(out + "/orvane_3_utils.h",
                                   "#else\n" + generator.customizationMarker("orvane_3_utils.h").toLatin1() + "\n"));
    // The content to compare with later, kept for the one row in which a file with user text
    // exists beforehand. It stays empty in the others, which skips the last check.
    const QByteArray before = fault == QLatin1String("damaged section") ? readFile(out + "/orvane_3_utils.h").toLatin1()
                                                                       : QByteArray();

    const bool limited = fault == QLatin1String("file size limit");
    const QString good = dir_->filePath(QStringLiteral("good"));
    QVERIFY(QDir().mkpath(good));
    // Exits with 0 when the run failed as a general error and a later run
    // succeeded without an error left.
    const OrvTest::ChildResult result = OrvTest::runInChild([&] {
        // Going over the file size limit raises SIGXFSZ, which ends a process by default. With the
        // signal ignored, the write fails with "File too large" and the generator can report it.
        std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is set to 256 bytes. The hard limit stays open, so the child may
        // raise the soft one again for its second run.
        rlimit limit = {256, RLIM_INFINITY};
        if (limited)
            setrlimit(RLIMIT_FSIZE, &limit);
        const bool generated = generator.generate(out, false, false, false, false);
        const bool general = generator.lastError().kind == int(OrvError::General);
        // The error text goes to the parent through standard error, while the exit code carries
        // the yes or no answers. The text has to be taken before the second run, which clears it.
        std::fprintf(stderr, "%s", generator.errorText().toUtf8().constData());
        std::fflush(stderr);
        limit.rlim_cur = RLIM_INFINITY;
        setrlimit(RLIMIT_FSIZE, &limit);
        // The same generator object is used again, on a free folder and without the limit, to show
        // that a failed run leaves nothing behind that disturbs the next.
        const bool later = generator.generate(good, false, false, false, false);
        // _Exit() ends the child at once, without exit handlers and without flushing stdio, so it
        // does not go on with the parent's test run. The error text was flushed above for that
        // reason.
        std::_Exit(!generated && general && later && generator.errorText().isEmpty() &&
                           generator.lastError().message.empty()
                       ? 0
                       : 1);
    });
    QVERIFY(result.exited);
    QCOMPARE(QString::fromUtf8(result.standardError), message.arg(out));
    QCOMPARE(result.exitCode, 0);
    // Hidden entries are listed as well, so a temporary file left by an aborted write would be
    // noticed.
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), left);
    if (!before.isEmpty())
        QCOMPARE(readFile(out + "/orvane_3_utils.h").toLatin1(), before);
}

void TestHsmTargetGenerator::missingExternalFileWritesNothing()
{
    auto m = pump();
    const QString missing = dir_->filePath("gone.c");
    m->top()->externalFiles()->sourceFiles.push_back({"gone.c", missing, false, true});
    const QString out = dir_->filePath("out");
    QVERIFY(QDir().mkpath(out));
    HsmTargetGenerator generator(m->top(), 3, 1, QString());
    // The missing source has to be found before the output is touched, since the copies' folder
    // would otherwise exist already when the run fails.
    QVERIFY(!generator.generate(out, false, false, false, false));
    QCOMPARE(generator.lastError().message,
             ("External source file \"gone.c\" does not exist (looked for at " + missing + ")").toStdString());
    // Not even an empty "orvane-ext-files".
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Kind 0 comes with a state id and kind 1 with a transition id; the other id is then -1. The
// expected message has to name the same state or transition as the id.
void TestHsmTargetGenerator::errors_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<std::string>("message");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("stateId");
    QTest::addColumn<int>("transitionId");

    QTest::newRow("exit action") << "exit" << std::string("State Fill: Error in exit action: Missing name of Out") << 0
                                 << 5 << -1;
    QTest::newRow("entry action") << "entry" << std::string("State Fill: Error in entry action: Missing name of Out")
                                  << 0 << 5 << -1;
    QTest::newRow("initial action") << "initial" << std::string("Transition 21: Error in action: Missing name of Out")
                                    << 1 << -1 << 21;
    QTest::newRow("guard") << "guard" << std::string("Transition 13: Error in guard: Missing name of In") << 1 << -1
                           << 13;
    QTest::newRow("no initial state") << "no initial" << std::string("Initial state is missing") << 0 << 3 << -1;
    QTest::newRow("equal priorities") << "priorities"
                                      << std::string("Two transitions of \"Run\" have the same priority 1") << 0
                                      << 3 << -1;
}

// Puts one fault into an otherwise valid pump, so the reported error can only come from that
// change. Out(9) and In(9) have a number where a name is required.
void TestHsmTargetGenerator::errors()
{
    QFETCH(QString, fault);
    QFETCH(std::string, message);
    QFETCH(int, kind);
    QFETCH(int, stateId);
    QFETCH(int, transitionId);

    auto m = pump();
    // The levels are addressed by the id of the enclosing state: transition 21 lies inside Run,
    // hence level(3), and transition 13 at the top. The priority fault adds a second transition
    // out of Run with priority 1, next to transition 13, which leaves no defined order between
    // them.
    if (fault == "exit")
        m->state(5)->setExitAction("Out(9) = 1");
    else if (fault == "entry")
        m->state(5)->setEntryAction("Out(9) = 1");
    else if (fault == "initial")
        m->level(3)->findTransition(21)->setAction("Out(9) = 1");
    else if (fault == "guard")
        m->level(-1)->findTransition(13)->setGuard("In(9) > 0");
    else if (fault == "no initial")
        QVERIFY(m->level(3)->removeState(4));
    else if (fault == "priorities")
        transition(*m, -1, 14, 3, 6, 1);

    HsmTargetGenerator generator(m->top(), 3, 1, QString());
    QVERIFY(!generator.generate(dir_->path(), false, false, false, false));
    QCOMPARE(generator.lastError().message, message);
    QCOMPARE(generator.lastError().kind, kind);
    QCOMPARE(generator.lastError().stateId, stateId);
    QCOMPARE(generator.lastError().transitionId, transitionId);
    // Nothing is written when the code cannot be built.
    QVERIFY(QDir(dir_->path()).entryList(QDir::Files).isEmpty());
}

ORV_TEST_MAIN(TestHsmTargetGenerator)
#include "tst_hsmtargetgenerator.moc"
