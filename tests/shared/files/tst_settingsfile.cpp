#include "files/SettingsFile.h"

#include "ChildProcess.h"
#include "SettingsFaults.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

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
    void changesGoOverTheFile();
    void faultsLeaveTheFile_data();
    void faultsLeaveTheFile();
};

namespace {

// Above the limit that a row sets.
QByteArray earlierFile()
{
    return "[Editor]\nRecentFiles=/a.xml, /b.xml\nWindowState=@ByteArray(" + QByteArray(2000, 'x') + ")\n";
}

// A process that is root writes what it likes: the read-only row runs as
// nobody.
void dropRootRights()
{
    const uid_t nobody = 65534;
    if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0))
        _exit(10);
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
    };
    QString path;
    {
        QSettings earlier(QSettings::NativeFormat, QSettings::UserScope, "Vantreso", "Earlier");
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            earlier.setValue(it.key(), it.value());
        path = earlier.fileName();
    }
    const SettingsFile file(SettingsFile::userPath("Vantreso", "Earlier"));
    QCOMPARE(file.path(), path);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        QVariant read = file.value(it.key());
        QVERIFY2(read.convert(it.value().userType()) && read == it.value(), qPrintable(it.key()));
    }
    QCOMPARE(file.value("absent", 7), QVariant(7));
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
        if (fault == SettingsFault::ReadOnlyFile)
            dropRootRights();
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

ORV_TEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
