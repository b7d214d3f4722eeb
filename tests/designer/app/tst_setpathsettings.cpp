// The settings of the real LumetraGUI: what --setPath leaves over settings
// that it cannot read or write, on a file system with few blocks free,
// killed, or with another run at once; the editor's exit beside a stopped
// run; and the organisation's and the system's files at work.
#include "codegen/GeneratedFile.h"
#include "codegen/LibraryPath.h"

#include "files/GeneratedFiles.h"

#include "DesignerProcess.h"
#include "FileCalls.h"
#include "PanelFiles.h"
#include "ProgramRun.h"
#include "SettingsRuns.h"
#include "SettingsWaits.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "VirtualDisplay.h"
#include "WaitFor.h"

#include <QDir>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include <signal.h>

using OrvTest::SettingsFault;

Q_DECLARE_METATYPE(OrvTest::FileCalls::Kill)

namespace {

// An installation in folder: the image library and the library tree staged
// beside the program.
bool makeInstallation(const QString &folder, QString *error)
{
    const QDir staged(QFileInfo(LX_LUMETRAGUI_EXECUTABLE).dir().filePath("LxGUILib"));
    GeneratedFiles files;
    return QDir().mkpath(folder + "/default-images") && addDirectoryCopy(staged, folder + "/gui-lib", files, error)
           && writeFiles(files, error);
}

// The values that --setPath records for the installation in folder.
QVariantMap installationPaths(const QString &folder)
{
    return {{"defaultImagesPath", folder + "/default-images"}, {"libraryPath", folder + "/gui-lib"}};
}

const QVariantMap EarlierPaths = {{"defaultImagesPath", "/opt/earlier/default-images"},
                                  {"libraryPath", "/opt/earlier/gui-lib"}};

// The installation paths that the settings file at path holds.
QVariantMap recordedPaths(const QString &path)
{
    const QVariantMap values = OrvTest::settingsValues(OrvTest::readFile(path));
    return {{"defaultImagesPath", values.value("defaultImagesPath")}, {"libraryPath", values.value("libraryPath")}};
}

QString pathsText(const QVariantMap &paths)
{
    return paths.value("defaultImagesPath").toString() + " with " + paths.value("libraryPath").toString();
}

// A designer's settings after many runs: 22 keys, the installation's paths
// among them; or, with a long history, as many more as history holds.
QByteArray designerSettings(int history = 18)
{
    return "[Editor]\ngeometry=@Rect(4 30 800 600)\nmaximized=false\n\n[General]\n"
           "defaultImagesPath=/opt/earlier/default-images\nlibraryPath=/opt/earlier/gui-lib\n\n"
           + OrvTest::historyKeys(history);
}

// Whether the settings file at path holds every key of earlier with the
// pair of install; false with what differs.
bool recordedOverTheEarlier(const QString &path, const QString &install, QString *difference,
                            const QByteArray &earlier = designerSettings())
{
    OrvTest::SettingsRun run;
    run.before = "file " + earlier;
    run.after = OrvTest::pathState(path);
    bool stored = false;
    if (!OrvTest::keptOrWhole(run, earlier, installationPaths(install), &stored, difference))
        return false;
    *difference = QStringLiteral("the file is the earlier one");
    return stored;
}

// The environment of a run whose settings are in folders.
QProcessEnvironment environmentOf(const OrvTest::SettingsFolders &folders)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    folders.setEnvironment(&environment);
    return environment;
}

// What stands beside the settings file, without what QSaveFile leaves of
// a killed write (the file's name and six characters), which is Qt's.
QStringList besideTheFile(const QString &path)
{
    const QRegularExpression saveFile(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(QFileInfo(path).fileName()) + "\\.[A-Za-z0-9]{6}"));
    QStringList entries;
    for (const QString &entry :
         QDir(QFileInfo(path).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!saveFile.match(entry).hasMatch())
            entries << entry;
    }
    return entries;
}

} // namespace

class TestSetPathSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void setPathLeavesFaultySettings_data();
    void setPathLeavesFaultySettings();
    void setPathOnFewFreeBlocks_data();
    void setPathOnFewFreeBlocks();
    void setPathKilledInItsChange_data();
    void setPathKilledInItsChange();
    void setPathSignalledAtEachSync_data();
    void setPathSignalledAtEachSync();
    void setPathTwiceAtOnce();
    void setPathWaitsForAStoppedRun();
    void editorExitBesideAStoppedRun();
    void setPathCutAtALineEnd_data();
    void setPathCutAtALineEnd();
    void setPathWithoutFolderLocks();
    void setPathLeavesAUsersEarlierFile();
    void setPathOverOddLines_data();
    void setPathOverOddLines();
    void setPathOverTheLeftoverOfALiveProcessId_data();
    void setPathOverTheLeftoverOfALiveProcessId();
    void otherSettingsFilesAreRead_data();
    void otherSettingsFilesAreRead();
    void cleanupTestCase();

private:
    QString installation(const QString &name) const { return folder_.filePath(name); }

    QTemporaryDir folder_;
    std::unique_ptr<OrvTest::SettingsFaultRuns> faultRuns_;
};

void TestSetPathSettings::initTestCase()
{
    QString error;
    for (const char *name : {"install", "other"})
        QVERIFY2(makeInstallation(installation(name), &error), qPrintable(error));
}

void TestSetPathSettings::setPathLeavesFaultySettings_data()
{
    OrvTest::addProgramSettingsFaultRows();
}

// --setPath keeps the user's file as QSettings reads it, whatever a BOM,
// the organisation's or the system's file hold. A settings file that it
// cannot write or read stays as it was, byte for byte: the run says so once
// and fails.
void TestSetPathSettings::setPathLeavesFaultySettings()
{
    QFETCH(SettingsFault, fault);
    QFETCH(QString, message);
    const QString skip = OrvTest::settingsFaultSkip(fault);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    const QString install = installation("install");
    if (!faultRuns_) {
        const QByteArray earlier = "[Editor]\ngeometry=@Rect(4 30 800 600)\n\n[General]\n"
                                   "defaultImagesPath=/opt/earlier/default-images\nlibraryPath=/opt/earlier/gui-lib\n"
                                   "note=" + QByteArray(2000, 'x') + "\n";
        faultRuns_ = std::make_unique<OrvTest::SettingsFaultRuns>(
            LX_LUMETRAGUI_EXECUTABLE, QStringList{"--setPath", install}, "LumetraGUI",
            [&](const OrvTest::SettingsFaultRow &) { return earlier; });
    }
    const OrvTest::SettingsRun &run = faultRuns_->run(QTest::currentDataTag());
    const OrvTest::SettingsFolders &folders = faultRuns_->folders(QTest::currentDataTag());
    const QString path = folders.earlierFile(fault);
    if (run.unsupported)
        QSKIP("no mount namespace of its own here");
    QVERIFY(run.made);
    QVERIFY2(run.exited, qPrintable(run.standardError));
    QCOMPARE(run.lockAfter, run.lockBefore);
    if (!message.isEmpty()) {
        QCOMPARE(run.exitCode, 255);
        QCOMPARE(run.standardError.split('\n').filter(path), QStringList{"LumetraGUI: " + message.arg(path)});
        QCOMPARE(run.after, run.before);
        return;
    }
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.standardError.split('\n').filter(folders.config), QStringList());
    if (path != folders.userFile())
        QCOMPARE(run.after, run.before);
    QSettings stored(folders.userFile(), QSettings::IniFormat);
    QCOMPARE(recordedPaths(folders.userFile()), installationPaths(install));
    const bool userFile = path == folders.userFile();
    QCOMPARE(stored.value("Editor/geometry").toRect(), userFile ? QRect(4, 30, 800, 600) : QRect());
    QCOMPARE(stored.value("note").toByteArray(), userFile ? QByteArray(2000, 'x') : QByteArray());
}

void TestSetPathSettings::setPathOnFewFreeBlocks_data()
{
    OrvTest::addFreeBlockRows(designerSettings().size());
}

// However few blocks are free, --setPath leaves the earlier file byte for
// byte, says so once and fails; or it records both paths over every earlier
// key and ends with 0. A change that does not fit is found before QSettings
// writes anything.
void TestSetPathSettings::setPathOnFewFreeBlocks()
{
    QFETCH(int, freeBlocks);
    QFETCH(bool, hardLinks);
    QFETCH(int, takenAt);
    QFETCH(bool, spaceTaken);
    QFETCH(QString, outcome);
    QTemporaryDir dir;
    const QString install = installation("install");
    const OrvTest::SettingsFolders folders(dir.path(), "LumetraGUI");
    const QString log = dir.filePath("calls.log");
    OrvTest::SettingsRun run;
    {
        OrvTest::FileCalls calls(log, OrvTest::FileCalls::FillAtSync, takenAt);
        if (!hardLinks)
            calls.withoutHardLinks();
        run = OrvTest::runOverSettings(LX_LUMETRAGUI_EXECUTABLE, {"--setPath", install}, folders,
                                       SettingsFault::FullDisk, designerSettings(), freeBlocks);
    }
    if (run.unsupported)
        QSKIP("no mount namespace of its own here");
    QVERIFY2(run.exited, qPrintable(run.standardError));
    bool stored = false;
    QString difference;
    QVERIFY2(OrvTest::keptOrWhole(run, designerSettings(), installationPaths(install), &stored, &difference),
             qPrintable(difference));
    QCOMPARE(run.exitCode, stored ? 0 : 255);
    const QString path = folders.userFile();
    const QString unsaved = QStringLiteral("LumetraGUI: Cannot save the settings file %1 (%2)")
                                .arg(path, OrvTest::freeBlockReason(hardLinks, spaceTaken));
    QCOMPARE(run.standardError.split('\n').filter(path), stored ? QStringList() : QStringList{unsaved});
    QCOMPARE(OrvTest::settingsWrites(log, path), stored || spaceTaken ? 1 : 0);
    if (!outcome.isEmpty())
        QCOMPARE(QString(stored ? "stored" : "kept"), outcome);
}

void TestSetPathSettings::setPathKilledInItsChange_data()
{
    QTest::addColumn<OrvTest::FileCalls::Kill>("kill");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("hardLinks");
    QTest::newRow("rename 1") << OrvTest::FileCalls::AtRename << 1 << true;
    QTest::newRow("rename 2") << OrvTest::FileCalls::AtRename << 2 << true;
    // QSaveFile's temporary of the copy, named where no unnamed file can be
    // made, stays beside the file.
    QTest::newRow("sync of the earlier file's copy, without hard links")
        << OrvTest::FileCalls::AtSync << OrvTest::earlierCopySync() << false;
}

// --setPath records both paths in one write: killed at any rename, or while
// it copies the earlier file, it leaves one installation's pair, and the
// next run the new pair and nothing beside the file.
void TestSetPathSettings::setPathKilledInItsChange()
{
    QFETCH(OrvTest::FileCalls::Kill, kill);
    QFETCH(int, n);
    QFETCH(bool, hardLinks);
    QTemporaryDir dir;
    const OrvTest::SettingsFolders folders(dir.path(), "LumetraGUI");
    const QString path = folders.userFile();
    QVERIFY(folders.make() && OrvTest::writeFile(path, designerSettings()));
    const QStringList beside = besideTheFile(path);
    const QString install = installation("install");
    {
        OrvTest::FileCalls calls(dir.filePath("calls.log"), kill, n);
        if (!hardLinks)
            calls.withoutHardLinks();
        OrvTest::runProgram(LX_LUMETRAGUI_EXECUTABLE, {"--setPath", install}, dir.path(), 60000,
                            environmentOf(folders));
    }
    const QVariantMap paths = recordedPaths(path);
    QVERIFY2(paths == EarlierPaths || paths == installationPaths(install), qPrintable(pathsText(paths)));

    const OrvTest::ProgramRun again = OrvTest::runProgram(LX_LUMETRAGUI_EXECUTABLE, {"--setPath", install},
                                                          dir.path(), 60000, environmentOf(folders));
    QVERIFY2(again.status == 0, qPrintable(again.output));
    QCOMPARE(recordedPaths(path), installationPaths(install));
    QCOMPARE(besideTheFile(path), beside);
}

void TestSetPathSettings::setPathSignalledAtEachSync_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("n");
    // Those of the check of the change (QSettings' write of it beside the
    // file) and of QSettings' write of the file: of its lock file, then of
    // the file, each time.
    for (const int signal : {SIGTERM, SIGKILL}) {
        for (int n = 1; n <= 4; ++n)
            QTest::addRow("%s at sync %d", signal == SIGTERM ? "SIGTERM" : "SIGKILL", n) << signal << n;
    }
}

// --setPath over a large settings file (a megabyte of history), ended by a
// signal at any of its syncs, leaves nothing in TMPDIR; the next run removes
// what it left beside the file, and records its pair over every key of the
// user's.
void TestSetPathSettings::setPathSignalledAtEachSync()
{
    QFETCH(int, signal);
    QFETCH(int, n);
    QTemporaryDir dir;
    const OrvTest::SettingsFolders folders(dir.path(), "LumetraGUI");
    const QString path = folders.userFile();
    const QByteArray earlier = designerSettings(20000);
    const QString temporary = dir.filePath("tmp");
    QVERIFY(folders.make() && OrvTest::writeFile(path, earlier) && QDir().mkpath(temporary));
    const QStringList beside = besideTheFile(path);
    const auto environment = [&] {
        QProcessEnvironment variables = environmentOf(folders);
        variables.insert("TMPDIR", temporary);
        return variables;
    };
    const QString install = installation("install");
    OrvTest::ProgramRun run;
    {
        // The signal comes in the thread that syncs, just then.
        OrvTest::FileCalls calls(dir.filePath("calls.log"), OrvTest::FileCalls::AtSync, signal == SIGKILL ? n : 0);
        if (signal != SIGKILL)
            calls.signalAtSync(n, signal);
        run = OrvTest::runProgram(LX_LUMETRAGUI_EXECUTABLE, {"--setPath", install}, dir.path(), 120000, environment());
    }
    QVERIFY2(run.status == -1, qPrintable("the run was not ended by the signal:\n" + run.output));
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    QCOMPARE(QDir(temporary).entryList(all).join(", "), QString());
    const QVariantMap paths = recordedPaths(path);
    QVERIFY2(paths == EarlierPaths || paths == installationPaths(install), qPrintable(pathsText(paths)));

    const OrvTest::ProgramRun again =
        OrvTest::runProgram(LX_LUMETRAGUI_EXECUTABLE, {"--setPath", install}, dir.path(), 120000, environment());
    QVERIFY2(again.status == 0, qPrintable(again.output));
    QString difference;
    QVERIFY2(recordedOverTheEarlier(path, install, &difference, earlier), qPrintable(difference));
    QCOMPARE(besideTheFile(path), beside);
    QCOMPARE(QDir(temporary).entryList(all).join(", "), QString());
}

// Two --setPath runs at once, each of its own installation, on a slow disk:
// each time, the settings record the pair of one of them. Pairs over
// settings of their own run side by side.
void TestSetPathSettings::setPathTwiceAtOnce()
{
    QTemporaryDir dir;
    std::vector<OrvTest::SettingsFolders> folders;
    for (int pair = 0; pair < 4; ++pair) {
        folders.emplace_back(dir.filePath(QString::number(pair)), "LumetraGUI");
        QVERIFY(folders.back().make() && OrvTest::writeFile(folders.back().userFile(), designerSettings()));
    }
    const QStringList installs = {installation("install"), installation("other")};
    OrvTest::FileCalls calls(dir.filePath("calls.log"));
    calls.slowSyncs(100);
    for (int round = 0; round < 5; ++round) {
        std::vector<std::unique_ptr<QProcess>> runs;
        for (const OrvTest::SettingsFolders &settings : folders) {
            for (const QString &install : installs) {
                runs.push_back(std::make_unique<QProcess>());
                runs.back()->setProcessEnvironment(environmentOf(settings));
                runs.back()->start(LX_LUMETRAGUI_EXECUTABLE, {"--setPath", install});
            }
        }
        for (const std::unique_ptr<QProcess> &run : runs) {
            QVERIFY(run->waitForFinished(60000));
            QVERIFY2(run->exitCode() == 0, run->readAllStandardError().constData());
        }
        for (const OrvTest::SettingsFolders &settings : folders) {
            const QVariantMap paths = recordedPaths(settings.userFile());
            QVERIFY2(
                paths == installationPaths(installs.at(0)) || paths == installationPaths(installs.at(1)),
                qPrintable(QStringLiteral("round %1 in %2: %3").arg(round).arg(settings.config, pathsText(paths))));
        }
    }
}

// A run stopped in the middle of its change holds the settings folder's
// lock: --setPath says once that it waits for it, and at its bound refuses
// the change, said once, leaving the file as it is. The stopped run, once
// it goes on, records its pair over every earlier key.
void TestSetPathSettings::setPathWaitsForAStoppedRun()
{
    QTemporaryDir dir;
    const OrvTest::SettingsFolders folders(dir.path(), "LumetraGUI");
    const QString path = folders.userFile();
    QVERIFY(folders.make() && OrvTest::writeFile(path, designerSettings()));
    const QStringList beside = besideTheFile(path);
    const QString install = installation("install");
    OrvTest::StoppedSettingsWriter stopped(LX_LUMETRAGUI_EXECUTABLE, {"--setPath", install}, folders, dir.path());
    QVERIFY2(stopped.isStopped(), qPrintable(stopped.failure()));

    const OrvTest::ProgramRun waiting = OrvTest::runProgram(
        LX_LUMETRAGUI_EXECUTABLE, {"--setPath", installation("other")}, dir.path(), 90000, environmentOf(folders));
    QCOMPARE(waiting.status, 255);
    QCOMPARE(
        waiting.output.split('\n').filter(path),
        OrvTest::settingsWaitLines("LumetraGUI", path, stopped.processId(), "it was still taken after 30 seconds"));
    QCOMPARE(OrvTest::readFile(path), designerSettings());

    QCOMPARE(stopped.goOn(), 0);
    QString difference;
    QVERIFY2(recordedOverTheEarlier(path, install, &difference), qPrintable(difference));
    QCOMPARE(besideTheFile(path), beside);
}

// Closed while a stopped run holds the settings folder's lock, the editor's
// window goes at once: the write of its place and size waits unseen, and
// lands over the other run's change once that run goes on.
void TestSetPathSettings::editorExitBesideAStoppedRun()
{
    QTemporaryDir dir;
    const OrvTest::SettingsFolders folders(dir.path(), "LumetraGUI");
    const QString path = folders.userFile();
    const QString panel = dir.filePath("panel.xml");
    // No place of the window yet: the editor's write adds it.
    QVERIFY(folders.make() && OrvTest::writeFile(path, OrvTest::historyKeys(18)) &&
            OrvTest::writeFile(panel, LxTest::panelFile("<frame><name>Tank</name></frame>")));
    OrvTest::VirtualDisplay display;
    QString error;
    QVERIFY2(display.start(&error), qPrintable(error));
    const QString install = installation("install");
    OrvTest::StoppedSettingsWriter stopped(LX_LUMETRAGUI_EXECUTABLE, {"--setPath", install}, folders, dir.path());
    QVERIFY2(stopped.isStopped(), qPrintable(stopped.failure()));

    LxTest::DesignerProcess editor(LX_LUMETRAGUI_EXECUTABLE);
    QProcessEnvironment variables = display.environment();
    folders.setEnvironment(&variables);
    for (const QString &name : variables.keys())
        editor.setVariable(name, variables.value(name));
    editor.start({"--editor", panel});
    QVERIFY2(display.closeWindowOf(editor.processId(), 90000, panel + " - LumetraGUI"),
             qPrintable(editor.standardError()));
    // The wait is said after a second, its end only after 30.
    const QStringList lines =
        OrvTest::settingsWaitLines("LumetraGUI", path, stopped.processId(), "it was still taken after 30 seconds");
    QVERIFY2(OrvTest::waitFor(
                 [&] { return editor.standardError().contains(lines.first()) || editor.waitForFinished(0); }, 60000),
             qPrintable(editor.standardError()));
    QVERIFY2(!editor.standardError().contains(lines.last()),
             qPrintable("the window stayed shown until the write gave up waiting:\n" + editor.standardError()));

    QCOMPARE(stopped.goOn(), 0);
    QVERIFY(editor.waitForFinished());
    QCOMPARE(editor.exitCode(), 0);
    QCOMPARE(editor.standardError().split('\n').filter(path), QStringList{lines.first()});
    const QVariantMap values = OrvTest::settingsValues(OrvTest::readFile(path));
    QCOMPARE(recordedPaths(path), installationPaths(install));
    QVERIFY(values.contains("Editor/geometry") && values.contains("Editor/maximized"));
}

void TestSetPathSettings::setPathCutAtALineEnd_data()
{
    QTest::addColumn<bool>("hardLinks");
    QTest::addColumn<QByteArray>("earlier");
    QTest::newRow("earlier file linked") << true << designerSettings();
    QTest::newRow("earlier file copied, without hard links") << false << designerSettings();
    QTest::newRow("earlier file linked, with a key of no name") << true << "=x\n" + designerSettings();
}

// A sync cut at a line's end leaves a file that QSettings, answering from
// what it wrote, takes for whole: the bytes on disk lack a key of the
// user's, one that QSettings reads from its own write of the change over a
// copy of the earlier file (also of one that it does not write back as it
// reads it). The earlier file comes back byte for byte, the failure is said
// once, and nothing is left beside the file.
void TestSetPathSettings::setPathCutAtALineEnd()
{
    QFETCH(bool, hardLinks);
    QFETCH(QByteArray, earlier);
    QTemporaryDir dir;
    const OrvTest::SettingsFolders folders(dir.path(), "LumetraGUI");
    const QString path = folders.userFile();
    QVERIFY(folders.make() && OrvTest::writeFile(path, earlier));
    const QStringList beside = besideTheFile(path);
    OrvTest::ProgramRun run;
    {
        // QSettings syncs its new file after its lock file.
        OrvTest::FileCalls calls(dir.filePath("calls.log"), OrvTest::FileCalls::CutAtSync,
                                 OrvTest::fillSyncAfterTheTrial(hardLinks) + 1);
        if (!hardLinks)
            calls.withoutHardLinks();
        run = OrvTest::runProgram(LX_LUMETRAGUI_EXECUTABLE, {"--setPath", installation("install")}, dir.path(), 60000,
                                  environmentOf(folders));
    }
    QCOMPARE(run.status, 255);
    QCOMPARE(
        run.output.split('\n').filter(path),
        QStringList{
            QStringLiteral("LumetraGUI: Cannot save the settings file %1 (QSettings wrote it cut short)").arg(path)});
    QCOMPARE(OrvTest::readFile(path), earlier);
    QCOMPARE(besideTheFile(path), beside);
}

// Where the settings folder cannot be locked, putting the earlier file back
// could undo another run's change: the change is refused before QSettings
// writes, said once, and the file stays as it is.
void TestSetPathSettings::setPathWithoutFolderLocks()
{
    QTemporaryDir dir;
    const OrvTest::SettingsFolders folders(dir.path(), "LumetraGUI");
    const QString path = folders.userFile();
    QVERIFY(folders.make() && OrvTest::writeFile(path, designerSettings()));
    const QString log = dir.filePath("calls.log");
    OrvTest::ProgramRun run;
    {
        OrvTest::FileCalls calls(log);
        calls.withoutFlock();
        run = OrvTest::runProgram(LX_LUMETRAGUI_EXECUTABLE, {"--setPath", installation("install")}, dir.path(), 60000,
                                  environmentOf(folders));
    }
    QCOMPARE(run.status, 255);
    QCOMPARE(run.output.split('\n').filter(path),
             QStringList{QStringLiteral("LumetraGUI: Cannot save the settings file %1 (its folder cannot be locked: "
                                        "No locks available)")
                             .arg(path)});
    QCOMPARE(OrvTest::settingsWrites(log, path), 0);
    QCOMPARE(OrvTest::readFile(path), designerSettings());
}

// A user's own backup beside the settings, by the name "<file>.earlier",
// is no writer's: --setPath records its pair over the current file, and the
// backup stays byte for byte.
void TestSetPathSettings::setPathLeavesAUsersEarlierFile()
{
    QTemporaryDir dir;
    const OrvTest::SettingsFolders folders(dir.path(), "LumetraGUI");
    const QString path = folders.userFile();
    const QByteArray backup = "[General]\ndefaultImagesPath=/opt/older/default-images\nlibraryPath=/opt/older/gui-lib\n"
                              "exportDir=/home/user/old-exports\n";
    QVERIFY(folders.make() && OrvTest::writeFile(path, designerSettings()) &&
            OrvTest::writeFile(path + ".earlier", backup));
    const QString install = installation("install");
    const OrvTest::ProgramRun run = OrvTest::runProgram(LX_LUMETRAGUI_EXECUTABLE, {"--setPath", install}, dir.path(),
                                                        60000, environmentOf(folders));
    QVERIFY2(run.status == 0, qPrintable(run.output));
    QString difference;
    QVERIFY2(recordedOverTheEarlier(path, install, &difference), qPrintable(difference));
    QCOMPARE(OrvTest::settingsValues(OrvTest::readFile(path)).value("exportDir"), QVariant());
    QCOMPARE(OrvTest::readFile(path + ".earlier"), backup);
}

void TestSetPathSettings::setPathOverOddLines_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("key"); // a key of the user's that stays, read back as QSettings reads it
    QTest::addColumn<QString>("value");
    QTest::newRow("a section [%general]") << designerSettings() + "\n[%general]\ntheme=dark\n" << "General/theme"
                                          << "dark";
    QTest::newRow("general\\theme under [General]")
        << QByteArray(designerSettings()).replace("[General]\n", "[General]\ngeneral\\theme=dark\n")
        << "General/theme" << "dark";
    QTest::newRow("a key of no name") << "=x\n" + designerSettings() << "History/entry18"
                                      << "/home/user/machines/machine-18.xml";
    QTest::newRow("a key of no name in a group")
        << QByteArray(designerSettings()).replace("[Editor]\n", "[Editor]\n=x\n") << "History/entry18"
        << "/home/user/machines/machine-18.xml";
}

// QSettings writes a group named "general" in any case as "[%General]", and
// reads it back as "General"; it reads a key of no name, and never writes
// one: over a user's file that holds such lines, --setPath records both
// paths, and the user's keys stay as QSettings reads them.
void TestSetPathSettings::setPathOverOddLines()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QTemporaryDir dir;
    const OrvTest::SettingsFolders folders(dir.path(), "LumetraGUI");
    const QString path = folders.userFile();
    QVERIFY(folders.make() && OrvTest::writeFile(path, settings));
    const QString install = installation("install");
    const OrvTest::ProgramRun run = OrvTest::runProgram(LX_LUMETRAGUI_EXECUTABLE, {"--setPath", install}, dir.path(),
                                                        60000, environmentOf(folders));
    QVERIFY2(run.status == 0, qPrintable(run.output));
    QCOMPARE(recordedPaths(path), installationPaths(install));
    QCOMPARE(OrvTest::settingsValues(OrvTest::readFile(path)).value(key), QVariant(value));
}

void TestSetPathSettings::setPathOverTheLeftoverOfALiveProcessId_data()
{
    QTest::addColumn<bool>("fileRemoved"); // else a key
    QTest::newRow("the user removed the file") << true;
    QTest::newRow("the user removed a key") << false;
}

// A killed run's second name whose process id a live process took since is
// put right by the next run all the same: after the user removed the file or
// a key, --setPath puts the earlier file back (a file that lacks a key may
// be cut short) and records its pair over it, and once that process ended,
// a run that only reads its settings (--generate) leaves the file as it is.
void TestSetPathSettings::setPathOverTheLeftoverOfALiveProcessId()
{
    QFETCH(bool, fileRemoved);
    QTemporaryDir dir;
    const OrvTest::SettingsFolders folders(dir.path(), "LumetraGUI");
    const QString path = folders.userFile();
    QVERIFY(folders.make() && OrvTest::writeFile(path, designerSettings()));
    const QStringList beside = besideTheFile(path);
    QProcess live;
    live.start("sleep", {"300"});
    QVERIFY(live.waitForStarted(60000));
    const auto end = qScopeGuard([&live] { live.kill(), live.waitForFinished(60000); });
    QVERIFY(OrvTest::writeFile(path + ".orv-earlier-" + QString::number(live.processId()), designerSettings()));
    QVERIFY(fileRemoved ? QFile::remove(path)
                        : OrvTest::writeFile(path, QByteArray(designerSettings()).replace("maximized=false\n", "")));

    const QString install = installation("install");
    const OrvTest::ProgramRun set = OrvTest::runProgram(LX_LUMETRAGUI_EXECUTABLE, {"--setPath", install}, dir.path(),
                                                        60000, environmentOf(folders));
    QVERIFY2(set.status == 0, qPrintable(set.output));
    QString difference;
    QVERIFY2(recordedOverTheEarlier(path, install, &difference), qPrintable(difference));
    const QByteArray recorded = OrvTest::readFile(path);

    live.kill();
    QVERIFY(live.waitForFinished(60000));
    // A panel without images: the installation has none.
    const QString model = dir.filePath("tank-model.xml");
    QVERIFY(OrvTest::writeFile(model, "<Kelvoran.functional:Model name=\"Tank\"><block type=\"LUMETRAGUI_BLOCK\" "
                                      "name=\"tankPanel\"><parameter symbol=\"gui_model\" value=\"tank-panel.xml\"/>"
                                      "</block></Kelvoran.functional:Model>\n"));
    const OrvTest::ProgramRun read = OrvTest::runProgram(
        LX_LUMETRAGUI_EXECUTABLE,
        {"--generate", model, "--cosPath", LX_EXAMPLES_DIR "/panels", "--outputPath", dir.filePath("out")}, dir.path(),
        120000, environmentOf(folders));
    QVERIFY2(read.status == 0, qPrintable(read.output));
    QCOMPARE(OrvTest::readFile(path), recorded);
    QCOMPARE(besideTheFile(path), beside);
}

void TestSetPathSettings::otherSettingsFilesAreRead_data()
{
    QTest::addColumn<SettingsFault>("file");
    QTest::newRow("organisation file") << SettingsFault::OrganisationFile;
    QTest::newRow("system file") << SettingsFault::SystemFile;
    QTest::newRow("organisation file of the system") << SettingsFault::SystemOrganisationFile;
}

// The library that the organisation's or the system's file records is the
// one that generation copies, when the user's file records none.
void TestSetPathSettings::otherSettingsFilesAreRead()
{
    QFETCH(SettingsFault, file);
    QTemporaryDir dir;
    const OrvTest::SettingsFolders folders(dir.path(), "LumetraGUI");
    const QString library = dir.filePath("recorded/gui-lib");
    const QString panels = LX_EXAMPLES_DIR "/panels";
    const OrvTest::SettingsRun run = OrvTest::runOverSettings(
        LX_LUMETRAGUI_EXECUTABLE,
        {"--generate", panels + "/plant-model.xml", "--cosPath", panels, "--outputPath", dir.filePath("out")}, folders,
        file, "[General]\nlibraryPath=" + QFile::encodeName(library) + "\n");
    QVERIFY(run.made);
    QVERIFY2(run.exited, qPrintable(run.standardError));
    QCOMPARE(run.exitCode, 255);
    QVERIFY2(run.standardError.contains(QStringLiteral("Folder not found: \"%1\"").arg(library)),
             qPrintable(run.standardError));
    QCOMPARE(OrvTest::pathState(folders.userFile()), QByteArray("none"));
}

void TestSetPathSettings::cleanupTestCase()
{
    faultRuns_.reset();
}

ORV_TEST_MAIN(TestSetPathSettings)

#include "tst_setpathsettings.moc"
