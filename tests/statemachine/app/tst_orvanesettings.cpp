// The real Orvane's settings: the compiler that a run without a display
// stores, over the files that QSettings reads, a settings file that it
// cannot read or write, and a file system with few blocks free.
#include "simulation/CompilerType.h"
#include "simulation/DetectedCompilers.h"

#include "Common/ApplicationSettings.h"

#include "files/SettingsFile.h"

#include "FileCalls.h"
#include "OrvaneProcess.h"
#include "SettingsRuns.h"
#include "SettingsWaits.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

#include <csignal>

using OrvTest::OrvaneProcess;
using OrvTest::SettingsFault;

namespace {

const int StartTimeoutMs = 60000;

// -simulate stores a compiler before anything else; without a channel it
// ends at once, with status 1.
const QStringList StoresTheCompiler = {"-simulate", "-bgsim"};

const QByteArray CompilerSettings = "[CodeGeneration]\nCompilerPath=/opt/gcc-12/bin/g++\nCompilerType=GCC\n";

// Settings of an editor used for a while, without a compiler.
QByteArray editorSettings()
{
    return "[Editor]\nRecentFiles=/a.xml, /b.xml\nWindowState=@ByteArray(" + QByteArray(200, 'x') + ")\n\n"
           + OrvTest::historyKeys(20);
}

QString gxx()
{
    return DetectedCompilers().executablePath(CompilerType::GCC);
}

QString chosenWithoutDisplay(const QString &when)
{
    return QStringLiteral("Orvane: no compiler was configured: simulations are built with %1 %2").arg(gxx(), when);
}

// Orvane on settings in folders.
void runOn(OrvaneProcess &orvane, const OrvTest::SettingsFolders &folders)
{
    orvane.setVariable(QStringLiteral("XDG_CONFIG_HOME"), folders.config);
    orvane.setVariable(QStringLiteral("XDG_CONFIG_DIRS"), folders.system);
}

} // namespace

class TestOrvaneSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void compilerChosenWithoutDisplay_data();
    void compilerChosenWithoutDisplay();
    void settingsFaultsLeaveTheFile_data();
    void settingsFaultsLeaveTheFile();
    void compilerStoreOnFewFreeBlocks_data();
    void compilerStoreOnFewFreeBlocks();
    void compilerStoreWaitsForAStoppedRun();
    void compilerStoreGivesWayToASignal_data();
    void compilerStoreGivesWayToASignal();
    void usersEarlierFileStays();
    void leftoverClearedByARunThatOnlyReads();
    void cleanupTestCase();

private:
    std::unique_ptr<OrvTest::SettingsFaultRuns> faultRuns_;
};

void TestOrvaneSettings::initTestCase()
{
    ApplicationSettings::instance()->initialise(ApplicationSettings::OrganisationName,
                                                ApplicationSettings::ApplicationName);
    registerCompilerTypeNames();
    QVERIFY2(!gxx().isEmpty(), "no g++ on PATH");
}

void TestOrvaneSettings::compilerChosenWithoutDisplay_data()
{
    QTest::addColumn<QByteArray>("userFile"); // none: as the settings left it
    QTest::newRow("no compiler stored") << QByteArray();
    // QSettings reads a key of no name, and never writes one.
    QTest::newRow("a user's file with keys of no name")
        << QByteArray("=x\n[CodeGeneration]\n=/usr/bin/g++\nCompilerType=\n");
}

// Nobody can answer the compiler dialog without a display: an unconfigured
// compiler becomes the g++ found on PATH, stored in one write, and the
// program says so; however the user wrote the file.
void TestOrvaneSettings::compilerChosenWithoutDisplay()
{
    QFETCH(QByteArray, userFile);
    ApplicationSettings *settings = ApplicationSettings::instance();
    const QString path = SettingsFile::userPath(ApplicationSettings::OrganisationName,
                                                ApplicationSettings::ApplicationName);
    if (userFile.isNull())
        settings->setCompilerType(QString());
    else
        QVERIFY(OrvTest::writeFile(path, userFile));
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("calls.log"));
    {
        const OrvTest::FileCalls calls(log);
        OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
        orvane.start(StoresTheCompiler);
        QVERIFY(orvane.waitForFinished(StartTimeoutMs));
        QCOMPARE(orvane.exitCode(), 1); // no channel
        QVERIFY2(orvane.standardError().contains(chosenWithoutDisplay(QStringLiteral("from now on"))),
                 qPrintable(orvane.standardError()));
    }
    QCOMPARE(settings->compilerType(), QStringLiteral("GCC"));
    QCOMPARE(settings->compilerPath(), gxx());
    QCOMPARE(OrvTest::settingsWrites(log, path), 1);

    // Configured now: the next start says nothing of it.
    OrvaneProcess again(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    again.start(StoresTheCompiler);
    QVERIFY(again.waitForFinished(StartTimeoutMs));
    QVERIFY(!again.standardError().contains(QStringLiteral("no compiler was configured")));
}

void TestOrvaneSettings::settingsFaultsLeaveTheFile_data()
{
    OrvTest::addProgramSettingsFaultRows();
}

// The run that needs a compiler reads the one that the user's, the
// organisation's or the system's file names, as QSettings reads it, and
// writes nothing. With none there, it stores the one it chose: a settings
// file that it cannot write or read stays as it was, byte for byte, and the
// run says so once and goes on with its choice for this run only.
void TestOrvaneSettings::settingsFaultsLeaveTheFile()
{
    QFETCH(SettingsFault, fault);
    QFETCH(QString, message);
    const QString skip = OrvTest::settingsFaultSkip(fault);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    const QByteArray editor =
        "[Editor]\nRecentFiles=/a.xml, /b.xml\nWindowState=@ByteArray(" + QByteArray(2000, 'x') + ")\n";
    if (!faultRuns_) {
        faultRuns_ = std::make_unique<OrvTest::SettingsFaultRuns>(
            ORV_ORVANE_EXECUTABLE, StoresTheCompiler, ApplicationSettings::ApplicationName,
            [&](const OrvTest::SettingsFaultRow &row) {
                return row.message.isEmpty() ? CompilerSettings + editor : editor;
            });
    }
    const OrvTest::SettingsRun &run = faultRuns_->run(QTest::currentDataTag());
    const OrvTest::SettingsFolders &folders = faultRuns_->folders(QTest::currentDataTag());
    const QString path = folders.earlierFile(fault);
    const bool compilerRead = message.isEmpty();
    if (run.unsupported)
        QSKIP("no mount namespace of its own here");
    QVERIFY(run.made);
    QVERIFY2(run.exited, qPrintable(run.standardError));
    QCOMPARE(run.exitCode, 1); // no channel
    const QStringList told = run.standardError.split('\n').filter(path);
    QCOMPARE(told, compilerRead ? QStringList() : QStringList{"Orvane: " + message.arg(path)});
    QCOMPARE(run.standardError.contains("no compiler was configured"), !compilerRead);
    if (!compilerRead)
        QVERIFY2(run.standardError.contains(chosenWithoutDisplay(QStringLiteral("for this run only"))),
                 qPrintable(run.standardError));
    QCOMPARE(run.after, run.before);
    QCOMPARE(run.lockAfter, run.lockBefore);
    if (path != folders.userFile())
        QCOMPARE(OrvTest::pathState(folders.userFile()), QByteArray("none"));
}

void TestOrvaneSettings::compilerStoreOnFewFreeBlocks_data()
{
    OrvTest::addFreeBlockRows(editorSettings().size());
}

// However few blocks are free, the compiler's store leaves the earlier file
// byte for byte, said once, and the compiler is this run's only; or the file
// holds every earlier key with the compiler, and the compiler is kept. A
// store that does not fit is found before QSettings writes anything.
void TestOrvaneSettings::compilerStoreOnFewFreeBlocks()
{
    QFETCH(int, freeBlocks);
    QFETCH(bool, hardLinks);
    QFETCH(int, takenAt);
    QFETCH(bool, spaceTaken);
    QFETCH(QString, outcome);
    QTemporaryDir dir;
    const OrvTest::SettingsFolders folders(dir.path(), ApplicationSettings::ApplicationName);
    const QString log = dir.filePath(QStringLiteral("calls.log"));
    OrvTest::SettingsRun run;
    {
        OrvTest::FileCalls calls(log, OrvTest::FileCalls::FillAtSync, takenAt);
        if (!hardLinks)
            calls.withoutHardLinks();
        run = OrvTest::runOverSettings(ORV_ORVANE_EXECUTABLE, StoresTheCompiler, folders, SettingsFault::FullDisk,
                                       editorSettings(), freeBlocks);
    }
    if (run.unsupported)
        QSKIP("no mount namespace of its own here");
    QVERIFY2(run.exited, qPrintable(run.standardError));
    QCOMPARE(run.exitCode, 1); // no channel
    bool stored = false;
    QString difference;
    QVERIFY2(OrvTest::keptOrWhole(run, editorSettings(),
                                  {{"CodeGeneration/CompilerType", "GCC"}, {"CodeGeneration/CompilerPath", gxx()}},
                                  &stored, &difference),
             qPrintable(difference));
    const QString path = folders.userFile();
    const QString unsaved = QStringLiteral("Orvane: Cannot save the settings file %1 (%2)")
                                .arg(path, OrvTest::freeBlockReason(hardLinks, spaceTaken));
    QCOMPARE(run.standardError.split('\n').filter(path), stored ? QStringList() : QStringList{unsaved});
    QVERIFY2(run.standardError.contains(chosenWithoutDisplay(stored ? "from now on" : "for this run only")),
             qPrintable(run.standardError));
    QCOMPARE(OrvTest::settingsWrites(log, path), stored || spaceTaken ? 1 : 0);
    if (!outcome.isEmpty())
        QCOMPARE(QString(stored ? "stored" : "kept"), outcome);
}

// A run stopped in the middle of its change holds the settings folder's
// lock: the compiler's store says once that it waits for it, and at its
// bound refuses, said once, with the file as it is and the compiler this
// run's only. The stopped run, once it goes on, stores its compiler over
// every earlier key.
void TestOrvaneSettings::compilerStoreWaitsForAStoppedRun()
{
    QTemporaryDir dir;
    const OrvTest::SettingsFolders folders(dir.path(), ApplicationSettings::ApplicationName);
    const QString path = folders.userFile();
    QVERIFY(folders.make() && OrvTest::writeFile(path, editorSettings()));
    OrvTest::StoppedSettingsWriter stopped(ORV_ORVANE_EXECUTABLE, StoresTheCompiler, folders, dir.path());
    QVERIFY2(stopped.isStopped(), qPrintable(stopped.failure()));

    OrvaneProcess waiting(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    runOn(waiting, folders);
    waiting.start(StoresTheCompiler);
    QVERIFY(waiting.waitForFinished(90000));
    QCOMPARE(waiting.exitCode(), 1); // no channel
    QCOMPARE(waiting.standardError().split('\n').filter(path),
             OrvTest::settingsWaitLines("Orvane", path, stopped.processId(), "it was still taken after 30 seconds"));
    QVERIFY2(waiting.standardError().contains(chosenWithoutDisplay(QStringLiteral("for this run only"))),
             qPrintable(waiting.standardError()));
    QCOMPARE(OrvTest::readFile(path), editorSettings());

    QCOMPARE(stopped.goOn(), 1); // no channel
    OrvTest::SettingsRun run;
    run.before = "file " + editorSettings();
    run.after = OrvTest::pathState(path);
    bool stored = false;
    QString difference;
    QVERIFY2(OrvTest::keptOrWhole(run, editorSettings(),
                                  {{"CodeGeneration/CompilerType", "GCC"}, {"CodeGeneration/CompilerPath", gxx()}},
                                  &stored, &difference),
             qPrintable(difference));
    QVERIFY(stored);
}

void TestOrvaneSettings::compilerStoreGivesWayToASignal_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

// Waiting for the settings folder's lock, Orvane gives way to one SIGTERM,
// SIGINT or SIGHUP at once: the store is refused, said once, the file stays
// as it is, and the program ends with 128 and the signal's number, without a
// word of a compiler for this run, which builds nothing.
void TestOrvaneSettings::compilerStoreGivesWayToASignal()
{
    QFETCH(int, signal);
    QTemporaryDir dir;
    const OrvTest::SettingsFolders folders(dir.path(), ApplicationSettings::ApplicationName);
    const QString path = folders.userFile();
    QVERIFY(folders.make() && OrvTest::writeFile(path, editorSettings()));
    OrvTest::HeldFolderLock lock(QFileInfo(path).path());
    QVERIFY(lock.take());

    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    runOn(orvane, folders);
    orvane.start(StoresTheCompiler);
    const QStringList lines =
        OrvTest::settingsWaitLines("Orvane", path, QCoreApplication::applicationPid(), "the program was asked to end");
    QVERIFY2(orvane.waitForStandardError(lines.first()), qPrintable(orvane.standardError()));
    orvane.sendSignal(signal);
    QVERIFY(orvane.waitForFinished(60000));
    QVERIFY(orvane.exitedNormally());
    QCOMPARE(orvane.exitCode(), 128 + signal);
    QCOMPARE(orvane.standardError().split('\n').filter(path), lines);
    QVERIFY2(!orvane.standardError().contains(QStringLiteral("no compiler was configured")),
             qPrintable(orvane.standardError()));
    QCOMPARE(OrvTest::readFile(path), editorSettings());
}

// A user's own backup beside the settings, by the name "<file>.earlier",
// is no writer's: the compiler is stored over the current file, and the
// backup stays byte for byte.
void TestOrvaneSettings::usersEarlierFileStays()
{
    QTemporaryDir dir;
    const OrvTest::SettingsFolders folders(dir.path(), ApplicationSettings::ApplicationName);
    const QString path = folders.userFile();
    const QByteArray backup = "[CodeGeneration]\nCompilerPath=/opt/old/bin/g++\nCompilerType=GCC\n\n"
                              "[Editor]\nRecentFiles=/old.xml\n";
    QVERIFY(folders.make() && OrvTest::writeFile(path, editorSettings()) &&
            OrvTest::writeFile(path + ".earlier", backup));
    OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    runOn(orvane, folders);
    orvane.start(StoresTheCompiler);
    QVERIFY(orvane.waitForFinished(StartTimeoutMs));
    QCOMPARE(orvane.exitCode(), 1); // no channel
    QVERIFY2(orvane.standardError().contains(chosenWithoutDisplay(QStringLiteral("from now on"))),
             qPrintable(orvane.standardError()));
    QVariantMap expected = OrvTest::settingsValues(editorSettings());
    expected.insert("CodeGeneration/CompilerType", "GCC");
    expected.insert("CodeGeneration/CompilerPath", gxx());
    QCOMPARE(OrvTest::settingsValues(OrvTest::readFile(path)), expected);
    QCOMPARE(OrvTest::readFile(path + ".earlier"), backup);
}

// A run killed in its change left the earlier file's second name beside a
// file cut at a line's end; the next run finds a compiler and changes
// nothing, and still puts the earlier file back and removes the second
// name, before it reads.
void TestOrvaneSettings::leftoverClearedByARunThatOnlyReads()
{
    QTemporaryDir dir;
    const OrvTest::SettingsFolders folders(dir.path(), ApplicationSettings::ApplicationName);
    const QString path = folders.userFile();
    const QString leftover = path + ".orv-earlier-" + QString::number(OrvTest::goneProcessId());
    const QByteArray earlier = CompilerSettings + "\n" + editorSettings();
    QVERIFY(folders.make() && OrvTest::writeFile(leftover, earlier) &&
            OrvTest::writeFile(path, CompilerSettings + "\n[Editor]\nRecentFiles=/a.xml, /b.xml\n"));
    const QString log = dir.filePath(QStringLiteral("calls.log"));
    {
        const OrvTest::FileCalls calls(log);
        OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
        runOn(orvane, folders);
        orvane.start(StoresTheCompiler);
        QVERIFY(orvane.waitForFinished(StartTimeoutMs));
        QCOMPARE(orvane.exitCode(), 1); // no channel
        QVERIFY2(!orvane.standardError().contains(QStringLiteral("no compiler was configured")),
                 qPrintable(orvane.standardError()));
    }
    QCOMPARE(OrvTest::settingsWrites(log, path), 0);
    QCOMPARE(OrvTest::readFile(path), earlier);
    QCOMPARE(OrvTest::pathState(leftover), QByteArray("none"));
}

void TestOrvaneSettings::cleanupTestCase()
{
    faultRuns_.reset();
}

ORV_TEST_MAIN(TestOrvaneSettings)
#include "tst_orvanesettings.moc"
