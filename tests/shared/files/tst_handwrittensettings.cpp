#include "files/SettingsFile.h"

#include "SettingsFaults.h"
#include "SettingsWaits.h"
#include "StandardErrorCapture.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QPoint>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

// Settings files that users wrote by hand, of every INI-like line: QSettings
// reads them in its own way, and the programs' writers keep to that reading
// rather than to rules of their own. A change of either program is saved
// over any of them; what a killed run's change left over one is put right.
class TestHandWrittenSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void changesAreSaved_data();
    void changesAreSaved();
    void killedRunIsPutRight_data();
    void killedRunIsPutRight();

private:
    // Where the temporary files go: thousands of changes, each synced by
    // QSaveFile and QLockFile, take minutes on a disk.
    std::unique_ptr<QTemporaryDir> memory_;
    QByteArray earlierTemporary_;
};

namespace {

// A line of a file that a user wrote by hand, INI-like: a section, a key
// and a value, or a line of another form, of pieces that QSettings takes as
// they are, escapes or reads apart (names of the programs' groups and keys
// among them, "general" in several cases), and an empty key or section now
// and then; its end an LF or a CRLF.
QByteArray handWrittenLine(QRandomGenerator &random)
{
    static const QList<QByteArray> pieces = QByteArray("a|Z|0| |\t|=|%|%41|%U00E9|\\|/|;|#|\"|'|[|]|\xc3\xa9|,|"
                                                       "Editor|CodeGeneration|General|general|GENERAL|%General|"
                                                       "%general|geometry|position|CompilerPath|libraryPath")
                                                .split('|');
    const auto text = [&](int most) {
        QByteArray result;
        for (int piece = random.bounded(most + 1); piece > 0; --piece)
            result += QByteArray(pieces.at(random.bounded(pieces.size()))).replace("\\t", "\t");
        return result;
    };
    QByteArray line;
    switch (random.bounded(6)) {
    case 0:
        line = '[' + text(2) + ']';
        break;
    case 4:
        line = text(3);
        break;
    case 5:
        break;
    default:
        line = text(2) + '=' + text(3);
    }
    return line + (random.bounded(4) == 0 ? "\r\n" : "\n");
}

// A file of such lines, with a byte order mark now and then, and now and
// then without the last line's end.
QByteArray handWrittenFile(QRandomGenerator &random)
{
    QByteArray bytes = random.bounded(8) == 0 ? "\xef\xbb\xbf" : "";
    for (int line = random.bounded(13); line > 0; --line)
        bytes += handWrittenLine(random);
    if (random.bounded(6) == 0)
        bytes.chop(1);
    return bytes;
}

} // namespace

void TestHandWrittenSettings::initTestCase()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    if (!memory.isDir() || !memory.isWritable())
        return;
    memory_ = std::make_unique<QTemporaryDir>(memory.filePath() + QStringLiteral("/tst_handwrittensettings-XXXXXX"));
    QVERIFY(memory_->isValid());
    earlierTemporary_ = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(memory_->path()));
}

void TestHandWrittenSettings::cleanupTestCase()
{
    if (memory_)
        qputenv("TMPDIR", earlierTemporary_);
    memory_.reset();
}

void TestHandWrittenSettings::changesAreSaved_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("a key of no name") << QByteArray("=x\n");
    QTest::newRow("a key of no name in a group") << QByteArray("[Editor]\n=x\ngeometry=1\n");
    QTest::newRow("a section of no name") << QByteArray("[]\nposition=@Point(1 1)\n");
    QTest::newRow("the frame's group, as it stands") << QByteArray("[%GENERAL]\nposition=@Point(9 9)\n");
    QTest::newRow("the frame's group, as QSettings writes it") << QByteArray("[%General]\nposition=@Point(9 9)\n");
    QTest::newRow("a byte order mark, CRLF, no last line end")
        << QByteArray("\xef\xbb\xbf[General]\r\nlibraryPath=/opt/a\r\n[CodeGeneration]\r\nCompilerPath=/x");
    QTest::newRow("a line continued") << QByteArray("[Editor]\ngeometry=a\\\n[CodeGeneration]\nCompilerType=b\n");
    QTest::newRow("repeated sections") << QByteArray("[Editor]\na=1\n[CodeGeneration]\nb=2\n[Editor]\na=3\n");
    const quint32 seed = OrvTest::settingsSeed();
    QRandomGenerator random(seed);
    for (int set = 0; set < 2000; ++set)
        QTest::addRow("seed %u, file %d", seed, set) << handWrittenFile(random);
}

// However a user wrote the file, the changes of both programs' writers are
// saved, also a frame's moves, and nothing is said: the file then reads as
// after QSettings' own writes of those changes, each over the file as a run
// that starts then reads it, each key named as QSettings reads it back (a
// frame named "GENERAL" keeps one position).
void TestHandWrittenSettings::changesAreSaved()
{
    QFETCH(QByteArray, file);
    static int made = 0;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("settings-%1.conf").arg(++made));
    QVERIFY(OrvTest::writeFile(path, file));
    const QList<QVariantMap> changes = {
        {{"CodeGeneration/CompilerType", "GCC"}, {"CodeGeneration/CompilerPath", "/usr/bin/g++"}},
        {{"defaultImagesPath", "/opt/lumetra/default-images"}, {"libraryPath", "/opt/lumetra/gui-lib"}},
        {{"Editor/geometry", QByteArray("\x01\xd9\xd0\xcb\0\x03=\n;", 10)}},
        {{"GENERAL/position", QPoint(120, 40)}},
        {{"GENERAL/position", QPoint(-30, 77)}},
    };
    OrvTest::StandardErrorCapture told;
    SettingsFile orvane(path);
    SettingsFile lumetra(path);
    QByteArray byQSettings = file;
    for (const QVariantMap &change : changes) {
        const bool byOrvane = change.contains("CodeGeneration/CompilerType");
        QVERIFY2((byOrvane ? orvane : lumetra).setValues(change),
                 qPrintable(QString::fromUtf8(told.text() + "over the file\n" + file.toPercentEncoding("[]=/ ;#\n"))));
        QVariantMap named;
        for (auto it = change.cbegin(); it != change.cend(); ++it)
            named.insert(QString(it.key()).replace("GENERAL", "General"), it.value());
        byQSettings = OrvTest::writtenByQSettings(byQSettings, named);
    }
    QCOMPARE(told.text(), QByteArray());
    QCOMPARE(OrvTest::settingsValues(OrvTest::readFile(path)), OrvTest::settingsValues(byQSettings));
}


void TestHandWrittenSettings::killedRunIsPutRight_data()
{
    QTest::addColumn<QByteArray>("file");
    // What the killed run's write left of its file: whole, or without the
    // last line end, or without the last line.
    QTest::addColumn<QString>("form");
    const quint32 seed = OrvTest::settingsSeed();
    QRandomGenerator random(seed + 1);
    for (int set = 0; set < 500; ++set) {
        const QByteArray file = handWrittenFile(random);
        for (const char *form : {"whole", "cut inside its last line", "cut at its last line's end"})
            QTest::addRow("seed %u, file %d, %s", seed, set, form) << file << QString(form);
    }
}

// A run killed after its change of a hand-written file replaced the file:
// the next run keeps the new file where it is whole and QSettings reads
// from it each key that it reads from the earlier one; otherwise it puts the
// earlier file back, byte for byte, and says so once.
void TestHandWrittenSettings::killedRunIsPutRight()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, form);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("settings.conf");
    // Forked once: this process is large.
    static const pid_t gone = OrvTest::goneProcessId();
    const QString leftover = path + ".orv-earlier-" + QString::number(gone);
    QByteArray written = OrvTest::writtenByQSettings(
        file, {{"CodeGeneration/CompilerType", "GCC"}, {"CodeGeneration/CompilerPath", "/usr/bin/g++"}});
    QVERIFY(written.endsWith('\n'));
    if (form == "cut inside its last line")
        written.chop(1);
    else if (form == "cut at its last line's end")
        written.truncate(written.lastIndexOf('\n', written.size() - 2) + 1);
    QVERIFY(OrvTest::writeFile(leftover, file) && OrvTest::writeFile(path, written));

    const QStringList earlierKeys = OrvTest::settingsValues(file).keys();
    const QVariantMap writtenValues = OrvTest::settingsValues(written);
    const bool whole = written == file
                       || (written.endsWith('\n')
                           && std::all_of(earlierKeys.cbegin(), earlierKeys.cend(),
                                          [&](const QString &key) { return writtenValues.contains(key); }));
    OrvTest::StandardErrorCapture told;
    SettingsFile settings(path);
    settings.value("CodeGeneration/CompilerType");
    QCOMPARE(OrvTest::pathState(leftover), QByteArray("none"));
    QCOMPARE(OrvTest::readFile(path), whole ? written : file);
    QCOMPARE(QString::fromLocal8Bit(told.text()), whole ? QString() : OrvTest::leftoverPutBackLine(path));
}

ORV_TEST_MAIN(TestHandWrittenSettings)
#include "tst_handwrittensettings.moc"
