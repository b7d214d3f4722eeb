/*
 * Checks the id and priority types, which wrap an int and use -1 for invalid, together with
 * constants for byte order, function names and reserved words. Permitted operations run directly.
 * Operations that break an invariant abort, so they run in a child process whose signal and report
 * are examined.
 */
#include "Common/ByteOrder.h"
#include "Common/Common.h"
#include "Common/ReservedWords.h"
#include "Common/SimulationInterface.h"

#include "ChildProcess.h"
#include "StdStrings.h"
#include "TestEnvironment.h"

#include <csignal>
#include <functional>
#include <map>

// Test data columns keep their values as Qt meta types, so the function type has to be declared as
// one, outside any class or namespace.
Q_DECLARE_METATYPE(std::function<void()>)

class TestCommon : public QObject
{
    Q_OBJECT
private slots:
    void invalidValuesAreMinusOne();
    void idsReadAndOrder();
    void prioritiesStepWithinRange();
    void brokenInvariantAborts_data();
    void brokenInvariantAborts();
    void sharedConstants();
};

void TestCommon::invalidValuesAreMinusOne()
{
    // rawValue() is needed here, because value() asserts that the id is not negative and would
    // abort.
    QCOMPARE(InvalidStateId.rawValue(), -1);
    QCOMPARE(InvalidTransitionId.rawValue(), -1);
    QCOMPARE(StatePriority::Invalid, -1);
    QCOMPARE(TransitionPriority::Invalid, -1);
    QVERIFY(!InvalidStateId.isValid());
    QCOMPARE(StateId(), InvalidStateId);
    QVERIFY(!StatePriority().isValid());
    // Unlike an id, an invalid priority can be read: -1 comes back without an abort.
    QCOMPARE(TransitionPriority().value(), -1);
}

void TestCommon::idsReadAndOrder()
{
    QCOMPARE(StateId(0).value(), 0);
    QCOMPARE(TransitionId(7).value(), 7);

    // Ordered by the signed number, so the top state's -1 keys first.
    const std::map<StateId, QString> names = {{StateId(3), "c"}, {InvalidStateId, "top"}, {StateId(1), "a"}};
    QCOMPARE(names.begin()->second, QString("top"));
    QCOMPARE(names.at(StateId(3)), QString("c"));
    QVERIFY(StateId(2) != StateId(3));
}

void TestCommon::prioritiesStepWithinRange()
{
    StatePriority region(1);
    QCOMPARE((++region).value(), 2);
    QCOMPARE((--region).value(), 1);
    // Zero is the lowest value a decrement may reach; one more step aborts, as the data of
    // brokenInvariantAborts() shows.
    QCOMPARE((--region).value(), 0);

    TransitionPriority transition(TransitionPriority::Invalid);
    // A step up from -1 gives 0, the first valid priority.
    QCOMPARE((++transition).value(), 0);
    transition += 3;
    QCOMPARE(transition.value(), 3);
    // The sum is what counts: 3 - 3 = 0 is allowed, while 2 - 3 = -1 aborts.
    transition += -3;
    QCOMPARE(transition, TransitionPriority(0));
    QVERIFY(TransitionPriority(1) < TransitionPriority(2));
}

void TestCommon::brokenInvariantAborts_data()
{
    QTest::addColumn<std::function<void()>>("body");
    // Holds the condition as it is spelled in the asserting code, so a change of spacing there, as
    // in "priority_-1 >= 0", has to be repeated here.
    QTest::addColumn<QByteArray>("assertion");

    QTest::newRow("invalid state id") << std::function<void()>([] { (void)InvalidStateId.value(); })
                                      << QByteArray("id_ >= 0");
    QTest::newRow("negative transition id") << std::function<void()>([] { (void)TransitionId(-5).value(); })
                                            << QByteArray("id_ >= 0");
    QTest::newRow("state priority below zero") << std::function<void()>([] {
        StatePriority p(0);
        --p;
    }) << QByteArray("priority_-1 >= 0");
    // StatePriority accepts -2 when constructed. The increment then fails because its result, -2 +
    // 1 = -1, is still below zero.
    QTest::newRow("state priority raised but negative") << std::function<void()>([] {
        StatePriority p(-2);
        ++p;
    }) << QByteArray("priority_+1 >= 0");
    QTest::newRow("state priority read below -1") << std::function<void()>([] { (void)StatePriority(-2).value(); })
                                                  << QByteArray("priority_ >= -1");
    // TransitionPriority, in contrast, refuses -2 in its constructor.
    QTest::newRow("transition priority made below -1") << std::function<void()>([] { TransitionPriority p(-2); })
                                                       << QByteArray("priority_ >= -1");
    QTest::newRow("transition priority added below zero") << std::function<void()>([] {
        TransitionPriority p(2);
        p += -3;
    }) << QByteArray("priority_+i >= 0");
}

void TestCommon::brokenInvariantAborts()
{
    QFETCH(std::function<void()>, body);
    QFETCH(QByteArray, assertion);

    const OrvTest::ChildResult r = OrvTest::runInChild(body);
    QVERIFY(r.signaled);
    QCOMPARE(r.signal, SIGABRT);
    // The prefix and the comma enclose the condition, so a longer one that merely contains this
    // text does not match.
    QVERIFY2(r.standardError.contains("Assertion failed: " + assertion + ","), r.standardError.constData());
    QVERIFY(r.standardError.contains("Common/Common.h"));
}

void TestCommon::sharedConstants()
{
    QCOMPARE(HostByteOrder, 1);

    // Compared as vectors, so the order of the names counts as well as their spelling.
    const std::vector<std::string> functions(std::begin(SimulationInterface::FunctionNames),
                                             std::end(SimulationInterface::FunctionNames));
    QCOMPARE(functions, std::vector<std::string>({"state_machine_init", "state_machine_dispatch",
                                                  "state_machine_local_variables", "state_machine_output",
                                                  "state_machine_input", "state_machine_state",
                                                  "state_machine_transition", "state_machine_events_in_ports",
                                                  "state_machine_events_out_ports", "state_machine_last_error"}));

    // The set and the display text are separate constants; a new reserved word has to appear in
    // both.
    QCOMPARE(ReservedWords::words(), std::set<std::string>({"In", "Out", "Var", "Event"}));
    QCOMPARE(std::string(ReservedWords::ListText), std::string("{ In, Out, Var, Event }"));
}

ORV_TEST_MAIN(TestCommon)
#include "tst_common.moc"
