// The simulation main road: the real Orvane started by a block.
#include "Common/ApplicationSettings.h"

#include "EndingSignals.h"
#include "FakeCompiler.h"
#include "FakeSimulationBlock.h"
#include "FileCalls.h"
#include "OrvaneProcess.h"
#include "ProcessRuns.h"
#include "SimulationDocuments.h"
#include "TestEnvironment.h"
#include "WaitFor.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>

#include <chrono>
#include <csignal>
#include <iterator>
#include <thread>

using OrvTest::FakeSimulationBlock;
using OrvTest::OrvaneProcess;
namespace Documents = OrvTest::SimulationDocuments;

namespace {

const int BuildTimeoutMs = 240000; // generation and a g++ build come first

QByteArray pumpInputs(qint32 level)
{
    return FakeSimulationBlock::word(level) + QByteArray("\x01\x02\x03", 3);
}

double real(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<double>(bytes.constData() + offset);
}

} // namespace

class TestOrvaneSimulate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void stepsInLockStepUntilTheBlockCloses();
    void machineWithoutOutputsEndedByTheTerminationSignal_data();
    void machineWithoutOutputsEndedByTheTerminationSignal();
    void serverThatAppearsLate();
    void oneSignalAtAnyMomentCleansUp_data();
    void oneSignalAtAnyMomentCleansUp();
    void signalBeforeTheBuildEndsTheHost_data();
    void signalBeforeTheBuildEndsTheHost();
    void signalDuringTheBuild_data();
    void signalDuringTheBuild();

private:
    QStringList arguments(const QString &channel, const QString &document, bool background = true,
                          const QString &folder = QStringLiteral("out")) const;

    QTemporaryDir dir_;
    QString pump_;
    QString lamp_;
};

void TestOrvaneSimulate::initTestCase()
{
    QVERIFY(dir_.isValid());
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->initialise(ApplicationSettings::OrganisationName, ApplicationSettings::ApplicationName);
    settings->setCompilerType(QStringLiteral("GCC"));
    settings->setCompilerPath(QString()); // g++ from PATH
    pump_ = dir_.filePath(QStringLiteral("pump.xml"));
    lamp_ = dir_.filePath(QStringLiteral("lamp.xml"));
    QVERIFY(Documents::writePump(pump_));
    QVERIFY(Documents::writeLamp(lamp_));
}

QStringList TestOrvaneSimulate::arguments(const QString &channel, const QString &document, bool background,
                                          const QString &folder) const
{
    QStringList list{QStringLiteral("-simulate"), QStringLiteral("-channel"), channel, QStringLiteral("-id"),
                     QStringLiteral("3"), QStringLiteral("-path"), dir_.filePath(folder)};
    if (background)
        list << QStringLiteral("-bgsim");
    return list << document;
}

void TestOrvaneSimulate::stepsInLockStepUntilTheBlockCloses()
{
    FakeSimulationBlock block;
    QVERIFY(block.listen());
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.start(arguments(block.serverName(), pump_));

    const FakeSimulationBlock::Handshake handshake = block.readHandshake(BuildTimeoutMs);
    QVERIFY2(handshake.complete, qPrintable(orvane.standardError() + orvane.standardOutput()));
    QCOMPARE(handshake.mode, 0);
    QCOMPARE(handshake.inputSize, Documents::PumpInputSize);
    QCOMPARE(handshake.outputSize, Documents::PumpOutputSize);
    const QString folder = dir_.filePath(QStringLiteral("out/tmp_orv_gen_files"));
    QVERIFY2(QFileInfo::exists(folder + QStringLiteral("/Pump_3.so")), qPrintable(QDir(folder).entryList().join(QLatin1Char(' '))));

    // The first frame goes out at once: the machine is initialised already.
    FakeSimulationBlock::Reply reply = block.step(0, pumpInputs(5), Documents::PumpOutputSize);
    QVERIFY(reply.complete);
    QCOMPARE(int(reply.status), 0);
    QCOMPARE(reply.events, 0u);
    QCOMPARE(real(reply.outputs, 0), 0.0);

    reply = block.step(1, pumpInputs(5), Documents::PumpOutputSize); // start
    QVERIFY(reply.complete);
    QCOMPARE(reply.events, 1u); // started

    // Two frames merged in one write, then one split over two writes.
    const QByteArray a = FakeSimulationBlock::inputFrame(0, pumpInputs(21));
    const QByteArray b = FakeSimulationBlock::inputFrame(0, pumpInputs(-4));
    const QByteArray c = FakeSimulationBlock::inputFrame(2, pumpInputs(8)); // stop
    block.send(a + b + c.left(6));
    FakeSimulationBlock::Reply first = block.readReply(Documents::PumpOutputSize);
    FakeSimulationBlock::Reply second = block.readReply(Documents::PumpOutputSize);
    QVERIFY(first.complete && second.complete);
    QCOMPARE(real(first.outputs, 0), 42.0);
    QCOMPARE(real(second.outputs, 0), -8.0);
    QCOMPARE(real(second.outputs, 8), real(first.outputs, 8) + 1.0);
    QCOMPARE(first.events, 0u);
    QVERIFY(block.staysQuiet(200)); // the third frame is not whole yet
    block.send(c.mid(6));
    reply = block.readReply(Documents::PumpOutputSize);
    QVERIFY(reply.complete);
    QCOMPARE(reply.events, 2u); // stopped

    block.closeClient();
    QVERIFY(orvane.waitForFinished());
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.exitCode(), 0);
    QVERIFY2(!QFileInfo::exists(folder), qPrintable(QDir(folder).entryList().join(QLatin1Char(' '))));
}

void TestOrvaneSimulate::machineWithoutOutputsEndedByTheTerminationSignal_data()
{
    QTest::addColumn<int>("signal"); // 0: the termination semaphore

    QTest::newRow("semaphore") << 0;
    // The signals take the semaphore's way out and clean up the same.
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestOrvaneSimulate::machineWithoutOutputsEndedByTheTerminationSignal()
{
    QFETCH(int, signal);

    FakeSimulationBlock block;
    QVERIFY(block.listen());
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.start(arguments(block.serverName(), lamp_));
    const FakeSimulationBlock::Handshake handshake = block.readHandshake(BuildTimeoutMs);
    QVERIFY2(handshake.complete, qPrintable(orvane.standardError() + orvane.standardOutput()));
    QCOMPARE(handshake.inputSize, Documents::LampInputSize);
    QCOMPARE(handshake.outputSize, 0);
    for (int step = 0; step < 3; ++step) {
        block.send(FakeSimulationBlock::inputFrame(1, QByteArray(1, '\x07')));
        // Status byte and the event word: toggled on every step.
        QCOMPARE(block.read(5), QByteArray("\x00\x01\x00\x00\x00", 5));
    }
    if (signal == 0)
        orvane.terminate();
    else
        orvane.sendSignal(signal);
    QVERIFY(orvane.waitForFinished());
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(dir_.filePath(QStringLiteral("out/tmp_orv_gen_files"))));
    QVERIFY(block.waitForClientGone());
}

void TestOrvaneSimulate::serverThatAppearsLate()
{
    const QString name = FakeSimulationBlock::uniqueName();
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.start(arguments(name, lamp_));
    QVERIFY(orvane.waitForStarted());
    // No server while the library is built and for a while after: Orvane
    // keeps trying (it gives up after ten seconds without a server).
    QTest::qWait(1500);
    FakeSimulationBlock block;
    QVERIFY(block.listen(name));
    const FakeSimulationBlock::Handshake handshake = block.readHandshake(BuildTimeoutMs);
    QVERIFY2(handshake.complete, qPrintable(orvane.standardError() + orvane.standardOutput()));
    QCOMPARE(handshake.mode, 0);
    block.closeClient();
    QVERIFY(orvane.waitForFinished());
    QCOMPARE(orvane.exitCode(), 0);
}

void TestOrvaneSimulate::oneSignalAtAnyMomentCleansUp_data()
{
    QTest::addColumn<bool>("background");
    QTest::newRow("-bgsim") << true;
    // The dialog on the test's platform without windows; paused, it holds
    // the frame it got.
    QTest::newRow("dialog") << false;
}

// One signal at a moment of the host's life: while it builds the library
// for a block that is not there yet, or at once or some milliseconds after
// the block closed the link (the host sees the close, leaves its event loop,
// cleans up, ends). Every time the host ends as one signal asks: it cleans up
// and exits with status 0.
void TestOrvaneSimulate::oneSignalAtAnyMomentCleansUp()
{
    QFETCH(bool, background);
    const int StartUp = -1;
    const int moments[] = {StartUp, 0, 1, 2, 3, 5, 8, 12, 17, 23, 30, 40, 55, 75, 100};
    const QString folder = dir_.filePath(QStringLiteral("out/tmp_orv_gen_files"));
    for (int run = 0; run < int(std::size(moments)); ++run) {
        const int signal = run % 2 ? SIGINT : SIGTERM;
        const QString what = QStringLiteral("run %1, signal %2 %3: ").arg(run).arg(signal).arg(
            moments[run] == StartUp ? QStringLiteral("in the start-up")
                                    : QStringLiteral("%1 ms after the close").arg(moments[run]));
        FakeSimulationBlock block;
        OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
        // As a user's block starts it: nothing else waits at the end.
        orvane.setTerminationSemaphoreNamed(false);
        if (moments[run] == StartUp) {
            orvane.start(arguments(FakeSimulationBlock::uniqueName(), lamp_, background));
            QVERIFY2(OrvTest::waitFor([&] { return QFileInfo::exists(folder) || !orvane.isRunning(); }, BuildTimeoutMs),
                     qPrintable(what));
        } else {
            QVERIFY(block.listen());
            orvane.start(arguments(block.serverName(), lamp_, background));
            QVERIFY2(block.readHandshake(BuildTimeoutMs).complete, qPrintable(what + orvane.standardError()));
            for (int step = 0; step < (background ? 2 : 1); ++step)
                block.send(FakeSimulationBlock::inputFrame(1, QByteArray(1, '\x07')));
            if (background)
                QCOMPARE(block.read(10).size(), 10);
            block.closeClient();
            std::this_thread::sleep_for(std::chrono::milliseconds(moments[run]));
        }
        orvane.sendSignal(signal);

        QVERIFY2(orvane.waitForFinished(BuildTimeoutMs), qPrintable(what));
        QVERIFY2(orvane.exitedNormally(), qPrintable(what));
        QVERIFY2(orvane.exitCode() == 0, qPrintable(what + orvane.standardError()));
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(what + QDir(folder).entryList(QDir::Files).join(' ')));
    }
}

void TestOrvaneSimulate::signalBeforeTheBuildEndsTheHost_data()
{
    QTest::addColumn<int>("signal"); // 0: the termination semaphore
    QTest::addColumn<bool>("background");
    QTest::newRow("SIGTERM") << int(SIGTERM) << true;
    QTest::newRow("SIGINT") << int(SIGINT) << true;
    // The dialog on the test's platform without windows.
    QTest::newRow("dialog, SIGTERM") << int(SIGTERM) << false;
    QTest::newRow("dialog, semaphore") << 0 << false;
}

// One end asked for right after the start, while the program makes its
// application object (held there until the end is taken): handled from the
// first line of main, it ends the host with status 0 before anything is built
// (a default action would end the program by the signal).
void TestOrvaneSimulate::signalBeforeTheBuildEndsTheHost()
{
    QFETCH(int, signal);
    QFETCH(bool, background);
    OrvTest::FakeCompiler compiler;
    ApplicationSettings::instance()->setCompilerPath(compiler.path());
    const auto restore = qScopeGuard([] { ApplicationSettings::instance()->setCompilerPath(QString()); });
    QTemporaryDir rowDir(dir_.filePath(QStringLiteral("row-XXXXXX")));
    QVERIFY(rowDir.isValid());
    const QString held = rowDir.filePath(QStringLiteral("held"));
    OrvTest::FileCalls calls(rowDir.filePath(QStringLiteral("calls.log")));
    calls.holdAfterLoading(QStringLiteral("/platforms/"), held);
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.setTerminationSemaphoreNamed(signal == 0);
    orvane.start(arguments(FakeSimulationBlock::uniqueName(), lamp_, background));
    QVERIFY2(OrvTest::waitFor([&] { return QFileInfo::exists(held) || !orvane.isRunning(); }, 60000),
             "the host neither loaded its platform nor ended");
    QVERIFY2(QFileInfo::exists(held), qPrintable(orvane.standardError()));
    if (signal == 0) {
        orvane.terminate();
    } else {
        orvane.sendSignal(signal);
        QVERIFY2(OrvTest::waitFor([&] { return OrvTest::signalTaken(orvane.processId(), signal); }),
                 "the host did not take the signal");
    }
    QVERIFY(QFile::remove(held));

    QVERIFY(orvane.waitForFinished());
    QVERIFY2(orvane.exitedNormally(), qPrintable(orvane.standardError()));
    QVERIFY2(orvane.exitCode() == 0, qPrintable(orvane.standardError()));
    QVERIFY(!compiler.ran());
    QVERIFY(!QFileInfo::exists(dir_.filePath(QStringLiteral("out/tmp_orv_gen_files"))));
}

void TestOrvaneSimulate::signalDuringTheBuild_data()
{
    QTest::addColumn<bool>("toTheCompiler"); // the compiler alone, else the host's process group
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("twice");    // a second one once the host took the first
    QTest::addColumn<bool>("pastTerm"); // a compiler that goes on after SIGTERM
    QTest::addColumn<QString>("ended"); // how the host ended
    QTest::addColumn<QString>("said");  // its lines on stderr

    // A terminal's Ctrl+C and its close reach every process of its
    // foreground group: the host stops its build at once, SIGKILL ending a
    // compiler that outlives SIGTERM, and ends as asked.
    const QString asked = QStringLiteral("Orvane: The build was stopped: the program was asked to end\n");
    QTest::newRow("SIGINT to the group") << false << int(SIGINT) << false << true << "exited with status 130"
                                         << asked;
    QTest::newRow("SIGHUP to the group") << false << int(SIGHUP) << false << true << "exited with status 129"
                                         << asked;
    QTest::newRow("SIGTERM to the group, a compiler that ends on it")
        << false << int(SIGTERM) << false << false << "exited with status 143" << asked;
    // A closed terminal sends SIGHUP twice: one request.
    QTest::newRow("two SIGHUPs to the group") << false << int(SIGHUP) << true << true << "exited with status 129"
                                              << asked;
    // A second Ctrl+C ends the host at once, and its build with it.
    QTest::newRow("two SIGINTs to the group") << false << int(SIGINT) << true << true << "ended by signal 2" << "";
    // A build that a signal stopped is no failure: the host says so and
    // ends with the signal's status.
    QTest::newRow("SIGTERM to the compiler")
        << true << int(SIGTERM) << false << false << "exited with status 143"
        << "Orvane: The build was stopped (the compiler ended by SIGTERM)\n";
    QTest::newRow("SIGINT to the compiler")
        << true << int(SIGINT) << false << false << "exited with status 130"
        << "Orvane: The build was stopped (the compiler ended by SIGINT)\n";
    QTest::newRow("SIGHUP to the compiler")
        << true << int(SIGHUP) << false << false << "exited with status 129"
        << "Orvane: The build was stopped (the compiler ended by SIGHUP)\n";
}

// A signal while the host builds, its compiler held: the compiler runs in a
// group of its own, so a signal to the host's group reaches the host alone,
// which stops the build; the block is told no failure, and no process of the
// compiler (its driver, its pass) outlives the host.
void TestOrvaneSimulate::signalDuringTheBuild()
{
    QFETCH(bool, toTheCompiler);
    QFETCH(int, signal);
    QFETCH(bool, twice);
    QFETCH(bool, pastTerm);
    QFETCH(QString, ended);
    QFETCH(QString, said);
    OrvTest::FakeCompiler compiler;
    compiler.setBehaviour(pastTerm ? OrvTest::FakeCompiler::HoldPastTerm : OrvTest::FakeCompiler::Hold);
    ApplicationSettings::instance()->setCompilerPath(compiler.path());
    const auto restore = qScopeGuard([] { ApplicationSettings::instance()->setCompilerPath(QString()); });
    QTemporaryDir rowDir(dir_.filePath(QStringLiteral("row-XXXXXX")));
    QVERIFY(rowDir.isValid());
    FakeSimulationBlock block;
    QVERIFY(block.listen());
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.setOwnProcessGroup(true);
    orvane.start(arguments(block.serverName(), lamp_, true, QFileInfo(rowDir.path()).fileName()));
    QVERIFY2(OrvTest::waitFor([&] { return !compiler.heldProcesses().isEmpty() || !orvane.isRunning(); },
                              BuildTimeoutMs),
             "the host neither built nor ended");
    QVERIFY2(orvane.isRunning(), qPrintable(orvane.standardError()));
    const QList<qint64> compilerProcesses = compiler.heldProcesses();

    if (toTheCompiler) {
        QVERIFY(::kill(pid_t(compilerProcesses.first()), signal) == 0);
    } else {
        orvane.sendSignalToGroup(signal);
        QVERIFY2(OrvTest::waitFor([&] { return OrvTest::signalTaken(orvane.processId(), signal); }),
                 "the host did not take the signal");
        if (pastTerm) {
            // The host stops the build; the signal itself did not reach it.
            QVERIFY2(OrvTest::waitFor([&] { return compiler.tookTerm() || !orvane.isRunning(); }),
                     "the host did not stop its build");
            QVERIFY2(OrvTest::anyProcessRuns(compilerProcesses), "the signal ended the compiler");
        }
        if (twice)
            orvane.sendSignalToGroup(signal);
    }
    // Within seconds, while the compiler would hold for ten minutes.
    QVERIFY2(orvane.waitForFinished(60000), "the host did not end while its compiler held");
    const QString end = orvane.exitedNormally() ? QStringLiteral("exited with status %1").arg(orvane.exitCode())
                                                : QStringLiteral("ended by signal %1").arg(orvane.exitCode());
    QVERIFY2(end == ended, qPrintable(end + QLatin1Char('\n') + orvane.standardError()));
    QCOMPARE(orvane.standardError(), said);
    QVERIFY2(OrvTest::waitFor([&] { return !OrvTest::anyProcessRuns(compilerProcesses); }),
             "a compiler process still runs");
    QVERIFY(!compiler.ran());
    QVERIFY(!block.hasClient());
    // Cleaned up, but after a second signal that ended the host at once.
    const bool atOnce = end.startsWith(QLatin1String("ended by"));
    const QString work = rowDir.filePath(QStringLiteral("tmp_orv_gen_files"));
    QVERIFY2(QFileInfo::exists(work) == atOnce, qPrintable(QDir(work).entryList(QDir::Files).join(' ')));
}

ORV_TEST_MAIN(TestOrvaneSimulate)
#include "tst_orvanesimulate.moc"
