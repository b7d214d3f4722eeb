// Start-up modes of the real Orvane, and its end by the termination signal.
#include "app/CompilerMessages.h"

#include "Common/ApplicationSettings.h"

#include "OrvaneProcess.h"
#include "TestEnvironment.h"

#include <QElapsedTimer>

using OrvTest::OrvaneProcess;

namespace {

const int StartTimeoutMs = 60000;

} // namespace

class TestOrvaneStartup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void modesNotAvailableYet_data();
    void modesNotAvailableYet();
    void otherFirstArgumentEndsTheProgram();
    void windowlessModesRunWithoutDisplay_data();
    void windowlessModesRunWithoutDisplay();
    void installModeRunsUntilTerminated();
    void quitDuringTheCompilerDialogIsKept();
    void compilerMessages();
};

void TestOrvaneStartup::initTestCase()
{
    // No compiler is configured: a mode that checked it would wait on the
    // compiler dialog.
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->initialise(ApplicationSettings::OrganisationName, ApplicationSettings::ApplicationName);
    settings->setCompilerType(QString());
    settings->setCompilerPath(QString());
}

void TestOrvaneStartup::modesNotAvailableYet_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no argument") << QStringList() << "the no-argument mode is not available yet";
    QTest::newRow("-editor") << QStringList{"-editor", "machine.xml"} << "the \"-editor\" mode is not available yet";
}

void TestOrvaneStartup::modesNotAvailableYet()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.start(arguments);
    QVERIFY(orvane.waitForFinished(StartTimeoutMs));
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.exitCode(), 1);
    QVERIFY2(orvane.standardError().contains(QStringLiteral("Orvane: ") + message), qPrintable(orvane.standardError()));
}

void TestOrvaneStartup::otherFirstArgumentEndsTheProgram()
{
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.start({QStringLiteral("-Editor")}); // the modes are case-sensitive
    QVERIFY(orvane.waitForFinished(StartTimeoutMs));
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.exitCode(), 0);
    QVERIFY(!orvane.standardError().contains(QStringLiteral("not available")));
}

void TestOrvaneStartup::windowlessModesRunWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("-target") << QStringList{"-target"};
    QTest::newRow("-microdaq") << QStringList{"-microdaq"};
    QTest::newRow("-simulate -bgsim") << QStringList{"-simulate", "-bgsim"};
}

// A tool chain starts these modes where there is no display and no platform
// choice: they must report their own failure instead of aborting in Qt.
void TestOrvaneStartup::windowlessModesRunWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    qunsetenv("QT_QPA_PLATFORM");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.start(arguments);
    qputenv("QT_QPA_PLATFORM", platform);
    QVERIFY(orvane.waitForFinished(StartTimeoutMs));
    QVERIFY2(orvane.exitedNormally(), qPrintable(orvane.standardError()));
    QVERIFY(orvane.exitCode() != 0);
    QVERIFY2(orvane.standardError().contains(QStringLiteral("Orvane")), qPrintable(orvane.standardError()));
}

void TestOrvaneStartup::installModeRunsUntilTerminated()
{
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.start({QStringLiteral("-install")});
    QVERIFY(orvane.waitForStarted());
    QVERIFY(!orvane.waitForFinished(1500)); // the dialog waits for the user
    orvane.terminate();
    QVERIFY(orvane.waitForFinished(StartTimeoutMs));
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.exitCode(), 0);
}

void TestOrvaneStartup::quitDuringTheCompilerDialogIsKept()
{
    // Without a usable compiler "-simulate" first shows the compiler dialog,
    // modally, before the program's event loop runs. A quit then must still
    // end the program; the run that follows cannot build and fails.
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.start({"-simulate", "-channel", "orv-nobody", "-id", "1", "-bgsim", "machine.xml"});
    QVERIFY(orvane.waitForStarted());
    QVERIFY(!orvane.waitForFinished(1500));
    orvane.terminate();
    QVERIFY(orvane.waitForFinished(StartTimeoutMs));
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.exitCode(), 1);
}

void TestOrvaneStartup::compilerMessages()
{
    const QString noCompiler = CompilerMessages::noUsableCompiler();
    const QString install = CompilerMessages::install();
    const QString prefer = QStringLiteral("The automatically detected compilers should be preferred if available.");
    QVERIFY(noCompiler.contains(
        QStringLiteral(">The compiler for simulation has not been found, one compiler must be chosen to simulate.<")));
    QVERIFY(install.contains(QStringLiteral(">Please select one compiler to simulate Orvane.<")));
    for (const QString &text : {noCompiler, install}) {
        QVERIFY(text.contains(QLatin1Char('>') + prefer + QLatin1Char('<')));
        QCOMPARE(text.count(QStringLiteral("color:#0000ff")), 2);
        QCOMPARE(text.count(QStringLiteral("font-size:12pt")), 2);
        QVERIFY(text.contains(QStringLiteral("font-family:'Droid Sans'; font-size:10pt")));
    }
}

ORV_TEST_MAIN(TestOrvaneStartup)
#include "tst_orvanestartup.moc"
