#include "files/SettingsFile.h"

#include "ChildProcess.h"
#include "FullFolder.h"
#include "SettingsFaults.h"
#include "SettingsWaits.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// The check of a settings change, which asks QSettings what the change
// holds, needs nothing but the settings folder: whatever TMPDIR names, and
// however few blocks that folder has free, a change is saved whole or
// refused with the system's reason before the file is touched.
class TestSettingsCheck : public QObject
{
    Q_OBJECT

private slots:
    void temporaryFolderPlaysNoPart_data();
    void temporaryFolderPlaysNoPart();
    void fewFreeBlocksBesideTheFile_data();
    void fewFreeBlocksBesideTheFile();
    void leftoversOfAKilledCheckGo_data();
    void leftoversOfAKilledCheckGo();
};

namespace {

const QVariantMap Change = {{"CodeGeneration/CompilerType", "GCC"}, {"CodeGeneration/CompilerPath", "/usr/bin/g++"}};

// A settings file of blocks blocks or so, as an editor's state makes it.
QByteArray settingsOf(int blocks)
{
    return "[Editor]\nRecentFiles=/a.xml, /b.xml\nWindowState=@ByteArray(" + QByteArray(blocks * 4096 - 100, 'x')
           + ")\n";
}

// The entries of folder but the names given.
QStringList entriesBut(const QString &folder, const QStringList &names)
{
    QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names)
        entries.removeAll(name);
    return entries;
}

// Whether a file of bytes holds earlier with the change.
bool holdsTheChange(const QByteArray &bytes, const QByteArray &earlier)
{
    QVariantMap expected = OrvTest::settingsValues(earlier);
    for (auto it = Change.cbegin(); it != Change.cend(); ++it)
        expected.insert(it.key(), it.value());
    return bytes.endsWith('\n') && OrvTest::settingsValues(bytes) == expected;
}

} // namespace

void TestSettingsCheck::temporaryFolderPlaysNoPart_data()
{
    QTest::addColumn<QString>("temporary"); // what TMPDIR names: "nothing", "file", or "full"
    QTest::addColumn<int>("freeBlocks");    // of a full one
    QTest::addColumn<int>("fileBlocks");    // of the settings file
    // Qt then makes its temporary folders in "/", which only root may write.
    QTest::newRow("TMPDIR names nothing, for a user") << "nothing" << 0 << 8;
    QTest::newRow("TMPDIR names a file") << "file" << 0 << 8;
    QTest::newRow("TMPDIR full") << "full" << 0 << 8;
    QTest::newRow("TMPDIR with 8 KB free") << "full" << 2 << 1;
    QTest::newRow("TMPDIR with 36 KB free") << "full" << 9 << 8;
    QTest::newRow("TMPDIR with 48 KB free") << "full" << 12 << 12;
}

// A change is saved, with nothing said, whatever TMPDIR names: a path of
// nothing, a file, a full file system (a small tmpfs, filled, with few
// blocks free or none); and nothing is left there.
void TestSettingsCheck::temporaryFolderPlaysNoPart()
{
    QFETCH(QString, temporary);
    QFETCH(int, freeBlocks);
    QFETCH(int, fileBlocks);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("settings.conf");
    const QByteArray earlier = settingsOf(fileBlocks);
    QVERIFY(OrvTest::writeFile(path, earlier));
    // Written by the user that the row's child becomes.
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0777) == 0
            && ::chmod(QFile::encodeName(path).constData(), 0666) == 0);
    const QString folder = dir.filePath("temporary");
    QVERIFY(temporary != "file" || OrvTest::writeFile(folder, "a user's file\n"));
    QVERIFY(temporary != "full" || QDir().mkpath(folder));
    const auto change = [&] {
        qputenv("TMPDIR", QFile::encodeName(folder));
        SettingsFile file(path);
        const bool saved = file.setValues(Change);
        // A full one holds but the filler and the file of the fixture.
        const QStringList left = temporary == "full" ? entriesBut(folder, {"filler", "marker"}) : QStringList();
        if (!left.isEmpty())
            std::fprintf(stderr, "left in TMPDIR: %s\n", qPrintable(left.join(", ")));
        return (saved ? 0 : 1) | (left.isEmpty() ? 0 : 2);
    };
    OrvTest::ChildResult result;
    if (temporary == "full") {
        QByteArray after;
        bool unsupported = false;
        result = OrvTest::runInFullFolder(folder, folder + "/marker", QByteArray(), change, &after, &unsupported,
                                          freeBlocks);
        if (unsupported)
            QSKIP("no mount namespace of its own here");
    } else {
        result = OrvTest::runInChild([&] {
            OrvTest::becomeNobody(dir.path()); // a user that may not write to "/"
            _exit(change());
        });
    }
    QVERIFY2(result.exited, result.standardError.constData());
    QCOMPARE(result.standardError, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QVERIFY(holdsTheChange(OrvTest::readFile(path), earlier));
    QCOMPARE(OrvTest::pathState(folder), temporary == "file" ? QByteArray("file a user's file\n")
                                                             : QByteArray(temporary == "full" ? "folder" : "none"));
}

void TestSettingsCheck::fewFreeBlocksBesideTheFile_data()
{
    QTest::addColumn<int>("freeBlocks");
    // The file of 5 blocks takes 6 with the change, and its lock file one:
    // from 7 on, the change is saved.
    for (int free = 0; free <= 9; ++free)
        QTest::addRow("%d free blocks", free) << free;
}

// On a file system with few blocks free, which holds TMPDIR too (as one
// disk holds /tmp and the home folder), a change is saved whole, or refused
// with the system's reason before the file is touched (its time stays);
// nothing is left beside it. Where the change fits, it is saved.
void TestSettingsCheck::fewFreeBlocksBesideTheFile()
{
    QFETCH(int, freeBlocks);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath("settings");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/settings.conf";
    const QByteArray earlier = settingsOf(5);
    QByteArray after;
    bool unsupported = false;
    // The child ends with 0 where it saved the change, 1 where it refused
    // it cleanly, and says what else it found.
    const OrvTest::ChildResult result = OrvTest::runInFullFolder(
        folder, path, earlier,
        [&] {
            QDir().mkpath(folder + "/tmp");
            qputenv("TMPDIR", QFile::encodeName(folder + "/tmp"));
            struct stat before;
            struct stat then;
            ::stat(QFile::encodeName(path).constData(), &before);
            const bool saved = SettingsFile(path).setValues(Change);
            ::stat(QFile::encodeName(path).constData(), &then);
            const bool touched = then.st_mtim.tv_sec != before.st_mtim.tv_sec
                                 || then.st_mtim.tv_nsec != before.st_mtim.tv_nsec;
            if (!saved && touched)
                std::fprintf(stderr, "refused after the file was touched\n");
            const QStringList left = entriesBut(folder, {"filler", "settings.conf", "tmp"})
                                     + entriesBut(folder + "/tmp", {});
            if (!left.isEmpty())
                std::fprintf(stderr, "left: %s\n", qPrintable(left.join(", ")));
            return (saved ? 0 : 1) | (!saved && touched ? 2 : 0) | (left.isEmpty() ? 0 : 2);
        },
        &after, &unsupported, freeBlocks);
    if (unsupported)
        QSKIP("no mount namespace of its own here");
    QVERIFY2(result.exited && result.exitCode <= 1, result.standardError.constData());
    const bool saved = result.exitCode == 0;
    QVERIFY2(saved || freeBlocks < 7, "refused where the change fits");
    QCOMPARE(QString::fromLocal8Bit(result.standardError),
             saved ? QString()
                   : QStringLiteral("%1: Cannot save the settings file %2 (No space left on device)\n")
                         .arg(QCoreApplication::applicationName(), path));
    if (saved)
        QVERIFY(after.startsWith("file ") && holdsTheChange(after.mid(5), earlier));
    else
        QCOMPARE(after, "file " + earlier);
}

void TestSettingsCheck::leftoversOfAKilledCheckGo_data()
{
    // What a run killed in its check left beside the file: the check's
    // name, "<file>.orv-readback-", the process id and a count, then what
    // QSettings makes of it; %self: the process id of the next run.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("change"); // else the next run only reads
    const QString gone = QString::number(OrvTest::goneProcessId());
    const struct
    {
        const char *tag;
        QString name;
    } leftovers[] = {
        {"the check's name", "settings.conf.orv-readback-" + gone + "-1"},
        {"the lock file of QSettings' write there", "settings.conf.orv-readback-" + gone + "-1.lock"},
        {"QSaveFile's new file there", "settings.conf.orv-readback-" + gone + "-12.AbCdEf"},
        // Under the folder's lock, a name of a running process is a killed
        // run's too; of the next run's process id, it is the name that the
        // run gives first.
        {"the check's name, of a running process", "settings.conf.orv-readback-1-2"},
        {"the check's name, of this run's process id", "settings.conf.orv-readback-%self-1"},
    };
    for (const auto &leftover : leftovers) {
        for (const bool change : {true, false})
            QTest::addRow("%s, %s", leftover.tag, change ? "then a change" : "then a read") << leftover.name << change;
    }
}

// A run killed in the check of its change leaves the check's files beside
// the settings file: the next run removes them, when it changes the settings
// and when it only reads them, and the user's keys stay.
void TestSettingsCheck::leftoversOfAKilledCheckGo()
{
    QFETCH(QString, name);
    QFETCH(bool, change);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("settings.conf");
    const QByteArray earlier = settingsOf(1);
    QVERIFY(OrvTest::writeFile(path, earlier));
    const OrvTest::ChildResult result = OrvTest::runInChild([&] {
        const QString leftover = dir.filePath(QString(name).replace("%self", QString::number(::getpid())));
        if (::link(QFile::encodeName(path).constData(), QFile::encodeName(leftover).constData()) != 0)
            _exit(4);
        SettingsFile file(path);
        const bool read = file.value("Editor/RecentFiles") == QStringList{"/a.xml", "/b.xml"};
        const bool saved = !change || file.setValues(Change);
        _exit((read ? 0 : 1) | (saved ? 0 : 2) | (QFileInfo::exists(leftover) ? 8 : 0));
    });
    QVERIFY2(result.exited, result.standardError.constData());
    QCOMPARE(result.standardError, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(entriesBut(dir.path(), {"settings.conf"}), QStringList());
    if (change)
        QVERIFY(holdsTheChange(OrvTest::readFile(path), earlier));
    else
        QCOMPARE(OrvTest::readFile(path), earlier);
}

ORV_TEST_MAIN(TestSettingsCheck)
#include "tst_settingscheck.moc"
