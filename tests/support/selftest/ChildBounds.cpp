// A test whose "hangs" row runs a child that never ends, and a grandchild
// that holds the child's stderr: the row fails at the child's bound, and the
// "ends" row passes; the same for a program that a shell starts and waits
// for. tst_childprocess runs it and reads its output.
#include "ChildProcess.h"
#include "ProgramRun.h"
#include "TestEnvironment.h"

#include <QtTest>

#include <unistd.h>

#include <cstdio>

class ChildBounds : public QObject
{
    Q_OBJECT

private slots:
    void hangs_data();
    void hangs();
    void programHangs_data();
    void programHangs();
};

void ChildBounds::hangs_data()
{
    QTest::addColumn<bool>("hanging");
    QTest::newRow("hangs") << true;
    QTest::newRow("ends") << false;
}

void ChildBounds::hangs()
{
    QFETCH(bool, hanging);
    const OrvTest::ChildResult result = OrvTest::runInChild([hanging] {
        std::fprintf(stderr, "started\n");
        std::fflush(stderr);
        if (hanging && fork() >= 0)
            pause();
    }, 500);
    QCOMPARE(result.timedOut, hanging);
}

void ChildBounds::programHangs_data()
{
    hangs_data();
}

void ChildBounds::programHangs()
{
    QFETCH(bool, hanging);
    const QString script = hanging ? "echo started; sleep 100; echo ended" : "echo started";
    const OrvTest::ProgramRun run = OrvTest::runProgram("sh", {"-c", script}, QString(), 500);
    QCOMPARE(run.status == -1, hanging);
}

ORV_TEST_MAIN(ChildBounds)
#include "ChildBounds.moc"
