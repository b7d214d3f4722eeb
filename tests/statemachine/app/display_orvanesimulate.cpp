// The simulation host of the real Orvane on a real X display (run under
// a virtual X server): a start that fails shows its window, and once the user
// closes it the program ends as a failure, says why on stderr and leaves no
// generated file behind.
#include "Common/ApplicationSettings.h"

#include "DisplayWindows.h"
#include "FakeCompiler.h"
#include "FakeSimulationBlock.h"
#include "OrvaneProcess.h"
#include "ProgramRun.h"
#include "SimulationDocuments.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WaitFor.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

using OrvTest::FakeCompiler;
using OrvTest::FakeSimulationBlock;
using OrvTest::OrvaneProcess;
namespace Documents = OrvTest::SimulationDocuments;

namespace {

// Four minutes is an upper bound, not a delay: the window waits return as soon as the window shows
// or Orvane ends, so only a hung run costs the whole time.
const int BuildTimeoutMs = 240000;

} // namespace

// Both tests start a fresh Orvane for each row but share one folder, one document and one set of
// stored settings. Whatever a row changes in the settings lasts into the next, so each test sets
// the compiler path itself before it starts the program.
class DisplayOrvaneSimulate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void failedStartIsAFailure_data();
    void failedStartIsAFailure();
    void logWindowWaitIsSaid_data();
    void logWindowWaitIsSaid();

private:
    // Holds the document and its helper source, and is the working directory of the runs, so the
    // relative "-path" folders are looked for in here.
    QTemporaryDir dir_;
    // Told once to fail; a run meets it only when its path is put into the settings, as the "build
    // fails" row does.
    FakeCompiler compiler_;
};

void DisplayOrvaneSimulate::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "no X display: run this test through ctest, on a virtual X server");
    // When a check in initTestCase fails, Qt Test runs none of the tests, so a missing tool is
    // named here once instead of showing up as a puzzling failure in each row.
    QVERIFY2(OrvTest::runProgram(QStringLiteral("xdotool"), {"version"}, QString(), 10000).status == 0, "xdotool is missing");
    QVERIFY(dir_.isValid());
    QVERIFY(compiler_.isValid());
    compiler_.setBehaviour(FakeCompiler::Fail);
    // The started Orvane learns its compiler from the stored settings and not from its arguments,
    // so the test has to open them under the program's own organisation and application names
    // before it sets anything.
    ApplicationSettings::instance()->initialise(ApplicationSettings::OrganisationName,
                                                ApplicationSettings::ApplicationName);
    ApplicationSettings::instance()->setCompilerType(QStringLiteral("GCC"));
    // An external source: the access macros header is written too.
    QVERIFY(OrvTest::writeFile(dir_.filePath(QStringLiteral("helper.c")), "int helper(void) { return 1; }\n"));
    QVERIFY(Documents::writePump(dir_.filePath(QStringLiteral("pump.xml")), dir_.filePath(QStringLiteral("helper.c"))));
}

void DisplayOrvaneSimulate::failedStartIsAFailure_data()
{
    QTest::addColumn<bool>("buildFails");
    QTest::addColumn<QString>("window"); // how the shown window's name starts
    QTest::addColumn<QString>("reason");
    QTest::newRow("no block at the channel")
        << false << "Connection Error" << "Cannot start the simulation, the Scicos Block is not responding";
    // The channel has no block in this row either, so it also shows that a failed build is
    // reported as the reason ahead of the missing block.
    QTest::newRow("build fails") << true << "Simulation Log" << "Build error:";
}

void DisplayOrvaneSimulate::failedStartIsAFailure()
{
    QFETCH(bool, buildFails);
    QFETCH(QString, window);
    QFETCH(QString, reason);
    // With type GCC an empty path still counts as a chosen compiler, so the first row gets past
    // the compiler check and fails at the channel.
    ApplicationSettings::instance()->setCompilerPath(buildFails ? compiler_.path() : QString());
    // A folder for each row, so that files left by one cannot be taken for another's: "build
    // fails" gives "out-build-fails".
    const QString folder = QStringLiteral("out-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), '-');

    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    // Qt takes its platform plugin from this variable when it is set; a value inherited from the
    // test's environment could keep the windows off the X display.
    orvane.unsetVariable(QStringLiteral("QT_QPA_PLATFORM"));
    orvane.start({"-simulate", "-channel", FakeSimulationBlock::uniqueName(), "-id", "3", "-path", folder,
                  dir_.filePath(QStringLiteral("pump.xml"))},
                 dir_.path());
    QStringList seen;
    // The wait also ends when Orvane does, so an early exit is reported by the next check with its
    // stderr instead of after the full timeout.
    QVERIFY2(OrvTest::waitFor(
                 [&] {
                     seen = OrvTest::shownWindows();
                     return seen.filter(QRegularExpression("^" + window)).size() > 0 || !orvane.isRunning();
                 },
                 BuildTimeoutMs),
             qPrintable(seen.join(QStringLiteral(", "))));
    QVERIFY2(orvane.isRunning(), qPrintable(orvane.standardError()));

    // Escape closes the box and the log window, as a user may.
    QVERIFY(OrvTest::pressKeyIn("^" + window, QStringLiteral("Escape")));
    QVERIFY(orvane.waitForFinished(BuildTimeoutMs));
    // Checked before the status, because an exit code says nothing after a crash.
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.exitCode(), 1);
    const QString error = orvane.standardError();
    // Only the start is compared: "Build error:" is followed by text that this test does not fix.
    QVERIFY2(error.startsWith(QStringLiteral("Orvane: ") + reason), qPrintable(error));
    const QString work = dir_.filePath(folder + QStringLiteral("/tmp_orv_gen_files"));
    // The folder itself must be gone, not just emptied; any files still in it are listed in the
    // failure text.
    QVERIFY2(!QFileInfo::exists(work), qPrintable(QDir(work).entryList(QDir::Files).join(' ')));
}

void DisplayOrvaneSimulate::logWindowWaitIsSaid_data()
{
    QTest::addColumn<QStringList>("options"); // "<block>": a block's channel, "<nobody>": one nobody serves
    QTest::addColumn<bool>("chosen");         // whether the settings name a compiler
    QTest::addColumn<int>("told");            // the failure handshake's mode, -1: none
    QTest::addColumn<QStringList>("said");    // stderr while the log window waits; "<channel>", "<socket>"

    const QString document = dir_.filePath(QStringLiteral("pump.xml"));
    // arg() replaces the lowest marker left, so this call fills %1 with the document and leaves %2
    // for the rows: empty where no block is linked, the closing link as a second way out where one
    // is.
    const QString wait = QStringLiteral("Orvane: the log window \"Simulation Log (%1)\" waits to be closed (the "
                                        "program ends then%2, with status 1)")
                             .arg(document);
    const QString notReported = QStringLiteral("Orvane: the failure could not be reported to the block: ");
    // The placeholders stay in the text until the test function runs, since the channel name is
    // made there.
    const QString timedOut = QStringLiteral("Connection timed out: no simulation block answered on channel "
                                            "\"<channel>\" (socket <socket>) within 10 s");
    QTest::newRow("no block answers") << QStringList{"-channel", "<nobody>", "-id", "3", "-path", "out", "-bgsim"}
                                      << true << -1 << QStringList{"Orvane: " + timedOut, wait.arg(QString())};
    // Without a channel there is nowhere to report the failure, so no line about the block is
    // expected, unlike in the next row.
    QTest::newRow("no -channel") << QStringList{"-id", "3", "-bgsim"} << true << -1
                                 << QStringList{"Orvane: Mandatory option \" -channel \" is missing",
                                                wait.arg(QString())};
    QTest::newRow("no -id, nobody serves the channel")
        << QStringList{"-channel", "<nobody>", "-bgsim"} << true << -1
        << QStringList{"Orvane: Mandatory option \" -id \" is missing", notReported + timedOut, wait.arg(QString())};
    // Escape skips the selection as Skip does: nothing is stored.
    QTest::newRow("compiler selection skipped")
        << QStringList{"-channel", "<block>", "-id", "3", "-path", "out", "-bgsim"} << false << 5
        << QStringList{"Orvane: no usable compiler is configured: choose one in the compiler selection window "
                       "\"Orvane\" (Select stores it; the start goes on once the window is closed)",
                       "Orvane: no compiler is chosen, so the simulation library cannot be built: choose one with "
                       "\"Orvane -install\", or set \"CodeGeneration/CompilerType\" and "
                       "\"CodeGeneration/CompilerPath\" in the settings",
                       wait.arg(QStringLiteral(", or when the block closes the link"))};
}

// "-bgsim" with a display: a start that fails shows the log window until it
// is closed, and stderr says so after the reason, while the window waits.
void DisplayOrvaneSimulate::logWindowWaitIsSaid()
{
    QFETCH(QStringList, options);
    QFETCH(bool, chosen);
    QFETCH(int, told);
    QFETCH(QStringList, said);
    // Clears the fake compiler's path, which the "build fails" row leaves in the shared settings.
    ApplicationSettings::instance()->setCompilerPath(QString());
    FakeSimulationBlock block;
    QVERIFY(block.listen());
    const QString nobody = FakeSimulationBlock::uniqueName();
    options.replaceInStrings(QStringLiteral("<block>"), block.serverName());
    options.replaceInStrings(QStringLiteral("<nobody>"), nobody);
    said.replaceInStrings(QStringLiteral("<channel>"), nobody);
    // On Unix a local server with a plain name has its socket in the temporary folder, and the
    // message gives that full path.
    said.replaceInStrings(QStringLiteral("<socket>"), QDir::tempPath() + QLatin1Char('/') + nobody);
    QTemporaryDir settings; // empty: no compiler chosen

    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.unsetVariable(QStringLiteral("QT_QPA_PLATFORM"));
    // Qt looks for the user's settings under this folder, so the GCC choice stored by initTestCase
    // is out of sight for this run.
    if (!chosen)
        orvane.setVariable(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
    orvane.start(QStringList{"-simulate"} + options + QStringList{dir_.filePath(QStringLiteral("pump.xml"))},
                 dir_.path());
    // The start goes on only once the selection is closed, so this has to come before the
    // handshake is read.
    if (!chosen) {
        QVERIFY(OrvTest::waitFor([&] { return OrvTest::shownWindows().contains("Orvane") || !orvane.isRunning(); },
                                 BuildTimeoutMs));
        // Anchored at both ends, so that a window whose name merely begins with "Orvane" does not
        // get the key.
        QVERIFY(OrvTest::pressKeyIn(QStringLiteral("^Orvane$"), QStringLiteral("Escape")));
    }
    if (told >= 0) {
        // The link stays open: the block's end would end the wait.
        const FakeSimulationBlock::Handshake handshake = block.readHandshake(BuildTimeoutMs);
        QVERIFY2(handshake.complete, qPrintable(orvane.standardError()));
        QCOMPARE(handshake.mode, told);
    }
    QVERIFY(OrvTest::waitFor(
        [&] {
            return OrvTest::shownWindows().filter(QRegularExpression("^Simulation Log")).size() > 0 ||
                   !orvane.isRunning();
        },
        BuildTimeoutMs));
    // The line about the wait is the last one expected; once it has arrived the earlier ones have
    // too, and the whole of stderr can be compared.
    QVERIFY2(orvane.waitForStandardError(said.last()), qPrintable(orvane.standardError()));
    // Still running here means that the line was written while the window waits, not on the way
    // out.
    QVERIFY2(orvane.isRunning(), qPrintable(orvane.standardError()));
    // Each line ends with a newline, so the split leaves an empty last item: "a\nb\n" gives "a",
    // "b" and "". Comparing the full list also catches any extra line.
    QCOMPARE(orvane.standardError().split(QLatin1Char('\n')), said + QStringList{QString()});

    QVERIFY(OrvTest::pressKeyIn(QStringLiteral("^Simulation Log"), QStringLiteral("Escape")));
    QVERIFY(orvane.waitForFinished(BuildTimeoutMs));
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.exitCode(), 1);
}

ORV_TEST_MAIN(DisplayOrvaneSimulate)
#include "display_orvanesimulate.moc"
