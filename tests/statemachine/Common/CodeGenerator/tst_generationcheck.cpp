/*
 * Builds small state machines from a compact text, runs GenerationCheck on them and compares the
 * records it leaves in an OrvErrorList with the expected ones as text lines. Such a line holds
 * kind, state id, transition id and message, where kind 0 points at a state, 1 at a transition and
 * 2 at neither. Names, event counts and structure are first checked one by one, then together
 * through run(). Lists are compared whole, so a missing, extra or reordered record fails the test.
 */
#include "Common/CodeGenerator/GenerationCheck.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/OrvErrorList.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"

#include "ErrorLines.h"
#include "MachineBuilder.h"
#include "StdStrings.h"
#include "TestEnvironment.h"

#include <functional>

namespace {

// The records of a list as "kind stateId transitionId message" lines.


struct StructureCase
{
    const char *name;
    // A letter gives the kind of state, the number its id, and braces hold the children: "o3{i5
    // r6} r4" is an OR state 3 with initial state 5 and state 6 inside, next to state 4. Unless
    // renamed, a state is called "S" plus its id, as the messages show.
    const char *tree;
    // Runs on the machine made from the tree, before the check, and adds what the text cannot say:
    // transitions, priorities, names.
    std::function<void(OrvTest::MachineBuilder &)> build;
    // Lines in the order of the records; an empty list also means that checkStructure() must
    // return true.
    QStringList expected;
};

// Ids: states below 100, transitions from 100.
const std::vector<StructureCase> &structureCases()
{
    using OrvTest::MachineBuilder;
    // Static, so that the reference returned stays valid and an index taken in the data function
    // finds the same case in the test. The arguments of addTransition() are parent (-1 for the
    // top), transition id, source, target and priority.
    static const std::vector<StructureCase> cases = {
        {"distinct priorities", "i1 r2 r3 r4",
         [](MachineBuilder &m) {
             m.addTransition(-1, 100, 1, 2, -1);
             m.addTransition(-1, 101, 2, 3, 0);
             m.addTransition(-1, 102, 2, 4, 1);
         },
         {}},
        {"same priority", "r2 r3 r4",
         [](MachineBuilder &m) {
             m.addTransition(-1, 101, 2, 3, 1);
             m.addTransition(-1, 102, 2, 4, 1);
             // Has priority 1 as well but leaves S3, so it must not count as a clash with the two
             // of S2.
             m.addTransition(-1, 103, 3, 4, 1);
         },
         {"0 2 -1 Two transitions of \"S2\" have the same priority 1"}},
        // Into a child the key is shifted by the number of outgoing
        // transitions: 0 + 2 meets the sibling transition's 2.
        {"shifted key meets another", "o3{i5 r6} r4",
         [](MachineBuilder &m) {
             m.addTransition(3, 101, 3, 6, 0);
             m.addTransition(-1, 102, 3, 4, 2);
         },
         {"0 3 -1 Two transitions of \"S3\" have the same priority 2"}},
        {"shifted key apart", "o3{i5 r6} r4",
         [](MachineBuilder &m) {
             // Equal priorities, yet no clash: the transition into child 6 gets 0 + 2 = 2, the one
             // to sibling 4 stays at 0.
             m.addTransition(3, 101, 3, 6, 0);
             m.addTransition(-1, 102, 3, 4, 0);
         },
         {}},
        {"junction keys are not shifted", "r2 j5 r3",
         [](MachineBuilder &m) {
             m.addTransition(-1, 101, 2, 5, 0);
             m.addTransition(-1, 102, 5, 3, 0);
             m.addTransition(-1, 103, 5, 2, 0);
         },
         {"0 5 -1 Two transitions of junction \"S5\" have the same priority 0"}},
        {"regions", "a7{i8 r9 r10 o11{r12}}",
         [](MachineBuilder &m) {
             m.state(9)->setPriority(0);
             m.state(10)->setPriority(1);
             // An OR state counts as a region like a plain state, so 11 clashes with 10.
             m.state(11)->setPriority(1);
         },
         {"0 7 -1 Two regions of \"S7\" have the same priority 1"}},
        {"regions apart", "a7{i8 h13 r9 r10}",
         [](MachineBuilder &m) {
             // The initial and history states are given no priority here, and neither may be
             // reported as a region in conflict.
             m.state(9)->setPriority(0);
             m.state(10)->setPriority(1);
         },
         {}},
        {"junction without way out", "r2 j5",
         [](MachineBuilder &m) { m.addTransition(-1, 101, 2, 5, 0); },
         {"0 5 -1 Junction \"S5\" has no outgoing transition"}},
        // Junctions drawn in the editor have no name: their id tells them.
        {"unnamed junctions", "r2 j5 j6 r3 j7",
         [](MachineBuilder &m) {
             for (int id : {5, 6, 7})
                 m.state(id)->setName("");
             m.addTransition(-1, 101, 2, 5, 0);
             m.addTransition(-1, 102, 5, 6, 0);
             m.addTransition(-1, 103, 6, 3, 0);
             m.addTransition(-1, 104, 6, 2, 0);
             // Junction 7 is entered but never left, while 103 and 104 both leave junction 6 with
             // priority 0.
             m.addTransition(-1, 105, 3, 7, 0);
         },
         {"1 -1 102 Junction 5 leads to another junction",
          "0 6 -1 Two transitions of junction 6 have the same priority 0",
          "0 7 -1 Junction 7 has no outgoing transition"}},
        {"junction chain", "r2 j5 j6 r3",
         [](MachineBuilder &m) {
             m.addTransition(-1, 101, 2, 5, 0);
             m.addTransition(-1, 102, 5, 6, 0);
             // Junction 6 does reach a real state, but the step from 5 to 6 is refused all the
             // same.
             m.addTransition(-1, 103, 6, 3, 0);
         },
         {"1 -1 102 Junction \"S5\" leads to another junction"}},
        {"into history", "o3{i5 r6 h7} r2",
         [](MachineBuilder &m) {
             m.addTransition(3, 100, 5, 6, -1);
             m.addTransition(3, 101, 6, 7, 0);
         },
         {"1 -1 101 Transitions into the history state \"S7\" are not supported"}},
        {"initial into junction", "i1 j5 r2",
         [](MachineBuilder &m) {
             m.addTransition(-1, 100, 1, 5, -1);
             // Gives the junction a way out; otherwise it would add a record of its own.
             m.addTransition(-1, 101, 5, 2, 0);
         },
         {"1 -1 100 An initial transition cannot end in a junction or history state"}},
        {"initial into history", "o3{i5 h6 r7}",
         [](MachineBuilder &m) { m.addTransition(3, 100, 5, 6, -1); },
         {"1 -1 100 An initial transition cannot end in a junction or history state"}},
    };
    return cases;
}

} // namespace

class TestGenerationCheck : public QObject
{
    Q_OBJECT
private slots:
    void validNames_data();
    void validNames();
    void locatesInvalidNames();
    void limitsEvents();
    void refusesStructures_data();
    void refusesStructures();
    void runsEveryCheck();
};

// The accepted names include "integer" and "classic", which merely begin with a keyword, so
// keywords must be matched as whole words. The refused ones cover the empty name, punctuation, a
// leading digit, a byte outside ASCII, and keywords of both C ("_Bool") and C++ ("class",
// "nullptr").
void TestGenerationCheck::validNames_data()
{
    QTest::addColumn<std::string>("name");
    QTest::addColumn<bool>("valid");

    // Names that the editor's own examples use.
    for (const char *name : {"Pump", "Idle", "Run", "Fill", "Stop", "Machine", "StateMachine", "S3", "speed",
                             "valve", "samples", "count", "counter", "go", "alarm", "blockId", "x", "_tmp",
                             "Motor_1", "MinValue", "integer", "classic"})
        QTest::newRow(name) << std::string(name) << true;
    for (const char *name : {"", "a,b", ",a", "a b", "1abc", "9", "x-y", "In(0)x", "a.b", "caf\xe9", "int",
                             "while", "struct", "class", "new", "this", "nullptr", "_Bool"})
        QTest::newRow(name) << std::string(name) << false;
}

void TestGenerationCheck::validNames()
{
    QFETCH(std::string, name);
    QFETCH(bool, valid);
    QCOMPARE(GenerationCheck::isValidName(name), valid);
}

void TestGenerationCheck::locatesInvalidNames()
{
    OrvTest::MachineBuilder m("r2 o3{r4 i5 h6} j7", "my machine");
    m.state(2)->setName(" Idle ");  // written as it stands
    m.state(4)->setName("1st");
    // Initial, history and junction states have no code name.
    m.state(5)->setName("not listed");
    m.state(6)->setName("not listed");
    m.state(7)->setName("");
    m.addTransition(-1, 100, 7, 2, 0);
    m.superState(3)->localDataModel()->variables.add(1, 1, "ok");
    // This blank gives the last expected line, " ", which carries no id of state 3.
    m.superState(3)->localDataModel()->variables.add(1, 1, " ");

    DataModel *model = m.top()->dataModel();
    model->inputs_.add(1, 1, "  ");     // unnamed
    // Gives no record: blanks around an input's name are tolerated, unlike those around the state
    // name " Idle " above.
    model->inputs_.add(1, 1, " speed ");
    model->outputs_.add(1, 1, "a,b");
    model->outputs_.add(1, 1, "aOut"); // a reserved word: its accesses would be rewritten for ever
    model->localVariables_.add(1, 1, "x y");
    model->inputEvents_.add(1, 1, "do");
    // An empty event name gives no record either, like the blank input.
    model->outputEvents_.add(1, 1, "");

    OrvErrorList errors;
    QVERIFY(!GenerationCheck(m.top()).checkNames(errors));
    // Taking the lines also empties the list, so the checks below can reuse it and see their own
    // records alone.
    QCOMPARE(OrvTest::takeErrorLines(errors), QStringList({
                                   "2 -1 -1 Invalid name \"my machine\"",
                                   "0 2 -1 Invalid name \" Idle \"",
                                   "0 4 -1 Invalid name \"1st\"",
                                   "2 -1 -1 Invalid name \"a,b\"",
                                   "2 -1 -1 Invalid name \"aOut\"",
                                   "2 -1 -1 Invalid name \"x y\"",
                                   "2 -1 -1 Invalid name \"do\"",
                                   "2 -1 -1 Invalid name \" \"",
                               }));

    // The machine name too is written as it stands.
    OrvTest::MachineBuilder spaced("r2", "Pump ");
    QVERIFY(!GenerationCheck(spaced.top()).checkNames(errors));
    QCOMPARE(OrvTest::takeErrorLines(errors), QStringList{"2 -1 -1 Invalid name \"Pump \""});

    // In a flat machine a history state lies on the top level, where the
    // flat generator names a case after it.
    OrvTest::MachineBuilder flat("i1 r2 h4", "Pump");
    flat.state(4)->setName("H 4");
    QVERIFY(!GenerationCheck(flat.top()).checkNames(errors));
    QCOMPARE(OrvTest::takeErrorLines(errors), QStringList{"0 4 -1 Invalid name \"H 4\""});
}

void TestGenerationCheck::limitsEvents()
{
    OrvTest::MachineBuilder m("r2");
    DataModel *model = m.top()->dataModel();
    // Exactly 32 events of both directions are still accepted; the 33rd of each, added below, is
    // refused with the count in the message.
    for (int i = 0; i < 32; ++i) {
        model->inputEvents_.add(1, 1, "in" + std::to_string(i));
        model->outputEvents_.add(1, 1, "out" + std::to_string(i));
    }
    OrvErrorList errors;
    QVERIFY(GenerationCheck(m.top()).checkEventCounts(errors));
    QVERIFY(!errors.hasErrors());

    model->inputEvents_.add(1, 1, "one");
    model->outputEvents_.add(1, 1, "more");
    QVERIFY(!GenerationCheck(m.top()).checkEventCounts(errors));
    QCOMPARE(OrvTest::takeErrorLines(errors), QStringList({"2 -1 -1 More than 32 input events: 33",
                                            "2 -1 -1 More than 32 output events: 33"}));
}

void TestGenerationCheck::refusesStructures_data()
{
    // Passing an index keeps the case, with its std::function, out of the test table, whose column
    // types must be known to Qt's meta-type system.
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < structureCases().size(); ++i)
        QTest::newRow(structureCases()[i].name) << int(i);
}

void TestGenerationCheck::refusesStructures()
{
    QFETCH(int, index);
    const StructureCase &c = structureCases()[index];
    OrvTest::MachineBuilder m(c.tree);
    c.build(m);

    OrvErrorList errors;
    // The return value and the list must agree: true exactly when no record is expected.
    QCOMPARE(GenerationCheck(m.top()).checkStructure(errors), c.expected.isEmpty());
    QCOMPARE(OrvTest::takeErrorLines(errors), c.expected);
}

void TestGenerationCheck::runsEveryCheck()
{
    OrvTest::MachineBuilder m("i1 r2 o3{i5 r6} j7 r4", "Pump");
    m.addTransition(-1, 100, 1, 2, -1);
    m.addTransition(-1, 101, 2, 7, 0);
    m.addTransition(-1, 102, 7, 3, 0);
    // Priority 1 keeps this apart from 102, which leaves the same junction with 0; the machine
    // must be faultless at first.
    m.addTransition(-1, 103, 7, 4, 1);
    m.addTransition(3, 104, 5, 6, -1);
    OrvErrorList errors;
    QVERIFY(GenerationCheck(m.top()).run(errors));
    QVERIFY(!errors.hasErrors());

    // Findings of all three checks, names first; earlier records stay.
    errors.add(OrvError("earlier"));
    m.state(4)->setName("4");
    // The names e0 to e32 are valid, so these events add the count record and no name records.
    for (int i = 0; i < 33; ++i)
        m.top()->dataModel()->outputEvents_.add(1, 1, "e" + std::to_string(i));
    // Clashes with 101, which already leaves S2 with priority 0.
    m.addTransition(-1, 105, 2, 4, 0);
    QVERIFY(!GenerationCheck(m.top()).run(errors));
    QCOMPARE(OrvTest::takeErrorLines(errors), QStringList({"2 -1 -1 earlier", "0 4 -1 Invalid name \"4\"",
                                            "2 -1 -1 More than 32 output events: 33",
                                            "0 2 -1 Two transitions of \"S2\" have the same priority 0"}));
}

ORV_TEST_MAIN(TestGenerationCheck)
#include "tst_generationcheck.moc"
