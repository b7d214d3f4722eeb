/*
 * Runs assertions in a child process and judges them by how the child ended. A condition that
 * holds must give exit code 0 and nothing on standard error, while a broken one must raise SIGABRT
 * and report its condition, file and line.
 */
#include "Common/Assert.h"

#include "ChildProcess.h"
#include "TestEnvironment.h"

#include <csignal>

// Kept on one line so that the test knows the line the report must name.
static void breakInvariant() { const int count = -1; ORV_ASSERT(count >= 0); } static const int brokenLine = __LINE__;

class TestAssert : public QObject
{
    Q_OBJECT
private slots:
    void holdsQuietly();
    void brokenInvariantAbortsWithFileAndLine();
};

void TestAssert::holdsQuietly()
{
    const OrvTest::ChildResult r = OrvTest::runInChild([] { ORV_ASSERT(1 + 1 == 2); });
    QVERIFY(r.exited);
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.standardError.isEmpty());
}

void TestAssert::brokenInvariantAbortsWithFileAndLine()
{
    // The abort would end the test program itself, so it happens in a child.
    const OrvTest::ChildResult r = OrvTest::runInChild(breakInvariant);
    QVERIFY(r.signaled);
    QCOMPARE(r.signal, SIGABRT);
    QVERIFY2(r.standardError.contains("count >= 0"), r.standardError.constData());
    QVERIFY(r.standardError.contains("tst_assert.cpp"));
    QVERIFY(r.standardError.contains("line " + QByteArray::number(brokenLine)));
}

ORV_TEST_MAIN(TestAssert)
#include "tst_assert.moc"
