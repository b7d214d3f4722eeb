#include "files/SettingsFile.h"
#include "files/SettingsWrite.h"

#include "ChildProcess.h"
#include "NonRegularFiles.h"
#include "SettingsFaults.h"
#include "SettingsWaits.h"
#include "StandardErrorCapture.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WaitFor.h"

#include <QDir>
#include <QPoint>
#include <QRandomGenerator>
#include <QRect>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>

using OrvTest::SettingsFault;

// A program's settings file: found where QSettings kept it and read as
// QSettings wrote it; the changes of a run over what the file holds; left
// as it was when it cannot be read or written, said once.
class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void filesOfQSettingsReadAlike();
    void keysOfEveryFormAreSaved();
    void changesGoOverTheFile();
    void twoWritersKeepEveryKey();
    void otherFilesThatCannotBeReadAreLeftOut();
    void faultsLeaveTheFile_data();
    void faultsLeaveTheFile();
    void lockPathsAreChecked_data();
    void lockPathsAreChecked();
    void severalKeysInOneWrite_data();
    void severalKeysInOneWrite();
    void leftoverOfAKilledRun_data();
    void leftoverOfAKilledRun();
    void filesNotTheWritersStay_data();
    void filesNotTheWritersStay();
    void laterChangesDoNotWaitAgain();
};

namespace {

// Above the limit that a row sets.
QByteArray earlierFile()
{
    return "[Editor]\nRecentFiles=/a.xml, /b.xml\nWindowState=@ByteArray(" + QByteArray(2000, 'x') + ")\n";
}

// Where a writer of process keeps a second name of the earlier file while
// QSettings replaces it.
QString earlierName(const QString &path, pid_t process)
{
    return path + ".orv-earlier-" + QString::number(process);
}

// Makes at path a thing of kind: a kind of NonRegular::make, "dangling
// link", or "stale lock" (the lock file of a process that is gone).
bool makeAtLock(const QString &kind, const QString &path)
{
    if (kind == "dangling link")
        return QFile::link(path + ".nowhere", path);
    if (kind == "stale lock")
        return OrvTest::writeFile(path,
                                  QByteArray::number(qint64(OrvTest::goneProcessId())) + "\ntst_settingsfile\n\n");
    return OrvTest::NonRegular::make(kind, path);
}

// A key of one to three parts: parts of characters that QSettings writes as
// they are and of ones that it escapes (beyond the BMP too), or "general" in
// any case.
QString randomKey(QRandomGenerator &random)
{
    static const QStringList pieces =
        QString::fromUtf8("a|Z|0|_|-|.| |=|;|#|%|[|]|\\|,|\"|%U0041|%41|\xc3\xa9|\xce\xa9|\xf0\x9f\x98\x80").split('|');
    QStringList parts;
    for (int part = random.bounded(1, 4); part > 0; --part) {
        QString text;
        if (random.bounded(3) == 0) {
            for (const QChar c : QStringLiteral("general"))
                text += random.bounded(2) ? c.toUpper() : c;
        } else {
            for (int piece = random.bounded(1, 5); piece > 0; --piece)
                text += pieces.at(random.bounded(pieces.size()));
        }
        parts << text;
    }
    return parts.join('/');
}

QVariantMap randomKeys(QRandomGenerator &random)
{
    QVariantMap keys;
    for (int key = random.bounded(1, 7); key > 0; --key)
        keys.insert(randomKey(random), key);
    return keys;
}

// The file that QSettings writes for values, as a user may write it again:
// a section "General" or "%General" in any case, a key of no group after a
// '\', or twice, with and without one.
QByteArray asAUserWrites(const QVariantMap &values, QRandomGenerator &random)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("written.conf");
    {
        QSettings settings(path, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings.setValue(it.key(), it.value());
    }
    QByteArray bytes;
    bool noGroup = false;
    for (QByteArray line : OrvTest::readFile(path).split('\n')) {
        if (line.startsWith('[')) {
            noGroup = line == "[General]";
            if (noGroup || line == "[%General]") {
                for (char &c : line)
                    c = char(random.bounded(2) ? std::toupper(uchar(c)) : std::tolower(uchar(c)));
            }
        } else if (noGroup && line.contains('=')) {
            const int form = random.bounded(3);
            if (form > 0)
                line.prepend(form == 1 ? "\\" : "\\" + line + '\n');
        }
        bytes += line + '\n';
    }
    return bytes.left(bytes.size() - 1);
}

// Whether a change of the settings at path that does not wait for its
// folder's lock finds it held by another run, and is refused.
bool refusedAsHeld(const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    SettingsWrite write(path, {{"CodeGeneration/CompilerPath", "/usr/bin/g++"}}, false);
    QString reason;
    return !write.save(settings, &reason) && write.lockWasHeld();
}

} // namespace

// Values as the programs stored them through QSettings (the native format
// of the user's scope) read alike from the same path.
void TestSettingsFile::filesOfQSettingsReadAlike()
{
    const QVariantMap values = {
        {"CodeGeneration/CompilerPath", "/opt/g++ 12/bin/g++"},
        {"CodeGeneration/BuildTimeLimit", 300},
        {"Editor/RecentFiles", QStringList{"/a,b.xml", QString::fromUtf8("/\xc3\xa9t\xc3\xa9.xml"), " c "}},
        {"Editor/WindowState", QByteArray("\x00\xff\x01 ,\"", 6)},
        {"Editor/maximized", true},
        {"Editor/geometry", QRect(-4, 30, 800, 600)},
        {"Panel 1/position", QPoint(30, -40)},
        {"defaultImagesPath", "/opt/lumetra/default-images"},
        {"General/inGeneral", 1},
        {"Deep/er/key", 2},
        {QString::fromUtf8("Gr\xc3\xbc\xc3\x9f/\xce\xa9 = 50%;#[x]"), 3},
    };
    QString path;
    {
        QSettings earlier(QSettings::NativeFormat, QSettings::UserScope, "Vantreso", "Earlier");
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            earlier.setValue(it.key(), it.value());
        path = earlier.fileName();
    }
    SettingsFile file("Vantreso", "Earlier");
    QCOMPARE(file.path(), path);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        QVariant read = file.value(it.key());
        QVERIFY2(read.convert(it.value().userType()) && read == it.value(), qPrintable(it.key()));
    }
    QCOMPARE(file.value("absent", 7), QVariant(7));
    // The check after a change reads each key's escaped name from the disk.
    QVERIFY(file.setValue("Editor/maximized", false));
}

// However QSettings escapes the names of keys, and however a user wrote the
// file that it read, a change that it wrote whole is saved: the check after
// the sync names each key as QSettings reads it back (a group "general" in
// any case as "General").
void TestSettingsFile::keysOfEveryFormAreSaved()
{
    const quint32 seed = OrvTest::settingsSeed();
    QRandomGenerator random(seed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (int set = 0; set < 200; ++set) {
        const QString path = dir.filePath(QStringLiteral("%1.conf").arg(set));
        const QVariantMap earlier = randomKeys(random);
        const QVariantMap changes = randomKeys(random);
        QVERIFY(OrvTest::writeFile(path, asAUserWrites(earlier, random)));
        SettingsFile file(path);
        QVERIFY2(file.setValues(changes),
                 qPrintable(QStringLiteral("seed %1, set %2: the changes %3 over the file\n%4")
                                .arg(seed)
                                .arg(set)
                                .arg(changes.keys().join(" | "), QString::fromUtf8(OrvTest::readFile(path)))));
    }
}

// Another run's changes stay; this run's go over them.
void TestSettingsFile::changesGoOverTheFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("made/on/use.conf");
    SettingsFile file(path);
    file.setValue("Editor/RecentFiles", QStringList{"/mine.xml"});
    QVERIFY(OrvTest::writeFile(path, "[Editor]\nRecentFiles=/theirs.xml\nWindowState=@ByteArray(s)\n"));
    QCOMPARE(file.value("Editor/RecentFiles").toString(), QString("/theirs.xml"));
    file.setValue("CodeGeneration/CompilerType", "GCC");
    QCOMPARE(OrvTest::readFile(path), QByteArray("[CodeGeneration]\nCompilerType=GCC\n\n[Editor]\n"
                                                 "RecentFiles=/theirs.xml\nWindowState=@ByteArray(s)\n"));
}

// Two processes that change one file at once: QSettings' lock keeps the
// keys of both, every time.
void TestSettingsFile::twoWritersKeepEveryKey()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("shared.conf");
    const int keys = 200;
    const OrvTest::ChildResult result = OrvTest::runInChild([&] {
        // The second writer starts when the first closes the pipe.
        int start[2];
        if (pipe(start) != 0)
            _exit(3);
        const pid_t second = fork();
        close(start[1]);
        char go = 0;
        if (second == 0 && read(start[0], &go, 1) != 0)
            _exit(3);
        close(start[0]);
        SettingsFile file(path);
        bool stored = true;
        for (int key = 0; key < keys; ++key)
            stored = file.setValue(QStringLiteral("%1/key%2").arg(second == 0 ? "second" : "first").arg(key), key)
                     && stored;
        if (second == 0)
            _exit(stored ? 0 : 1);
        int status = 0;
        const bool secondStored = waitpid(second, &status, 0) == second && WIFEXITED(status)
                                  && WEXITSTATUS(status) == 0;
        _exit((stored ? 0 : 1) | (secondStored ? 0 : 2));
    });
    QVERIFY2(result.exited, result.standardError.constData());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(QSettings(path, QSettings::IniFormat).allKeys().size(), 2 * keys);
}

// An organisation's or system's file that QSettings would wait on or read
// without bound is named once; the user's file is read and written alone.
void TestSettingsFile::otherFilesThatCannotBeReadAreLeftOut()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString system = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation).value(1);
    QVERIFY(!system.isEmpty() && QDir().mkpath(config + "/Others") && QDir().mkpath(system + "/Others"));
    const QString organisation = config + "/Others.conf";
    const QString application = system + "/Others/Reader.conf";
    QVERIFY(OrvTest::NonRegular::make("named pipe", organisation));
    QVERIFY(OrvTest::NonRegular::make("folder", application));
    const QString user = SettingsFile::userPath("Others", "Reader");
    QVERIFY(OrvTest::writeFile(user, "[Editor]\nRecentFiles=/a.xml\n"));

    const OrvTest::ChildResult result = OrvTest::runInChild([&] {
        SettingsFile file("Others", "Reader");
        const bool read = file.value("Editor/RecentFiles") == QString("/a.xml");
        const bool stored = file.setValue("CodeGeneration/CompilerType", "GCC");
        _exit((read ? 0 : 1) | (stored ? 0 : 2));
    });
    QVERIFY2(result.exited, result.standardError.constData());
    QCOMPARE(result.exitCode, 0);
    const QString told = QStringLiteral("%1: Cannot read the settings file %2 (not a regular file): the defaults "
                                        "are used, and the file is left as it is\n");
    QCOMPARE(QString::fromLocal8Bit(result.standardError), told.arg(QCoreApplication::applicationName(), organisation));
    QCOMPARE(OrvTest::readFile(user),
             QByteArray("[CodeGeneration]\nCompilerType=GCC\n\n[Editor]\nRecentFiles=/a.xml\n"));
    QCOMPARE(OrvTest::pathState(organisation), QByteArray("fifo"));
}

void TestSettingsFile::faultsLeaveTheFile_data()
{
    QTest::addColumn<SettingsFault>("fault");
    QTest::addColumn<bool>("readable"); // the earlier values are read
    QTest::addColumn<QString>("message"); // %1: the path

    const QString unsaved = QStringLiteral("Cannot save the settings file %1 (%2)");
    const QString unread = QStringLiteral("Cannot read the settings file %1 (%2): the defaults are used, and the "
                                          "file is left as it is");
    QTest::newRow("file size limit") << SettingsFault::FileSizeLimit << true << unsaved.arg("%1", "File too large");
    QTest::newRow("read-only file") << SettingsFault::ReadOnlyFile << true
                                    << unsaved.arg("%1", "Existing file %1 is not writable");
    QTest::newRow("FIFO") << SettingsFault::Fifo << false << unread.arg("%1", "not a regular file");
    QTest::newRow("device") << SettingsFault::Device << false << unread.arg("%1", "not a regular file");
    QTest::newRow("folder") << SettingsFault::Folder << false << unread.arg("%1", "not a regular file");
    QTest::newRow("too large") << SettingsFault::TooLarge << false
                               << unread.arg("%1", "the file holds 67108865 bytes, more than the 67108864 bytes "
                                                   "allowed");
}

// A run that cannot write the file, or read it, goes on with its own
// changes and leaves the file as it was.
void TestSettingsFile::faultsLeaveTheFile()
{
    QFETCH(SettingsFault, fault);
    QFETCH(bool, readable);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                  | QFile::ReadOther | QFile::ExeOther));
    const QString path = dir.filePath("settings.conf");
    if (fault == SettingsFault::Device && geteuid() != 0)
        QSKIP("only root makes a device node");
    QVERIFY(OrvTest::makeSettingsFault(fault, path, earlierFile()));
    const QByteArray before = OrvTest::pathState(path);

    const OrvTest::ChildResult result = OrvTest::runInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const OrvTest::FileSizeLimit limit(fault == SettingsFault::FileSizeLimit ? 1024 : RLIM_INFINITY);
        // A process that is root writes what it likes.
        if (fault == SettingsFault::ReadOnlyFile)
            OrvTest::becomeNobody(dir.path());
        SettingsFile file(path);
        const bool earlierRead = file.value("Editor/RecentFiles") == QStringList{"/a.xml", "/b.xml"};
        file.setValue("CodeGeneration/CompilerType", "GCC");
        file.setValue("CodeGeneration/CompilerPath", "/usr/bin/g++");
        const bool changesKept = file.value("CodeGeneration/CompilerPath") == QString("/usr/bin/g++");
        _exit((earlierRead == readable ? 0 : 1) | (changesKept ? 0 : 2));
    });
    QVERIFY2(result.exited, result.standardError.constData());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(QString::fromLocal8Bit(result.standardError),
             QStringLiteral("%1: %2\n").arg(QCoreApplication::applicationName(), message.arg(path)));
    QVERIFY(OrvTest::pathState(path) == before);
}

void TestSettingsFile::lockPathsAreChecked_data()
{
    QTest::addColumn<QString>("lock");    // what stands at <file>.lock (makeAtLock), or nothing
    QTest::addColumn<QString>("rmlock");  // and at <file>.lock.rmlock, where QLockFile takes a stale lock
    QTest::addColumn<QString>("refused"); // the lock path named as the reason; none: the change is saved
    QTest::newRow("FIFO") << "named pipe" << "" << ".lock";
    QTest::newRow("folder") << "folder" << "" << ".lock";
    QTest::newRow("device") << "character device" << "" << ".lock";
    QTest::newRow("dangling link") << "dangling link" << "" << ".lock";
    QTest::newRow("stale lock") << "stale lock" << "" << "";
    QTest::newRow("FIFO beside a stale lock") << "stale lock" << "named pipe" << ".lock.rmlock";
}

// QSettings opens its lock file, and when that is taken, the one of a
// stale lock's removal: on anything other than a regular file there it
// would wait for ever. The change is refused, said once and kept for the
// run, and neither path is touched; a stale lock stays Qt's to take.
void TestSettingsFile::lockPathsAreChecked()
{
    QFETCH(QString, lock);
    QFETCH(QString, rmlock);
    QFETCH(QString, refused);
    if ((lock == "character device" || rmlock == "character device") && geteuid() != 0)
        QSKIP("only root makes a device node");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("settings.conf");
    QVERIFY(OrvTest::writeFile(path, earlierFile()));
    QVERIFY(lock.isEmpty() || makeAtLock(lock, path + ".lock"));
    QVERIFY(rmlock.isEmpty() || makeAtLock(rmlock, path + ".lock.rmlock"));
    const QByteArray lockBefore = OrvTest::pathState(path + ".lock");
    const QByteArray rmlockBefore = OrvTest::pathState(path + ".lock.rmlock");

    const OrvTest::ChildResult result = OrvTest::runInChild([&] {
        SettingsFile file(path);
        const bool saved = file.setValue("CodeGeneration/CompilerType", "GCC");
        const bool kept = file.value("CodeGeneration/CompilerType") == QString("GCC");
        _exit((saved == refused.isEmpty() ? 0 : 1) | (kept ? 0 : 2));
    });
    QVERIFY2(result.exited, result.standardError.constData());
    QCOMPARE(result.exitCode, 0);
    if (refused.isEmpty()) {
        QCOMPARE(result.standardError, QByteArray());
        QCOMPARE(QSettings(path, QSettings::IniFormat).value("CodeGeneration/CompilerType").toString(), "GCC");
        QCOMPARE(OrvTest::pathState(path + ".lock"), QByteArray("none"));
        return;
    }
    QCOMPARE(QString::fromLocal8Bit(result.standardError),
             QStringLiteral("%1: Cannot save the settings file %2 (its lock file %2%3 is not a regular file)\n")
                 .arg(QCoreApplication::applicationName(), path, refused));
    QCOMPARE(OrvTest::readFile(path), earlierFile());
    QCOMPARE(OrvTest::pathState(path + ".lock"), lockBefore);
    QCOMPARE(OrvTest::pathState(path + ".lock.rmlock"), rmlockBefore);
}

void TestSettingsFile::severalKeysInOneWrite_data()
{
    QTest::addColumn<int>("stateBytes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("all within the limit") << 100 << true;
    QTest::newRow("the state beyond it") << 2000 << false;
}

// Keys that belong together are saved in one write under a file size limit
// of 1024 bytes: all of them where the file stays within it, none where it
// would not, and the run says so once and keeps them.
void TestSettingsFile::severalKeysInOneWrite()
{
    QFETCH(int, stateBytes);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("settings.conf");
    const QByteArray earlier = "[Editor]\nRecentFiles=/a.xml\n";
    QVERIFY(OrvTest::writeFile(path, earlier));
    const QVariantMap window = {{"Editor/WindowGeometry", QByteArray(20, 'g')},
                                {"Editor/WindowState", QByteArray(stateBytes, 's')}};

    const OrvTest::ChildResult result = OrvTest::runInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const OrvTest::FileSizeLimit limit(1024);
        SettingsFile file(path);
        const bool stored = file.setValues(window);
        const bool kept = file.value("Editor/WindowGeometry") == window.value("Editor/WindowGeometry")
                          && file.value("Editor/WindowState") == window.value("Editor/WindowState");
        _exit((stored == saved ? 0 : 1) | (kept ? 0 : 2));
    });
    QVERIFY2(result.exited, result.standardError.constData());
    QCOMPARE(result.exitCode, 0);
    const QVariantMap after = OrvTest::settingsValues(OrvTest::readFile(path));
    if (saved) {
        QCOMPARE(result.standardError, QByteArray());
        QCOMPARE(after.value("Editor/WindowState").toByteArray(), window.value("Editor/WindowState").toByteArray());
        QCOMPARE(after.value("Editor/RecentFiles").toString(), QString("/a.xml"));
        return;
    }
    QCOMPARE(QString::fromLocal8Bit(result.standardError),
             QStringLiteral("%1: Cannot save the settings file %2 (File too large)\n")
                 .arg(QCoreApplication::applicationName(), path));
    QCOMPARE(OrvTest::readFile(path), earlier);
}

void TestSettingsFile::leftoverOfAKilledRun_data()
{
    // What the killed run's write had put in the file's place; null: it was
    // killed before its write.
    QTest::addColumn<QByteArray>("written");
    // Whether that write is whole, and so stays.
    QTest::addColumn<bool>("whole");
    // The process that the second name names: one that is gone, or one that
    // runs (1), which took the id since.
    QTest::addColumn<qint64>("process");
    // Added to the second name: the temporary of a copy killed in its write
    // (QSaveFile's, where it makes no unnamed file), made in place of it.
    QTest::addColumn<QString>("temporary");
    // Whether the next run changes a key, or only reads.
    QTest::addColumn<bool>("change");
    const qint64 gone = OrvTest::goneProcessId();
    const QByteArray cutAtALineEnd = "[CodeGeneration]\nCompilerType=GCC\n";
    const QByteArray whole = earlierFile() + "\n[CodeGeneration]\nCompilerType=GCC\n";
    const struct
    {
        const char *tag;
        QByteArray written;
        bool whole;
        qint64 process;
        const char *temporary;
    } leftovers[] = {
        {"killed before its write", QByteArray(), false, gone, ""},
        {"killed after its write, cut short", "[CodeGeneration]\nCompilerType=G", false, gone, ""},
        {"killed after its write, cut at a line's end", cutAtALineEnd, false, gone, ""},
        {"killed after its write, whole", whole, true, gone, ""},
        {"killed after its write, cut at a line's end, the second name of a running process", cutAtALineEnd, false, 1,
         ""},
        {"killed after its write, whole, the second name of a running process", whole, true, 1, ""},
        {"killed in the copy of the earlier file, without hard links", QByteArray(), false, gone, ".AbCdEf"},
    };
    for (const auto &leftover : leftovers) {
        for (const bool change : {true, false})
            QTest::addRow("%s, %s", leftover.tag, change ? "then a change" : "then a read")
                << leftover.written << leftover.whole << leftover.process << QString(leftover.temporary) << change;
    }
}

// A run killed while it kept the earlier file's second name leaves it
// beside the file: the next run removes it, when it changes the settings
// and when it only reads them, and puts the earlier file back first where
// the file is another that is not whole (a change never checked may be cut
// short). Found under the folder's lock, it is a killed run's whatever
// process its name gives; so is the temporary of its copy, which goes.
void TestSettingsFile::leftoverOfAKilledRun()
{
    QFETCH(QByteArray, written);
    QFETCH(bool, whole);
    QFETCH(qint64, process);
    QFETCH(QString, temporary);
    QFETCH(bool, change);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("settings.conf");
    const QString leftover = earlierName(path, pid_t(process)) + temporary;
    QVERIFY(OrvTest::writeFile(path, earlierFile()));
    if (!temporary.isEmpty()) {
        QVERIFY(OrvTest::writeFile(leftover, earlierFile().left(100)));
    } else if (!written.isNull()) {
        QVERIFY(QFile::rename(path, leftover));
        QVERIFY(OrvTest::writeFile(path, written));
    } else {
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(leftover).constData()) == 0);
    }

    OrvTest::StandardErrorCapture told;
    SettingsFile file(path);
    const QVariantMap before = OrvTest::settingsValues(whole ? written : earlierFile());
    QCOMPARE(file.value("Editor/RecentFiles"), before.value("Editor/RecentFiles"));
    QVERIFY(!change || file.setValue("CodeGeneration/CompilerPath", "/usr/bin/g++"));
    QVariantMap expected = before;
    if (change)
        expected.insert("CodeGeneration/CompilerPath", "/usr/bin/g++");
    QCOMPARE(OrvTest::settingsValues(OrvTest::readFile(path)), expected);
    QCOMPARE(OrvTest::pathState(leftover), QByteArray("none"));
    // Values that a user wrote since the killed run may go back with it.
    const bool putBack = !whole && !written.isNull();
    QCOMPARE(QString::fromLocal8Bit(told.text()), putBack ? OrvTest::leftoverPutBackLine(path) : QString());
}

void TestSettingsFile::filesNotTheWritersStay_data()
{
    QTest::addColumn<QString>("name");  // beside settings.conf
    QTest::addColumn<bool>("lockHeld"); // another run holds the folder's lock
    // The settings path is a link to settings.conf in another folder, and
    // name stands beside settings.conf there.
    QTest::addColumn<bool>("linked");
    QTest::newRow("a user's backup") << "settings.conf.earlier" << false << false;
    QTest::newRow("a user's file of the writer's form") << "settings.conf.orv-earlier-1x" << false << false;
    QTest::newRow("a user's file of the writer's form, with a leading zero")
        << "settings.conf.orv-earlier-05" << false << false;
    QTest::newRow("a user's file of the form of a copy's temporary, with a digit")
        << "settings.conf.orv-earlier-1.abc12f" << false << false;
    QTest::newRow("a user's file of the check's form") << "settings.conf.orv-readback-1x-1" << false << false;
    QTest::newRow("a user's file of the check's form, with a leading zero")
        << "settings.conf.orv-readback-1-01" << false << false;
    QTest::newRow("a user's file of the check's form, without a count")
        << "settings.conf.orv-readback-1" << false << false;
    QTest::newRow("a user's file of the form of the check's lock, with more")
        << "settings.conf.orv-readback-1-1.lock2" << false << false;
    QTest::newRow("a killed run's, while another run changes the file")
        << QStringLiteral("settings.conf.orv-earlier-%1").arg(OrvTest::goneProcessId()) << true << false;
    QTest::newRow("a running process's beside a link's target, while another run changes the target")
        << "settings.conf.orv-earlier-1" << true << true;
    QTest::newRow("a killed run's check, while another run changes the file")
        << QStringLiteral("settings.conf.orv-readback-%1-1").arg(OrvTest::goneProcessId()) << true << false;
}

// Only a second name of the writer's form is a killed run's, and only while
// no other run changes the file (that run holds the lock of the folder
// where its second names are made, a link's target's): a user's file beside
// the settings stays as it is, and the change is saved over the file as it
// is. A run that only reads never waits for another's change, nor does a
// change told not to wait, which is refused.
void TestSettingsFile::filesNotTheWritersStay()
{
    QFETCH(QString, name);
    QFETCH(bool, lockHeld);
    QFETCH(bool, linked);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = linked ? dir.filePath("target") : dir.path();
    const QString path = dir.filePath("settings.conf");
    const QString other = folder + "/" + name;
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(OrvTest::writeFile(folder + "/settings.conf", earlierFile()));
    QVERIFY(!linked || QFile::link(folder + "/settings.conf", path));
    QVERIFY(OrvTest::writeFile(other, "[General]\nlibraryPath=/opt/old/gui-lib\n"));
    OrvTest::HeldFolderLock lock(folder);
    QVERIFY(!lockHeld || lock.take());

    const OrvTest::ChildResult result = OrvTest::runInChild([&] {
        SettingsFile file(path);
        const bool read = file.value("Editor/RecentFiles") == QStringList{"/a.xml", "/b.xml"};
        const bool stored =
            lockHeld ? refusedAsHeld(path) : file.setValue("CodeGeneration/CompilerPath", "/usr/bin/g++");
        _exit((read ? 0 : 1) | (stored ? 0 : 2));
    });
    QVERIFY2(result.exited, result.standardError.constData());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.standardError, QByteArray());
    QCOMPARE(OrvTest::pathState(other), QByteArray("file [General]\nlibraryPath=/opt/old/gui-lib\n"));
    QVariantMap expected = OrvTest::settingsValues(earlierFile());
    if (!lockHeld)
        expected.insert("CodeGeneration/CompilerPath", "/usr/bin/g++");
    QCOMPARE(OrvTest::settingsValues(OrvTest::readFile(path)), expected);
}

// A change that gave up waiting for another run's lock is said once; the
// run's later changes try the lock once, without making the user wait again,
// and the first that finds it free saves them all.
void TestSettingsFile::laterChangesDoNotWaitAgain()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("settings.conf");
    QVERIFY(OrvTest::writeFile(path, earlierFile()));
    const QString go = dir.filePath("go");
    // Another run that holds the folder's lock until the file go is there.
    const pid_t holder = ::fork();
    if (holder == 0) {
        OrvTest::HeldFolderLock lock(dir.path());
        const bool taken = lock.take() && OrvTest::writeFile(dir.filePath("taken"), "");
        for (int i = 0; taken && i < 12000 && !QFileInfo::exists(go); ++i)
            QThread::msleep(10);
        ::_exit(0);
    }
    const auto reap = qScopeGuard([holder] { ::kill(holder, SIGKILL), ::waitpid(holder, nullptr, 0); });
    QVERIFY(OrvTest::waitFor([&] { return QFileInfo::exists(dir.filePath("taken")); }, 60000));

    const OrvTest::ChildResult result = OrvTest::runInChild(
        [&] {
            SettingsFile file(path);
            const bool refused = !file.setValue("a", 1) && !file.setValue("b", 2);
            OrvTest::writeFile(go, "");
            bool saved = false;
            for (int i = 0; refused && !saved && i < 6000; ++i) {
                saved = file.setValue("c", 3);
                QThread::msleep(10);
            }
            ::_exit(refused && saved ? 0 : 1);
        },
        180000);
    QVERIFY2(result.exited, result.standardError.constData());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(QString::fromLocal8Bit(result.standardError).split('\n', Qt::SkipEmptyParts),
             OrvTest::settingsWaitLines(QCoreApplication::applicationName(), path, holder,
                                        QStringLiteral("it was still taken after 30 seconds")));
    QVariantMap expected = OrvTest::settingsValues(earlierFile());
    expected.insert("a", 1);
    expected.insert("b", 2);
    expected.insert("c", 3);
    QCOMPARE(OrvTest::settingsValues(OrvTest::readFile(path)), expected);
}

ORV_TEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
