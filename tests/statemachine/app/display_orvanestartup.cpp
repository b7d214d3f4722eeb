// The start-up of the real Orvane on a real X display (on a virtual X server),
// with an empty settings folder, as a new user meets it: the compiler
// selection comes first and alone, a signal while it shows ends the program
// before its mode begins, "-install" says by its status whether it stored
// the choice, and the batch modes never wait for a compiler.
#include "DisplayWindows.h"
#include "FakeSimulationBlock.h"
#include "OrvaneProcess.h"
#include "ProcessMaps.h"
#include "ProgramRun.h"
#include "SettingsWaits.h"
#include "TestEnvironment.h"
#include "WaitFor.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <csignal>

using OrvTest::FakeSimulationBlock;
using OrvTest::OrvaneProcess;

namespace {

const int StartTimeoutMs = 60000;

} // namespace

class DisplayOrvaneStartup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void firstStartOffersGccFromPath_data();
    void firstStartOffersGccFromPath();
    void signalWhileTheSelectionShows_data();
    void signalWhileTheSelectionShows();
    void installSaysWhetherItStored_data();
    void installSaysWhetherItStored();
    void batchModesNeverWaitForACompiler_data();
    void batchModesNeverWaitForACompiler();

private:
    // Orvane with the display of the test and the empty settings folder.
    void prepare(OrvaneProcess &orvane) const;
    QVariant setting(const QString &key) const;

    std::unique_ptr<QTemporaryDir> settings_;
};

void DisplayOrvaneStartup::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "no X display: run this test through ctest, on a virtual X server");
    QVERIFY2(OrvTest::runProgram(QStringLiteral("xdotool"), {"version"}, QString(), 10000).status == 0, "xdotool is missing");
}

void DisplayOrvaneStartup::init()
{
    settings_.reset(new QTemporaryDir);
    QVERIFY(settings_->isValid());
}

void DisplayOrvaneStartup::prepare(OrvaneProcess &orvane) const
{
    orvane.setVariable(QStringLiteral("XDG_CONFIG_HOME"), settings_->path());
    orvane.unsetVariable(QStringLiteral("QT_QPA_PLATFORM"));
}

QVariant DisplayOrvaneStartup::setting(const QString &key) const
{
    const QSettings stored(settings_->path() + QStringLiteral("/Vantreso/Orvane RododaZoz.conf"),
                           QSettings::IniFormat);
    return stored.value(key);
}

void DisplayOrvaneStartup::firstStartOffersGccFromPath_data()
{
    QTest::addColumn<bool>("simulate"); // else the system diagram
    QTest::newRow("system diagram") << false;
    // The tour's first simulation, as a block starts it.
    QTest::newRow("-simulate -bgsim") << true;
}

// No compiler stored and g++ on PATH: the selection is the first window,
// with no error box before it, and stderr says what it waits for; confirming
// it (Return: Select) stores g++ from PATH, and the mode goes on without any
// box: the system diagram is shown, the host builds and connects.
void DisplayOrvaneStartup::firstStartOffersGccFromPath()
{
    QFETCH(bool, simulate);
    QTemporaryDir folder;
    FakeSimulationBlock block;
    QVERIFY(block.listen());
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    prepare(orvane);
    const QStringList host{"-simulate", "-channel", block.serverName(), "-id", "try1", "-path", folder.path(),
                           "-bgsim", QStringLiteral(ORV_EXAMPLES_DIR "/door-controller.xml")};
    orvane.start(simulate ? host : QStringList(), folder.path());
    QStringList seen;
    auto waitForWindow = [&](const QString &name) {
        return OrvTest::waitFor(
            [&] {
                const QStringList shown = OrvTest::shownWindows();
                seen += shown;
                return shown.contains(name) || shown.contains(QStringLiteral("ERROR")) || !orvane.isRunning();
            },
            StartTimeoutMs);
    };
    QVERIFY(waitForWindow(QStringLiteral("Orvane")));
    QVERIFY2(!seen.contains(QStringLiteral("ERROR")), qPrintable(seen.join(QStringLiteral(", "))));
    QVERIFY2(orvane.isRunning(), qPrintable(orvane.standardError()));
    // Orvane on the display loaded no GL driver.
    QCOMPARE(OrvTest::mappedGlDrivers(orvane.processId()), QStringList());
    // The line came before the window; it may not have been read yet.
    QVERIFY(OrvTest::waitFor([&] { return orvane.standardError().endsWith(QLatin1Char('\n')); }, StartTimeoutMs));
    QCOMPARE(orvane.standardError(),
             QStringLiteral("Orvane: no usable compiler is configured: choose one in the compiler selection window "
                            "\"Orvane\" (Select stores it; the start goes on once the window is closed)\n"));

    QVERIFY(OrvTest::pressKeyIn(QStringLiteral("^Orvane$"), QStringLiteral("Return")));
    if (simulate) {
        const FakeSimulationBlock::Handshake handshake = block.readHandshake(StartTimeoutMs);
        QVERIFY2(handshake.complete, qPrintable(orvane.standardError()));
        QCOMPARE(handshake.mode, 0);
        block.closeClient();
    } else {
        QVERIFY(waitForWindow(QStringLiteral("Orvane external view")));
        QVERIFY2(!seen.contains(QStringLiteral("ERROR")), qPrintable(seen.join(QStringLiteral(", "))));
        orvane.terminate();
    }
    QCOMPARE(setting(QStringLiteral("CodeGeneration/CompilerType")).toString(), QStringLiteral("GCC"));
    QCOMPARE(setting(QStringLiteral("CodeGeneration/CompilerPath")).toString(), QString());
    QVERIFY(orvane.waitForFinished(StartTimeoutMs));
    QCOMPARE(orvane.exitCode(), 0);
    // Nothing more was said: no refusal, no failure.
    QVERIFY2(orvane.standardError().count(QStringLiteral("Orvane:")) == 1, qPrintable(orvane.standardError()));
}

void DisplayOrvaneStartup::signalWhileTheSelectionShows_data()
{
    QTest::addColumn<QStringList>("arguments"); // "<block>": the block's channel, "<folder>": the run's folder
    QTest::addColumn<int>("signal");

    const QString door = QStringLiteral(ORV_EXAMPLES_DIR "/door-controller.xml");
    QTest::newRow("system diagram, SIGTERM") << QStringList() << int(SIGTERM);
    QTest::newRow("-editor on a new document, SIGINT") << QStringList{"-editor", "<folder>/new.xml"} << int(SIGINT);
    QTest::newRow("-simulate -bgsim, SIGTERM")
        << QStringList{"-simulate", "-channel", "<block>", "-id", "try1", "-path", "<folder>", "-bgsim", door}
        << int(SIGTERM);
    QTest::newRow("-simulate, SIGHUP")
        << QStringList{"-simulate", "-channel", "<block>", "-id", "try1", "-path", "<folder>", door} << int(SIGHUP);
}

// A signal while the compiler selection shows at start ends the program as
// a signal does, before the mode has begun: with status 0 and nothing said
// but the wait, no compiler stored, nothing made in the run's folder, and
// nothing sent to the simulation block (no failure handshake).
void DisplayOrvaneStartup::signalWhileTheSelectionShows()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, signal);
    QTemporaryDir folder;
    FakeSimulationBlock block;
    QVERIFY(block.listen());
    arguments.replaceInStrings(QStringLiteral("<block>"), block.serverName());
    arguments.replaceInStrings(QStringLiteral("<folder>"), folder.path());
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    prepare(orvane);
    orvane.start(arguments, folder.path());
    QVERIFY(OrvTest::waitFor([&] { return OrvTest::shownWindows().contains("Orvane") || !orvane.isRunning(); },
                             StartTimeoutMs));
    QVERIFY2(orvane.isRunning(), qPrintable(orvane.standardError()));

    orvane.sendSignal(signal);
    QVERIFY(orvane.waitForFinished(StartTimeoutMs));
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.standardError(),
             QStringLiteral("Orvane: no usable compiler is configured: choose one in the compiler selection window "
                            "\"Orvane\" (Select stores it; the start goes on once the window is closed)\n"));
    QCOMPARE(orvane.exitCode(), 0);
    QVERIFY2(!block.waitForClient(200), "the program reached for the block");
    QVERIFY(!setting(QStringLiteral("CodeGeneration/CompilerType")).isValid());
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void DisplayOrvaneStartup::installSaysWhetherItStored_data()
{
    QTest::addColumn<bool>("held");  // another run holds the settings folder's lock
    QTest::addColumn<int>("signal"); // sent while the store waits for it; 0: none
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("end"); // how the store gives up

    QTest::newRow("stored") << false << 0 << 0 << QString();
    QTest::newRow("the lock held to the bound") << true << 0 << 1 << "it was still taken after 30 seconds";
    QTest::newRow("SIGTERM while the store waits") << true << int(SIGTERM) << 143 << "the program was asked to end";
}

// "-install": Select (Return) hides the window and stores the choice. Beside
// another run that holds the settings folder's lock the store waits, says
// so, and gives up at its bound or on a signal; nothing is stored then, and
// the status says it: 1, or the signal's.
void DisplayOrvaneStartup::installSaysWhetherItStored()
{
    QFETCH(bool, held);
    QFETCH(int, signal);
    QFETCH(int, status);
    QFETCH(QString, end);
    const QString path = settings_->path() + QStringLiteral("/Vantreso/Orvane RododaZoz.conf");
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    OrvTest::HeldFolderLock lock(QFileInfo(path).path());
    QVERIFY(!held || lock.take());
    const QStringList said =
        held ? OrvTest::settingsWaitLines("Orvane", path, QCoreApplication::applicationPid(), end) : QStringList();

    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    prepare(orvane);
    orvane.start({QStringLiteral("-install")});
    QVERIFY(OrvTest::waitFor([&] { return OrvTest::shownWindows().contains("Orvane") || !orvane.isRunning(); },
                             StartTimeoutMs));
    QVERIFY(OrvTest::pressKeyIn(QStringLiteral("^Orvane$"), QStringLiteral("Return")));
    if (signal != 0) {
        QVERIFY2(orvane.waitForStandardError(said.first(), StartTimeoutMs), qPrintable(orvane.standardError()));
        orvane.sendSignal(signal);
    }
    QVERIFY(orvane.waitForFinished(StartTimeoutMs));
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.standardError().split(QLatin1Char('\n'), Qt::SkipEmptyParts), said);
    QCOMPARE(orvane.exitCode(), status);
    QCOMPARE(setting(QStringLiteral("CodeGeneration/CompilerType")).toString(), held ? QString() : "GCC");
}

void DisplayOrvaneStartup::batchModesNeverWaitForACompiler_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("display");
    QTest::newRow("-target with a display") << "-target" << true;
    QTest::newRow("-microdaq with a display") << "-microdaq" << true;
    QTest::newRow("-target without a display") << "-target" << false;
    QTest::newRow("-microdaq without a display") << "-microdaq" << false;
}

// The batch generators use no compiler: whether or not a display is there,
// they run to their end without asking for one and store none.
void DisplayOrvaneStartup::batchModesNeverWaitForACompiler()
{
    QFETCH(QString, mode);
    QFETCH(bool, display);
    QTemporaryDir output;
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    prepare(orvane);
    if (!display)
        orvane.unsetVariable(QStringLiteral("DISPLAY"));
    orvane.start({mode, "-descr", "examples/machines.txt", "examples/blocks.txt", "-path", output.path()},
                 QStringLiteral(ORV_EXAMPLES_DIR "/.."));
    QVERIFY2(orvane.waitForFinished(StartTimeoutMs), qPrintable(OrvTest::shownWindows().join(QStringLiteral(", "))));
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.exitCode(), 0);
    QVERIFY2(!orvane.standardError().contains(QStringLiteral("Orvane:")), qPrintable(orvane.standardError()));
    QVERIFY(QFileInfo::exists(output.filePath(QStringLiteral("orv.h"))));
    QVERIFY(!setting(QStringLiteral("CodeGeneration/CompilerType")).isValid());
    QVERIFY(!setting(QStringLiteral("CodeGeneration/CompilerPath")).isValid());
}

ORV_TEST_MAIN(DisplayOrvaneStartup)
#include "display_orvanestartup.moc"
