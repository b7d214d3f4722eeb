/*
 * Checks that the error list works as a queue: add() puts a record at the end, takeFirst() removes
 * the oldest one, and append() moves the records of another list behind its own. Two helpers load
 * a list with plain messages and empty it again for comparison. Appending a list to itself aborts
 * the program, so that case runs in a child process.
 */
#include "Common/DataStructures/OrvErrorList.h"

#include "ChildProcess.h"
#include "StdStrings.h"
#include "TestEnvironment.h"

#include <csignal>

class TestOrvErrorList : public QObject
{
    Q_OBJECT
private slots:
    void hasErrorsFollowsAddAndClear();
    void takeFirstGivesRecordsInOrder();
    void takeFirstOnEmptyListGivesEmptyGeneralError();
    void appendMovesRecordsBehindOwn();
    void toStringListsOneLinePerRecord();
    void appendToItselfIsInternalError();
};

static void fill(OrvErrorList &list, const std::vector<std::string> &messages)
{
    for (const std::string &message : messages)
        list.add(OrvError(message, OrvError::General));
}

// Leaves the list empty and returns the messages alone; kinds and ids are lost, so tests that care
// about them call takeFirst() themselves.
static std::vector<std::string> drain(OrvErrorList &list)
{
    std::vector<std::string> messages;
    while (list.hasErrors())
        messages.push_back(list.takeFirst().message);
    return messages;
}

void TestOrvErrorList::hasErrorsFollowsAddAndClear()
{
    OrvErrorList list;
    QVERIFY(!list.hasErrors());
    list.add(OrvError("x"));
    QVERIFY(list.hasErrors());
    list.clear();
    QVERIFY(!list.hasErrors());
}

void TestOrvErrorList::takeFirstGivesRecordsInOrder()
{
    OrvErrorList list;
    // An id that does not apply is given as -1: a state error has no transition id, and the other
    // way round.
    list.add(OrvError("state", OrvError::State, 4, -1));
    list.add(OrvError("transition", OrvError::Transition, -1, 9));

    const OrvError first = list.takeFirst();
    QCOMPARE(first.message, std::string("state"));
    QCOMPARE(first.kind, int(OrvError::State));
    QCOMPARE(first.stateId, 4);
    QCOMPARE(first.transitionId, -1);
    QVERIFY(list.hasErrors());

    const OrvError second = list.takeFirst();
    QCOMPARE(second.message, std::string("transition"));
    QCOMPARE(second.kind, int(OrvError::Transition));
    QCOMPARE(second.transitionId, 9);
    QVERIFY(!list.hasErrors());
}

void TestOrvErrorList::takeFirstOnEmptyListGivesEmptyGeneralError()
{
    OrvErrorList list;
    // Taking from an empty list is allowed and returns a blank record. A caller has to ask
    // hasErrors() first to tell "nothing left" from a record.
    const OrvError error = list.takeFirst();
    QCOMPARE(error.message, std::string());
    QCOMPARE(error.kind, int(OrvError::General));
    QCOMPARE(error.stateId, -1);
    QCOMPARE(error.transitionId, -1);
    QVERIFY(!list.hasErrors());
}

void TestOrvErrorList::appendMovesRecordsBehindOwn()
{
    OrvErrorList list;
    OrvErrorList other;
    fill(list, {"a", "b"});
    fill(other, {"c", "d", "e"});

    list.append(other);

    QVERIFY(!other.hasErrors());
    QCOMPARE(drain(list), std::vector<std::string>({"a", "b", "c", "d", "e"}));
}

void TestOrvErrorList::toStringListsOneLinePerRecord()
{
    OrvErrorList list;
    QCOMPARE(list.toString(), std::string());
    fill(list, {"A", "B"});
    QCOMPARE(list.toString(), std::string("- A\n- B\n"));
}

void TestOrvErrorList::appendToItselfIsInternalError()
{
    // The abort would end the whole test run if it happened in this process.
    const OrvTest::ChildResult r = OrvTest::runInChild([] {
        OrvErrorList list;
        list.add(OrvError("a"));
        list.append(list);
    });
    QVERIFY(r.signaled);
    QCOMPARE(r.signal, SIGABRT);
    // The text of the failed condition tells this abort from one with another cause.
    QVERIFY2(r.standardError.contains("&other != this"), r.standardError.constData());
}

ORV_TEST_MAIN(TestOrvErrorList)
#include "tst_orverrorlist.moc"
