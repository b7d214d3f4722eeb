// The simulation host of the real Orvane on a real X display (run under
// a virtual X server), without "-bgsim": a start that fails shows its window, and once
// the user closes it the program ends as a failure, says why on stderr and
// leaves no generated file behind.
#include "Common/ApplicationSettings.h"

#include "DisplayWindows.h"
#include "FakeCompiler.h"
#include "FakeSimulationBlock.h"
#include "OrvaneProcess.h"
#include "SimulationDocuments.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WaitFor.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using OrvTest::FakeCompiler;
using OrvTest::FakeSimulationBlock;
using OrvTest::OrvaneProcess;
namespace Documents = OrvTest::SimulationDocuments;

namespace {

const int BuildTimeoutMs = 240000;

} // namespace

class DisplayOrvaneSimulate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void failedStartIsAFailure_data();
    void failedStartIsAFailure();

private:
    QTemporaryDir dir_;
    FakeCompiler compiler_;
};

void DisplayOrvaneSimulate::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "no X display: run this test through ctest, on a virtual X server");
    QVERIFY2(QProcess::execute(QStringLiteral("xdotool"), {"version"}) == 0, "xdotool is missing");
    QVERIFY(dir_.isValid());
    QVERIFY(compiler_.isValid());
    compiler_.setBehaviour(FakeCompiler::Fail);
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
    QTest::newRow("build fails") << true << "Simulation Log" << "Build error:";
}

void DisplayOrvaneSimulate::failedStartIsAFailure()
{
    QFETCH(bool, buildFails);
    QFETCH(QString, window);
    QFETCH(QString, reason);
    ApplicationSettings::instance()->setCompilerPath(buildFails ? compiler_.path() : QString());
    const QString folder = QStringLiteral("out-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), '-');

    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.unsetVariable(QStringLiteral("QT_QPA_PLATFORM"));
    orvane.start({"-simulate", "-channel", FakeSimulationBlock::uniqueName(), "-id", "3", "-path", folder,
                  dir_.filePath(QStringLiteral("pump.xml"))},
                 dir_.path());
    QStringList seen;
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
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.exitCode(), 1);
    const QString error = orvane.standardError();
    QVERIFY2(error.startsWith(QStringLiteral("Orvane: ") + reason), qPrintable(error));
    const QString work = dir_.filePath(folder + QStringLiteral("/tmp_orv_gen_files"));
    QVERIFY2(!QFileInfo::exists(work), qPrintable(QDir(work).entryList(QDir::Files).join(' ')));
}

ORV_TEST_MAIN(DisplayOrvaneSimulate)
#include "display_orvanesimulate.moc"
