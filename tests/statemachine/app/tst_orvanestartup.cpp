// Start-up modes of the real Orvane, and its end by the termination signal.
#include "app/ApplicationInitializer.h"
#include "app/CompilerMessages.h"

#include "simulation/CompilerType.h"
#include "simulation/ConfiguredCompiler.h"
#include "simulation/DetectedCompilers.h"

#include "Common/ApplicationSettings.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/Xml/XmlDataManager.h"

#include "files/SettingsFile.h"

#include "FileCalls.h"
#include "OrvaneProcess.h"
#include "SettingsRuns.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WaitFor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>

using OrvTest::OrvaneProcess;

namespace {

// Upper bound in milliseconds for a wait on the child process. A wait ends as soon as its
// condition holds, so the full minute is spent only when a test is about to fail.
const int StartTimeoutMs = 60000;

} // namespace

// Most tests start the built program as a child process and judge it from outside, by its exit
// code, its standard error, the files it leaves and the settings it stores. The codes are
// distinct: 0 after a requested end, 1 for a missing display, 2 for an unknown mode. The last two
// tests start no process and call the message functions directly.
class TestOrvaneStartup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void noArgumentModeShowsTheSystemDiagram();
    void otherFirstArgumentPrintsTheUsage_data();
    void otherFirstArgumentPrintsTheUsage();
    void windowlessModesRunWithoutDisplay_data();
    void windowlessModesRunWithoutDisplay();
    void windowModesNeedADisplay_data();
    void windowModesNeedADisplay();
    void editorModeCreatesAMissingDocument_data();
    void editorModeCreatesAMissingDocument();
    void editorModeKeepsAnExistingDocument();
    void installModeRunsUntilTerminated();
    void compilerMessages();
    void startUpCheckText_data();
    void startUpCheckText();
};

void TestOrvaneStartup::initTestCase()
{
    // QTest calls this once, before the first init(), which already writes through the same
    // settings object. The organisation and application names also lead to the settings file that
    // is checked for the child's writes.
    ApplicationSettings::instance()->initialise(ApplicationSettings::OrganisationName,
                                                ApplicationSettings::ApplicationName);
}

// The window modes check the compiler: a configured one keeps the check quiet.
void TestOrvaneStartup::init()
{
    // QTest runs init() before every test function and every data row, so compiler values stored
    // by one row of startUpCheckText() do not reach the next test.
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->setCompilerType(QStringLiteral("GCC"));
    settings->setCompilerPath(QString()); // g++ from PATH
}

// No argument: the system diagram waits for the user. Ended from outside,
// the program still deletes the machine's hidden editor, which writes its
// window settings in one write, and its code generation dialog, which
// writes its folder.
void TestOrvaneStartup::noArgumentModeShowsTheSystemDiagram()
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    // Emptied first, so that a geometry found at the end can only come from the child's run.
    settings->setWindowGeometry(QByteArray());
    QTemporaryDir dir;
    // The log lies in the temporary folder. The recorder made from it exists before the child
    // starts, and settingsWrites() reads the same path after the child has ended.
    const QString log = dir.filePath(QStringLiteral("calls.log"));
    const OrvTest::FileCalls calls(log);
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.start({});
    // An end asked for before the mode begins would make no window.
    QVERIFY2(orvane.waitForEventLoop(), qPrintable(orvane.standardError())); // the window waits
    orvane.terminate();
    QVERIFY(orvane.waitForFinished(StartTimeoutMs));
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.exitCode(), 0);
    // "Orvane:" with the colon opens the program's own messages, as the usage and display tests
    // show. Other output on standard error, such as a Qt warning, does not fail the test.
    QVERIFY2(!orvane.standardError().contains(QStringLiteral("Orvane:")), qPrintable(orvane.standardError()));
    QVERIFY(!settings->windowGeometry().isEmpty());
    // One write comes from the editor's window settings and one from the dialog's folder. A
    // setting stored in a separate write of its own would raise the count and fail here.
    QCOMPARE(OrvTest::settingsWrites(log, SettingsFile::userPath(ApplicationSettings::OrganisationName,
                                                                 ApplicationSettings::ApplicationName)),
             2);
}

// A word that is nearly a mode and a common help option are both treated as unknown: "--help" also
// ends with 2 and prints to standard error.
void TestOrvaneStartup::otherFirstArgumentPrintsTheUsage_data()
{
    QTest::addColumn<QString>("argument");
    QTest::newRow("-Editor") << "-Editor"; // the modes are case-sensitive
    QTest::newRow("--help") << "--help";
}

void TestOrvaneStartup::otherFirstArgumentPrintsTheUsage()
{
    QFETCH(QString, argument);
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.start({argument});
    QVERIFY(orvane.waitForFinished(StartTimeoutMs));
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.exitCode(), 2);
    // section() with 0 to 6 keeps the first seven fields between newlines: the message line and
    // six fields after it. Later output is not compared, and a usage text with more lines needs a
    // higher end index here.
    QCOMPARE(orvane.standardError().section(QLatin1Char('\n'), 0, 6),
             QStringLiteral("Orvane: unknown mode \"%1\"\n").arg(argument) + ApplicationInitializer::usage());
}

// The rows hold option words only and name no file to work on; a non-zero end is expected from
// each of them.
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
    // The variables are removed from the test's own environment so that the child starts without
    // them. Only the platform is saved: DISPLAY and WAYLAND_DISPLAY stay unset, so the editor and
    // install tests further down have just QT_QPA_PLATFORM to rely on.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    qunsetenv("QT_QPA_PLATFORM");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.start(arguments);
    // Restored before the first QVERIFY, because a failing QVERIFY returns from the function and
    // would leave the later tests without a platform.
    qputenv("QT_QPA_PLATFORM", platform);
    QVERIFY(orvane.waitForFinished(StartTimeoutMs));
    // This is the check against an abort: Qt ends a program that finds no platform with a fatal
    // error, which is a crash and not an exit code.
    QVERIFY2(orvane.exitedNormally(), qPrintable(orvane.standardError()));
    QVERIFY(orvane.exitCode() != 0);
    QVERIFY2(orvane.standardError().contains(QStringLiteral("Orvane")), qPrintable(orvane.standardError()));
}

// The mode column holds the name that the message uses, which differs from the arguments for the
// empty list: there it is "no-argument".
void TestOrvaneStartup::windowModesNeedADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("mode");
    QTest::newRow("no argument") << QStringList() << "no-argument";
    QTest::newRow("-editor") << QStringList{"-editor", "machine.xml"} << "-editor";
    QTest::newRow("-install") << QStringList{"-install"} << "-install";
}

// Where there is no display the window modes say so instead of aborting.
void TestOrvaneStartup::windowModesNeedADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, mode);
    QTemporaryDir folder;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    qunsetenv("QT_QPA_PLATFORM");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    // The child works in the empty temporary folder. The "-editor" row gives a relative name, so a
    // document written in spite of the missing display would land there and be found by the last
    // check.
    orvane.start(arguments, folder.path());
    qputenv("QT_QPA_PLATFORM", platform);
    QVERIFY(orvane.waitForFinished(StartTimeoutMs));
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.exitCode(), 1);
    // The whole of standard error is compared, so an additional line, even a warning from Qt,
    // fails the test.
    QCOMPARE(orvane.standardError(), QStringLiteral("Orvane: the %1 mode shows a window and needs a display; none is "
                                                    "set (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM)\n")
                                         .arg(mode));
    QVERIFY(QDir(folder.path()).isEmpty()); // no document made either
}

// Both rows must produce the same file: the bare name has to be resolved against the child's
// working folder, the absolute path is taken as it is.
void TestOrvaneStartup::editorModeCreatesAMissingDocument_data()
{
    QTest::addColumn<bool>("relative");
    QTest::newRow("name in the current folder") << true;
    QTest::newRow("absolute path") << false;
}

// "-editor new.xml" writes an empty machine that the reader loads, shows its
// window until the termination semaphore is released, and ends with 0.
void TestOrvaneStartup::editorModeCreatesAMissingDocument()
{
    QFETCH(bool, relative);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("new.xml"));
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.start({QStringLiteral("-editor"), relative ? QStringLiteral("new.xml") : path}, folder.path());
    // The condition below also ends when the process is not running, so the start has to be
    // awaited first.
    QVERIFY(orvane.waitForStarted());
    // Waiting for either event avoids a full timeout when the program ends early. The next check
    // tells the two apart and shows what the program printed.
    QVERIFY(OrvTest::waitFor([&] { return QFile::exists(path) || !orvane.isRunning(); }, StartTimeoutMs));
    QVERIFY2(orvane.isRunning(), qPrintable(orvane.standardError()));
    std::string error;
    // The loaded machine belongs to the test, and the unique_ptr deletes it. A null result means
    // that loading failed, with the reason in error.
    std::unique_ptr<TopStateData> machine(XmlDataManager::load(&error, OrvTest::pathText(path)));
    QVERIFY2(machine, error.c_str());
    // The name is a fixed default and is not derived from the file name "new".
    QCOMPARE(machine->name(), std::string("StateMachine"));
    QVERIFY2(orvane.waitForEventLoop(), qPrintable(orvane.standardError())); // the window waits for the user
    orvane.terminate();
    QVERIFY(orvane.waitForFinished(StartTimeoutMs));
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.exitCode(), 0);
    QVERIFY2(!orvane.standardError().contains(QStringLiteral("Orvane:")), qPrintable(orvane.standardError()));
}

// Opening a document and ending without an edit must not write it back.
void TestOrvaneStartup::editorModeKeepsAnExistingDocument()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("door.xml"));
    // The program gets a copy, so that even a failing run leaves the example itself unchanged.
    QVERIFY(QFile::copy(QStringLiteral(ORV_EXAMPLES_DIR "/door-controller.xml"), path));
    const QByteArray before = OrvTest::readFile(path);
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.start({QStringLiteral("-editor"), path});
    QVERIFY2(orvane.waitForEventLoop(), qPrintable(orvane.standardError())); // the document is open
    orvane.terminate();
    QVERIFY(orvane.waitForFinished(StartTimeoutMs));
    QCOMPARE(orvane.exitCode(), 0);
    // Bytes are compared, not machines: saving the same machine again with other formatting would
    // fail too.
    QCOMPARE(OrvTest::readFile(path), before);
}

// Ending the dialog from outside, with no choice made in it, still counts as success.
void TestOrvaneStartup::installModeRunsUntilTerminated()
{
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.start({QStringLiteral("-install")});
    QVERIFY2(orvane.waitForEventLoop(), qPrintable(orvane.standardError())); // the dialog waits for the user
    orvane.terminate();
    QVERIFY(orvane.waitForFinished(StartTimeoutMs));
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.exitCode(), 0);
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
        // The brackets on both sides pin the complete text of one markup element, so words added
        // before or after the sentence fail the check.
        QVERIFY(text.contains(QLatin1Char('>') + prefer + QLatin1Char('<')));
        QCOMPARE(text.count(QStringLiteral("color:#0000ff")), 2);
        QCOMPARE(text.count(QStringLiteral("font-size:12pt")), 2);
        QVERIFY(text.contains(QStringLiteral("font-family:'Droid Sans'; font-size:10pt")));
    }
}

// The last row has a type but no path: a stored type alone counts as an earlier choice, so its
// text is the one for a compiler that was not found.
void TestOrvaneStartup::startUpCheckText_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("firstStart");
    QTest::newRow("nothing chosen yet") << "" << "" << true;
    QTest::newRow("chosen g++ gone") << "GCC" << "/no/such/folder/g++" << false;
    QTest::newRow("chosen Visual C++, none here") << "VC2015" << "" << false;
}

// The compiler dialog of a first start asks for a choice; it says that the
// compiler was not found only when one was chosen before.
void TestOrvaneStartup::startUpCheckText()
{
    QFETCH(QString, type);
    QFETCH(QString, path);
    QFETCH(bool, firstStart);
    registerCompilerTypeNames();
    ApplicationSettings *settings = ApplicationSettings::instance();
    // Replaces the usable GCC setting that init() has just stored.
    settings->setCompilerType(type);
    settings->setCompilerPath(path);
    QVERIFY(!isConfiguredCompilerUsable(DetectedCompilers())); // the check shows the dialog
    QCOMPARE(CompilerMessages::startUpCheck(),
             firstStart ? CompilerMessages::install() : CompilerMessages::noUsableCompiler());
}

// The class with Q_OBJECT is declared in this source file, so its moc output is included below;
// through it QTest finds the private slots by name.
ORV_TEST_MAIN(TestOrvaneStartup)
#include "tst_orvanestartup.moc"
