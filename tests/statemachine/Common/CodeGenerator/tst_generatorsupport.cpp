#include "Common/CodeGenerator/ErrorException.h"
#include "Common/CodeGenerator/GeneratorConstants.h"

#include "TestEnvironment.h"

class TestGeneratorSupport : public QObject
{
    Q_OBJECT
private slots:
    void statementPatterns_data();
    void statementPatterns();
    void compoundPatternGroups();
    void errorOfStateOrTransition();
};

void TestGeneratorSupport::statementPatterns_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("pattern"); // 0 none, 1 postfix, 2 prefix, 3 compound

    QTest::newRow("postfix") << QStringLiteral("Out(x)++;") << 1;
    QTest::newRow("postfix after blank") << QStringLiteral("Out(x) ++;") << 1;
    QTest::newRow("postfix of element") << QStringLiteral("LocVar(a)(2)--;") << 1;
    QTest::newRow("without semicolon") << QStringLiteral("Out(x)++") << 0;
    QTest::newRow("inside an assignment") << QStringLiteral("y = Out(x)++;") << 0;
    QTest::newRow("prefix") << QStringLiteral("--Var(n);") << 2;
    QTest::newRow("prefix with blank") << QStringLiteral("++ Out(y);") << 2;
    QTest::newRow("compound") << QStringLiteral("LocVar(a) <<= 3;") << 3;
    QTest::newRow("compound without blank") << QStringLiteral("LocVar(a)<<= 3;") << 0;
    QTest::newRow("event") << QStringLiteral("Event(e)++;") << 0;
    QTest::newRow("input") << QStringLiteral("In(e)++;") << 0;
}

void TestGeneratorSupport::statementPatterns()
{
    QFETCH(QString, statement);
    QFETCH(int, pattern);

    QCOMPARE(GeneratorConstants::incrementPattern.exactMatch(statement), pattern == 1);
    QCOMPARE(GeneratorConstants::prefixIncrementPattern.exactMatch(statement), pattern == 2);
    QCOMPARE(GeneratorConstants::compoundAssignmentPattern.exactMatch(statement), pattern == 3);
}

void TestGeneratorSupport::compoundPatternGroups()
{
    QRegExp compound = GeneratorConstants::compoundAssignmentPattern;
    QVERIFY(compound.exactMatch(QStringLiteral("LocVar(a) <<= 3;")));
    QCOMPARE(compound.cap(1), QStringLiteral("LocVar"));
    QCOMPARE(compound.cap(2), QStringLiteral("a"));
    QCOMPARE(compound.cap(4), QStringLiteral("<<"));
    QCOMPARE(compound.cap(5), QStringLiteral(" 3"));

    // Greedy: an index right after the access lands in the entry group.
    QRegExp increment = GeneratorConstants::incrementPattern;
    QVERIFY(increment.exactMatch(QStringLiteral("Out(a)(2)++;")));
    QCOMPARE(increment.cap(2), QStringLiteral("a)(2"));
    QCOMPARE(increment.cap(4), QString());
}

void TestGeneratorSupport::errorOfStateOrTransition()
{
    const ErrorException state("bad state", StateId(4));
    QCOMPARE(state.message, std::string("bad state"));
    QCOMPARE(state.kind, int(OrvError::State));
    QCOMPARE(state.stateId, 4);
    QCOMPARE(state.transitionId, -1);

    // The top state (id -1) gives kind transition with both ids -1.
    const ErrorException top("bad top", InvalidStateId);
    QCOMPARE(top.kind, int(OrvError::Transition));
    QCOMPARE(top.stateId, -1);
    QCOMPARE(top.transitionId, -1);

    const ErrorException transition("Incomplete transition (source state is missing)", TransitionId(9));
    QCOMPARE(transition.kind, int(OrvError::Transition));
    QCOMPARE(transition.stateId, -1);
    QCOMPARE(transition.transitionId, 9);

    const OrvError copy = transition;
    QCOMPARE(copy.message, transition.message);
    QCOMPARE(copy.transitionId, 9);
}

ORV_TEST_MAIN(TestGeneratorSupport)
#include "tst_generatorsupport.moc"
