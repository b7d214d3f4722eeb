/*
 * Runs the consistency check on whole machines and on a single level, and compares the reported
 * errors, in order, with expected text lines. A data row gives a tree string, a setup function and
 * the expected records; the test builds the tree, lets the function edit it, calls check() and
 * reads the machine's error list. In a tree string a letter gives the kind of state (i initial, r
 * regular, o OR super state, a AND super state, h history, j junction), the number its id and
 * braces its inner level. Id -1 stands for the top state.
 */
#include "Common/DataStructures/ModelCheck.h"

#include "Common/DataModel.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/OrvErrorList.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"

#include "ErrorLines.h"
#include "MachineBuilder.h"
#include "TestEnvironment.h"

#include <QTemporaryDir>

#include <vector>

using OrvTest::MachineBuilder;

namespace {

// Marks an end that stays open. It cannot be -1, because -1 is a real end: the top state, as in
// the row that leads an initial transition into it.
const int NoEnd = -100;

// A transition of the level inside parentId with only the ends given.
void addLooseTransition(MachineBuilder &m, int parentId, int id, int source, int destination)
{
    StateMachineData *level = m.level(parentId);
    auto *transition = new TransitionData;
    transition->setId(id);
    // The transition has to be in the level before its ends are set, since the connect calls look
    // it up by id. On failure QVERIFY returns from this helper alone; the caller keeps running.
    QVERIFY(level->addTransition(transition));
    if (source != NoEnd)
        QVERIFY(level->connectSource(id, source));
    if (destination != NoEnd)
        QVERIFY(level->connectDestination(id, destination));
}

// Both paths come from the name, and the folder is chosen so that the look-up on disk fails. The
// name shows up again in the expected message, as in "External header file 0 (io.h) does not
// exist".
ExternalFile missingFile(const QString &name)
{
    ExternalFile file;
    file.relativePath = name;
    file.absolutePath = QStringLiteral("/nonexistent-orvane-folder/") + name;
    return file;
}

// Records as "kind state transition message", comparable in one QCOMPARE.

// True when no level of the subtree below state holds an error.
bool levelListsEmpty(const SuperStateData *state)
{
    // A level is tested before its inner ones, and the first leftover ends the search. For
    // a4{o7{i8}} the calls reach 4, then 7, whose level holds no super state and so ends the
    // descent.
    if (state->stateMachine()->errors()->hasErrors())
        return false;
    std::vector<const StateData *> states;
    state->stateMachine()->getStates(states);
    for (const StateData *inner : states) {
        if (inner->isSuperState() && !levelListsEmpty(static_cast<const SuperStateData *>(inner)))
            return false;
    }
    return true;
}

using Setup = void (*)(MachineBuilder &);

} // namespace

// addColumn and QFETCH need a type known to Qt's meta types. Lambdas without captures convert to
// this function pointer, which is why the rows wrap them in Setup(...); a lambda with a capture
// would not compile there.
Q_DECLARE_METATYPE(Setup)

class TestModelCheck : public QObject
{
    Q_OBJECT
private slots:
    void machine_data();
    void machine();
    void checkAgainReportsOnce();
    void levelCheckAlone();
};

// The records are compared as an ordered list, so a row fixes the sequence of the checks as well
// as their texts. In a record, kind 0 goes with states and levels, 1 with transitions, 2 with the
// data model and external files. An empty list means that check() must return true.
void TestModelCheck::machine_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("records");

    QTest::newRow("sound machine")
        << "i1 r2 o3{i4 r5 h6} a7{o8{i9 r10} o11{i12 j13}} j14"
        << Setup([](MachineBuilder &m) {
               // The arguments are the id of the state whose level takes the transition, the
               // transition id, the source and the destination.
               m.addTransition(-1, 1, 1, 2);
               m.addTransition(-1, 2, 2, 3);
               m.addTransition(3, 3, 4, 5);
               // State 3 owns the level this transition lies in. As a destination it is accepted
               // here because the source, 5, is a regular state; from an initial state the same
               // end is an error.
               m.addTransition(3, 4, 5, 3);
               m.addTransition(8, 5, 9, 10);
               m.addTransition(11, 6, 12, 13);
               m.top()->dataModel()->inputs_.add(1, 0, "x");
           })
        << QStringList();
    QTest::newRow("top level without initial state")
        << "r1 r2" << Setup([](MachineBuilder &) {}) << QStringList{"0 -1 -1 Missing initial state"};
    // An error about a whole level carries the id of the super state that owns it, here 2. For the
    // top level that id is -1, as in the row above.
    QTest::newRow("OR level without initial state")
        << "i1 o2{r3}" << Setup([](MachineBuilder &m) { m.addTransition(-1, 1, 1, 2); })
        << QStringList{"0 2 -1 Missing initial state"};
    // States 3 and 4 lie directly in the AND super state, so its level is excused from the rule
    // that makes o2{r3} fail.
    QTest::newRow("AND regions need no initial state")
        << "i1 a2{r3 r4}" << Setup([](MachineBuilder &m) { m.addTransition(-1, 1, 1, 2); })
        << QStringList();
    QTest::newRow("several initial states")
        << "i1 r2 i3" << Setup([](MachineBuilder &m) {
               // Both initial states get exactly one valid transition, so that their number is the
               // sole fault.
               m.addTransition(-1, 1, 1, 2);
               m.addTransition(-1, 2, 3, 2);
           })
        << QStringList{"0 -1 -1 More than one initial state is not allowed"};
    QTest::newRow("initial state without transition")
        << "i1 r2" << Setup([](MachineBuilder &) {})
        << QStringList{"0 -1 -1 Initial state without destination"};
    QTest::newRow("initial state with two transitions")
        << "i1 r2 r3" << Setup([](MachineBuilder &m) {
               m.addTransition(-1, 1, 1, 2);
               m.addTransition(-1, 2, 1, 3);
           })
        << QStringList{"0 -1 -1 Initial state with more than one destination"};
    QTest::newRow("initial transition into its OR super state")
        << "i1 o2{i3 r4}" << Setup([](MachineBuilder &m) {
               m.addTransition(-1, 1, 1, 2);
               // Transition 2 runs from the initial state 3 to 2, the owner of its level. The
               // record names the super state 2 and leaves the transition id at -1.
               m.addTransition(2, 2, 3, 2);
           })
        << QStringList{"0 2 -1 An OR super state cannot be a destination of its initial transition."};
    QTest::newRow("initial transition into the top state")
        << "i1 r2" << Setup([](MachineBuilder &m) { m.addTransition(-1, 1, 1, -1); })
        << QStringList{"0 -1 -1 An OR super state cannot be a destination of its initial transition."};
    // The initial state does have a transition, so "Initial state without destination" is not
    // expected. The open end is reported once, against the transition.
    QTest::newRow("initial transition without destination")
        << "i1 r2" << Setup([](MachineBuilder &m) { addLooseTransition(m, -1, 1, 1, NoEnd); })
        << QStringList{"1 -1 1 The transition 1 has no destination state"};
    QTest::newRow("transitions without ends")
        << "i1 r2" << Setup([](MachineBuilder &m) {
               m.addTransition(-1, 1, 1, 2);
               // Added in the order 4, 2, 3, but reported by id: first the missing sources (3, 4),
               // then the missing destinations (2, 4). Transition 4 lacks both ends and appears in
               // both groups.
               addLooseTransition(m, -1, 4, NoEnd, NoEnd);
               addLooseTransition(m, -1, 2, 2, NoEnd);
               addLooseTransition(m, -1, 3, NoEnd, 2);
           })
        << QStringList{"1 -1 3 The transition 3 has no source state",
                       "1 -1 4 The transition 4 has no source state",
                       "1 -1 2 The transition 2 has no destination state",
                       "1 -1 4 The transition 4 has no destination state"};
    QTest::newRow("duplicate names across levels")
        << "i1 o2{i3 r4 j5 h6} r9 j7 h8" << Setup([](MachineBuilder &m) {
               m.addTransition(-1, 1, 1, 2);
               m.addTransition(2, 2, 3, 4);
               // Initial states, junctions and history states may share names;
               // a deeper state comes later in tree order than a higher one
               // of greater id.
               for (int id : {1, 3})
                   m.state(id)->setName("Init");
               // These are two junctions and two history states, spread over both levels, and
               // their common name gives no record.
               for (int id : {5, 6, 7, 8})
                   m.state(id)->setName("J");
               // State 9 on the top level is visited before state 4 inside state 2. So 4 counts as
               // the second holder of A and gets the record, although its id is lower.
               m.state(4)->setName("A");
               m.state(9)->setName("A");
           })
        << QStringList{"0 4 -1 The state name A is duplicated"};
    // The flat target generator names a case after a history state too.
    QTest::newRow("flat machine: history state named like a state")
        << "i1 r2 h3 h4" << Setup([](MachineBuilder &m) {
               // No state of this tree has an inner level, and here the names of history states do
               // count: 3 repeats the A of state 2, and "H 4" contains a blank. In the nested tree
               // of the row above, two history states share a name without an error.
               m.addTransition(-1, 1, 1, 2);
               m.state(2)->setName("A");
               m.state(3)->setName("A");
               m.state(4)->setName("H 4");
           })
        << QStringList{"0 3 -1 The state name A is duplicated", "0 4 -1 Invalid name \"H 4\""};
    QTest::newRow("duplicate super state name, then its level")
        << "i1 r2 o3{r4}" << Setup([](MachineBuilder &m) {
               m.addTransition(-1, 1, 1, 2);
               m.state(2)->setName("X");
               m.state(3)->setName("X");
               // State 3 is named by two records: its own name is judged first, then the level
               // inside it. Within that level the missing initial state comes before the open
               // transition.
               addLooseTransition(m, 3, 2, 4, NoEnd);
           })
        << QStringList{"0 3 -1 The state name X is duplicated", "0 3 -1 Missing initial state",
                       "1 -1 2 The transition 2 has no destination state"};
    QTest::newRow("levels in tree order")
        << "i1 o3{i5 r9 o10{r11}} o2{r6} a4{o7{i8}}" << Setup([](MachineBuilder &m) {
               m.addTransition(-1, 1, 1, 2);
               m.addTransition(3, 2, 5, 9);
               m.addTransition(7, 3, 8, 7);
               // The builder names state 6 "S6", so 11 becomes the later holder of that name. The
               // tree string lists 3 before 2, yet level 2 reports first, then 10 inside 3, then 7
               // inside 4.
               m.state(11)->setName("S6");
           })
        << QStringList{"0 2 -1 Missing initial state", "0 10 -1 Missing initial state",
                       "0 11 -1 The state name S6 is duplicated",
                       "0 7 -1 An OR super state cannot be a destination of its initial transition."};
    // Generated code names every state but the initial, history and junction
    // states after its name: it must be a C identifier.
    QTest::newRow("names that are no C identifiers")
        << "i1 r2 o3{i4 j5 h6 r7} j8" << Setup([](MachineBuilder &m) {
               m.addTransition(-1, 1, 1, 2);
               m.addTransition(3, 2, 4, 7);
               // Initial, history and junction states are exempt from the name rule here, so
               // neither these empty names nor the blank in "a b" of junction 8 gives a record.
               for (int id : {1, 4, 6})
                   m.state(id)->setName("");
               // A C identifier cannot start with a digit, and "int" fails below because it is a
               // keyword.
               m.state(2)->setName("2nd");
               m.state(7)->setName("int");
               m.state(5)->setName("");
               m.state(8)->setName("a b");
           })
        << QStringList{"0 2 -1 Invalid name \"2nd\"", "0 7 -1 Invalid name \"int\""};
    // Unnamed local variables of the data model pass, several of them too:
    // generated code names them by their index.
    QTest::newRow("unnamed local variables of the data model")
        << "i1 r2" << Setup([](MachineBuilder &m) {
               m.addTransition(-1, 1, 1, 2);
               m.top()->dataModel()->localVariables_.add(1, 0, "");
               m.top()->dataModel()->localVariables_.add(2, 6, "");
           })
        << QStringList();
    QTest::newRow("data model and external files first")
        << "r1" << Setup([](MachineBuilder &m) {
               // Type 7 is refused, while 0 and 6 pass in other rows. The 0 in the message is the
               // position of the entry, not the 1 passed to add().
               m.top()->dataModel()->inputs_.add(1, 7, "a");
               m.top()->dataModel()->outputEvents_.add(1, 0, "Event1");
               m.top()->externalFiles()->headerFiles.push_back(missingFile("io.h"));
               m.top()->externalFiles()->sourceFiles.push_back(missingFile("io.c"));
           })
        << QStringList{"2 -1 -1 Input type is not valid for 0",
                       "2 -1 -1 Invalid Output Events name \"Event1\" (The name cannot contains the "
                       "following keyworks { In, Out, Var, Event })",
                       "2 -1 -1 External header file 0 (io.h) does not exist",
                       "2 -1 -1 External source file 0 (io.c) does not exist", "0 -1 -1 Missing initial state"};
}

void TestModelCheck::machine()
{
    QFETCH(QString, tree);
    QFETCH(Setup, setup);
    QFETCH(QStringList, records);
    MachineBuilder m(tree.toStdString());
    setup(m);
    // A failed QVERIFY inside setup leaves just the function it stands in, so the test has to ask
    // for it here. Otherwise it would go on with a half-built machine.
    if (QTest::currentTestFailed())
        return;
    TopStateData *top = m.top();

    QCOMPARE(top->check(), records.isEmpty());

    // Every record was moved into the machine's list.
    QVERIFY(!top->dataModel()->errors()->hasErrors());
    QVERIFY(!top->externalFiles()->errors->hasErrors());
    QVERIFY(levelListsEmpty(top));
    // The flag is compared with the expectation on its own, so that it has to agree with both the
    // return value and the records.
    QCOMPARE(top->errors()->hasErrors(), !records.isEmpty());
    QCOMPARE(OrvTest::takeErrorLines(*top->errors()), records);
}

void TestModelCheck::checkAgainReportsOnce()
{
    MachineBuilder m("r1 o2{r3}");
    m.top()->dataModel()->inputs_.add(1, 7, "a");
    const QStringList expected{"2 -1 -1 Input type is not valid for 0", "0 -1 -1 Missing initial state",
                               "0 2 -1 Missing initial state"};
    QVERIFY(!m.top()->check());
    // The faults are a bad input type and two levels without an initial state, three in all. If
    // the second run kept the results of the first, six records would be found.
    QVERIFY(!m.top()->check());
    QCOMPARE(OrvTest::takeErrorLines(*m.top()->errors()), expected);
}

void TestModelCheck::levelCheckAlone()
{
    MachineBuilder m("i1 o2{i3 r4}");
    m.addTransition(-1, 1, 1, 2);
    StateMachineData *level = m.level(2);
    // A refused edit leaves its error, which the check replaces.
    QVERIFY(!level->connectSource(99, 3));
    // Leaves the initial state 3 with a transition that leads nowhere, the one fault the check
    // below has to find.
    addLooseTransition(m, 2, 5, 3, NoEnd);

    QVERIFY(!level->check());
    QCOMPARE(OrvTest::takeErrorLines(*level->errors()), QStringList{"1 -1 5 The transition 5 has no destination state"});
    QVERIFY(level->connectDestination(5, 4));
    // Puts an error back into the list before a check that passes, to show that success clears the
    // list as well.
    QVERIFY(!level->connectSource(99, 3));
    QVERIFY(level->check());
    QVERIFY(!level->errors()->hasErrors());
    // The machine's list is not touched by a level check.
    QVERIFY(!m.top()->errors()->hasErrors());
}

// The class with Q_OBJECT is defined in this .cpp, so the output of moc is included after it,
// where the class is complete.
ORV_TEST_MAIN(TestModelCheck)
#include "tst_modelcheck.moc"
