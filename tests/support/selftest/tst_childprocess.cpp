// A function run in a forked child: how it ended and what it wrote on
// stderr, within its bound whatever it leaves behind.
#include "ChildProcess.h"
#include "ProgramRun.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WaitFor.h"

#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

class TestChildProcess : public QObject
{
    Q_OBJECT

private slots:
    void endsAsTheBodyEnds();
    void grandchildHoldingThePipeEndsWithTheChild();
    void hungChildFailsItsRow();
};

void TestChildProcess::endsAsTheBodyEnds()
{
    const OrvTest::ChildResult returned = OrvTest::runInChild([] { std::fprintf(stderr, "said"); });
    QVERIFY(returned.exited && !returned.signaled && !returned.timedOut);
    QCOMPARE(returned.exitCode, 0);
    QCOMPARE(returned.standardError, QByteArray("said"));

    const OrvTest::ChildResult exited = OrvTest::runInChild([] { _exit(3); });
    QVERIFY(exited.exited);
    QCOMPARE(exited.exitCode, 3);

    const OrvTest::ChildResult aborted = OrvTest::runInChild([] { std::abort(); });
    QVERIFY(aborted.signaled && !aborted.exited && !aborted.timedOut);
    QCOMPARE(aborted.signal, SIGABRT);
}

// A process that the child started and left behind keeps the child's stderr
// open: the child's end is the end of the wait, and the leftover ends with
// the child's process group.
void TestChildProcess::grandchildHoldingThePipeEndsWithTheChild()
{
    const OrvTest::ChildResult result = OrvTest::runInChild([] {
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            pause();
            _exit(0);
        }
        std::fprintf(stderr, "%d", int(grandchild));
        std::fflush(stderr);
        _exit(grandchild > 0 ? 0 : 1);
    });
    QVERIFY2(result.exited && result.exitCode == 0, result.standardError.constData());
    const QString stat = QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(result.standardError));
    // Gone, or a zombie of the process that took it over.
    QVERIFY2(OrvTest::waitFor([&stat] {
                 const QByteArray fields = OrvTest::readFile(stat);
                 return fields.isEmpty() || fields.mid(fields.lastIndexOf(')') + 2, 1) == "Z";
             }),
             qPrintable(stat));
}

// orv_child_bounds runs a child that hangs, with a grandchild that holds its
// stderr, and a shell whose program hangs, each at a bound of half a second:
// those rows fail with the bound and what was written, and the next rows run.
void TestChildProcess::hungChildFailsItsRow()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const OrvTest::ProgramRun run = OrvTest::runProgram(QStringLiteral(ORV_CHILD_BOUNDS), {}, folder.path(), 60000);
    QVERIFY2(run.output.contains(
                 QStringLiteral("FAIL!  : ChildBounds::hangs(hangs) The child did not end within its bound of 0.5 s: "
                                "it was killed with its process group. Its standard error so far:\nstarted\n")),
             qPrintable(run.output));
    QVERIFY2(run.output.contains(
                 QStringLiteral("FAIL!  : ChildBounds::programHangs(hangs) sh did not end within its bound of 0.5 s: "
                                "it was killed with its process group. Its output so far:\nstarted\n")),
             qPrintable(run.output));
    QVERIFY2(run.output.contains(QStringLiteral("PASS   : ChildBounds::hangs(ends)")), qPrintable(run.output));
    QVERIFY2(run.output.contains(QStringLiteral("PASS   : ChildBounds::programHangs(ends)")), qPrintable(run.output));
    QVERIFY2(run.output.contains(QStringLiteral("Totals: 4 passed, 2 failed")), qPrintable(run.output));
    QCOMPARE(run.status, 2);
}

ORV_TEST_MAIN(TestChildProcess)
#include "tst_childprocess.moc"
