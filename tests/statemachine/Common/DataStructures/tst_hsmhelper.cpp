/*
 * Checks the figures that HsmHelper derives from a state tree: the listed states and their order,
 * the depth, the largest number of states active together, the number of OR states and whether the
 * machine is flat. Trees are written as text, with a letter for the type, a number for the id and
 * braces around the children. Further tests cover a helper without a root, the reuse of one
 * analysis until another root is set, and the abort on a malformed tree.
 */
#include "Common/DataStructures/HsmHelper.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/TopStateData.h"

#include "ChildProcess.h"
#include "MachineBuilder.h"
#include "TestEnvironment.h"

#include <csignal>

using OrvTest::MachineBuilder;

namespace {

// Keeps the order of the analysis, so comparing the text checks the order as well as the
// selection.
QString listedIds(const HsmHelper::Analysis &analysis)
{
    QStringList ids;
    for (const StateData *state : analysis.states)
        ids << QString::number(state->id().value());
    return ids.join(QLatin1Char(' '));
}

} // namespace

class TestHsmHelper : public QObject
{
    Q_OBJECT
private slots:
    void analysesTheTree_data();
    void analysesTheTree();
    void withoutRootEverythingIsEmpty();
    void analysisIsCachedPerRoot();
    void superStateWithoutLevelStopsTheProgram();
};

void TestHsmHelper::analysesTheTree_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<int>("maxDepth");
    QTest::addColumn<int>("maxTreeSize");
    QTest::addColumn<int>("orStateCount");
    QTest::addColumn<bool>("flat");

    QTest::newRow("empty top level") << "" << "" << 0 << 0 << 0 << true;
    QTest::newRow("regular states only") << "r2 r1" << "1 2" << 1 << 1 << 0 << true;
    QTest::newRow("junctions are listed but never active") << "j1 j2" << "1 2" << 1 << 0 << 0 << true;
    QTest::newRow("initial and history are not listed") << "i1 h2 r3" << "3" << 1 << 1 << 0 << true;
    // The initial state is not listed, yet it adds a level: the depth is 2 and the OR state counts
    // as active. The empty OR below has depth 1 and size 0.
    QTest::newRow("OR with only an initial state") << "o1{i2}" << "1" << 2 << 1 << 1 << false;
    QTest::newRow("OR with only a history state") << "o1{h2}" << "1" << 2 << 1 << 1 << false;
    QTest::newRow("empty OR") << "o1" << "1" << 1 << 0 << 1 << false;
    QTest::newRow("empty AND") << "a1" << "1" << 1 << 1 << 0 << false;
    // The size 5 is a1, o2, one of r4 and r5, o3 and r6: an AND state adds up its regions, an OR
    // state takes only its largest child.
    QTest::newRow("AND regions are active together") << "a1{o2{r4 r5} o3{r6}}" << "1 2 3 4 5 6" << 3 << 5 << 2
                                                       << false;
    // A level is listed in full before its super states are entered: 2 3 4, then 6 7 from o3, then
    // 9 10 from a7. The size 4 is o3, a7, r9 and r10.
    QTest::newRow("nested levels") << "i1 r2 o3{i5 r6 a7{r9 r10}} r4" << "2 3 4 6 7 9 10" << 3 << 4 << 1 << false;
    // Although o2 is written first, o1 is entered first with 3; then o2 follows with 5 6 and,
    // inside it, 8.
    QTest::newRow("super states entered in id order, each whole")
        << "o2{r5 o6{r8}} o1{r3}" << "1 2 3 5 6 8" << 3 << 3 << 3 << false;
}

void TestHsmHelper::analysesTheTree()
{
    QFETCH(QString, tree);
    QFETCH(QString, listed);
    QFETCH(int, maxDepth);
    QFETCH(int, maxTreeSize);
    QFETCH(int, orStateCount);
    QFETCH(bool, flat);

    const MachineBuilder machine(tree.toStdString());
    HsmHelper helper(machine.top());
    const HsmHelper::Analysis *analysis = helper.analysis();
    QVERIFY(analysis->valid);
    QCOMPARE(listedIds(*analysis), listed);
    QCOMPARE(analysis->listed.size(), analysis->states.size());
    QCOMPARE(helper.maxDepth(), maxDepth);
    QCOMPARE(helper.maxTreeSize(), maxTreeSize);
    QCOMPARE(helper.orStateCount(), orStateCount);
    QCOMPARE(helper.isFlat(), flat);

    // Another helper over the same tree gives the same order.
    HsmHelper second(machine.top());
    QCOMPARE(second.analysis()->states, analysis->states);
}

void TestHsmHelper::withoutRootEverythingIsEmpty()
{
    // Having no root differs from having an empty one: the empty top level is valid and flat, this
    // is neither. The analysis pointer can still be used and leads to an empty result.
    HsmHelper helper(nullptr);
    QVERIFY(!helper.isFlat());
    QCOMPARE(helper.maxDepth(), 0);
    QCOMPARE(helper.maxTreeSize(), 0);
    QCOMPARE(helper.orStateCount(), 0);
    QVERIFY(!helper.analysis()->valid);
    QVERIFY(helper.analysis()->states.empty());
}

void TestHsmHelper::analysisIsCachedPerRoot()
{
    MachineBuilder first("r1");
    const MachineBuilder second("o1{r2}");
    HsmHelper helper(first.top());
    HsmHelper::Analysis *analysis = helper.analysis();
    QCOMPARE(listedIds(*analysis), QStringLiteral("1"));

    // Later edits are not seen: the helper serves one pass over a fixed tree.
    first.addState(-1, 2, StateData::Regular);
    QCOMPARE(helper.analysis(), analysis);
    QCOMPARE(listedIds(*helper.analysis()), QStringLiteral("1"));
    // Setting the same root again does not renew the analysis, so the added state 2 stays
    // unlisted. Code that edits a tree needs a new helper to see the change.
    helper.setTopState(first.top());
    QCOMPARE(listedIds(*helper.analysis()), QStringLiteral("1"));

    helper.setTopState(second.top());
    QCOMPARE(listedIds(*helper.analysis()), QStringLiteral("1 2"));
    QCOMPARE(helper.orStateCount(), 1);

    helper.setTopState(nullptr);
    QCOMPARE(helper.maxDepth(), 0);
}

void TestHsmHelper::superStateWithoutLevelStopsTheProgram()
{
    // The abort would end the whole test program, so the malformed tree is handled in a child
    // process, whose signal and error output are then examined.
    const OrvTest::ChildResult r = OrvTest::runInChild([] {
        TopStateData top("broken");
        auto *state = new StateData; // an OR state that is no SuperStateData
        state->setId(1);
        state->setType(StateData::SuperOr);
        top.stateMachine()->addState(state);
        // Asking for a figure is what starts the walk over the tree, and with it the failure.
        HsmHelper(&top).maxTreeSize();
    });
    QVERIFY(r.signaled);
    // Death by SIGABRT is required, not just any failure; the texts checked next tie it to the
    // assertion in HsmHelper.cpp.
    QCOMPARE(r.signal, SIGABRT);
    QVERIFY2(r.standardError.contains("smd"), r.standardError.constData());
    QVERIFY(r.standardError.contains("HsmHelper.cpp"));
}

ORV_TEST_MAIN(TestHsmHelper)
#include "tst_hsmhelper.moc"
