#include "ProgramRun.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using OrvTest::ProgramRun;

// run.sh called from a folder of the user's own with relative paths: each
// program reads its files from that folder and writes its output there; a
// job count that cannot work stops the script (and test.sh) before it builds.
// The script runs on a configured build folder whose programs are those of
// this build and with a cmake and a ctest on PATH that only count their
// calls, so it never builds or tests while other tests use this build.
class TestRunScript : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void orvaneWorksInTheCallersFolder();
    void designerWorksInTheCallersFolder();
    void unusableJobCountIsRefused_data();
    void unusableJobCountIsRefused();
    void buildsOnlyWhenASourceChanged_data();
    void buildsOnlyWhenASourceChanged();

private:
    // Writes an executable script.
    static bool writeScript(const QString &path, const QByteArray &body);
    QByteArray cmakeCalls() const;
    ProgramRun runScript(const QStringList &arguments, const QString &script = QStringLiteral("run.sh"));
    // Copies the named files of the examples' folder into the user's folder.
    void copyExamples(const QString &folder, const QStringList &names);

    QTemporaryDir stage_; // build/ and tools/
    QScopedPointer<QTemporaryDir> userFolder_;
};

void TestRunScript::initTestCase()
{
    QVERIFY(stage_.isValid());
    const QDir stage(stage_.path());
    QVERIFY(stage.mkpath("build/bin") && stage.mkpath("tools"));
    QVERIFY(OrvTest::writeFile(stage.filePath("build/Makefile"), ""));
    for (const char *program : {"Orvane", "LumetraGUI"}) {
        QVERIFY(QFile::link(QStringLiteral(ORV_BUILD_DIR "/bin/") + program,
                            stage.filePath(QStringLiteral("build/bin/") + program)));
    }
    for (const char *tool : {"cmake", "ctest"})
        QVERIFY(writeScript(stage.filePath("tools/") + tool, "echo called >> \"$(dirname \"$0\")/cmake-calls\"\n"));
    qputenv("PATH", QFile::encodeName(stage.filePath("tools")) + ':' + qgetenv("PATH"));
    qputenv("ORV_BUILD_DIR", QFile::encodeName(stage.filePath("build")));
}

bool TestRunScript::writeScript(const QString &path, const QByteArray &body)
{
    return OrvTest::writeFile(path, "#!/bin/sh\n" + body) &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray TestRunScript::cmakeCalls() const
{
    return OrvTest::readFile(stage_.filePath("tools/cmake-calls"));
}

void TestRunScript::init()
{
    userFolder_.reset(new QTemporaryDir);
    QVERIFY(userFolder_->isValid());
}

ProgramRun TestRunScript::runScript(const QStringList &arguments, const QString &script)
{
    return OrvTest::runProgram(QStringLiteral(ORV_SOURCE_DIR "/") + script, arguments, userFolder_->path(), 120000);
}

void TestRunScript::copyExamples(const QString &folder, const QStringList &names)
{
    for (const QString &name : names) {
        QVERIFY2(QFile::copy(QStringLiteral(ORV_SOURCE_DIR "/examples/") + folder + name, userFolder_->filePath(name)),
                 qPrintable(name));
    }
}

void TestRunScript::orvaneWorksInTheCallersFolder()
{
    copyExamples(QString(), {"heater.xml"});
    QVERIFY(OrvTest::writeFile(userFolder_->filePath("machines.txt"), "1 heater.xml\n"));
    QVERIFY(OrvTest::writeFile(userFolder_->filePath("blocks.txt"), "10 1\n"));
    const ProgramRun run = runScript({"-target", "-descr", "machines.txt", "blocks.txt", "-path", "."});
    QVERIFY2(run.status == 0, qPrintable(run.output));
    for (const char *name : {"orv.h", "orvane_1.c"})
        QVERIFY2(QFileInfo::exists(userFolder_->filePath(name)), name);
}

void TestRunScript::designerWorksInTheCallersFolder()
{
    copyExamples(QStringLiteral("panels/"), {"plant-model.xml", "tank-panel.xml", "pump-panel.xml"});
    const ProgramRun run = runScript(
        {"LumetraGUI", "--generate", "plant-model.xml", "--cosPath", ".", "--outputPath", "generated"});
    QVERIFY2(run.status == 0, qPrintable(run.output));
    QVERIFY(QFileInfo::exists(userFolder_->filePath("generated/Plant.pro")));
}

void TestRunScript::unusableJobCountIsRefused_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("jobs");
    QTest::newRow("none") << "run.sh" << QByteArray("0");
    QTest::newRow("negative") << "run.sh" << QByteArray("-2");
    QTest::newRow("not a number") << "run.sh" << QByteArray("all");
    QTest::newRow("test.sh, not a number") << "test.sh" << QByteArray("all");
}

void TestRunScript::unusableJobCountIsRefused()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, jobs);
    QFile::remove(stage_.filePath("tools/cmake-calls"));
    qputenv("CMAKE_BUILD_PARALLEL_LEVEL", jobs);
    const ProgramRun run = runScript({"-target"}, script);
    qunsetenv("CMAKE_BUILD_PARALLEL_LEVEL");
    QCOMPARE(run.status, 1);
    QCOMPARE(run.output, script + ": CMAKE_BUILD_PARALLEL_LEVEL must be a number of jobs of 1 or more, not \"" +
                             QString::fromLatin1(jobs) + "\"\n");
    QCOMPARE(cmakeCalls(), QByteArray());
}

void TestRunScript::buildsOnlyWhenASourceChanged_data()
{
    QTest::addColumn<bool>("sourceChanged");
    QTest::addColumn<QByteArray>("calls"); // of cmake, by both runs
    QTest::newRow("built since the last change") << false << QByteArray("called\n");
    QTest::newRow("a source changed since the build") << true << QByteArray("called\ncalled\n");
}

// A tree built since its sources last changed starts the program at once:
// after the call that builds, the next runs no cmake at all. A stamp older
// than the sources stands for a source changed after the build, as the
// checkout's sources are not the test's to change.
void TestRunScript::buildsOnlyWhenASourceChanged()
{
    QFETCH(bool, sourceChanged);
    QFETCH(QByteArray, calls);
    const QString stamp = stage_.filePath("build/run.sh.stamp");
    QFile::remove(stamp);
    QFile::remove(stage_.filePath("tools/cmake-calls"));
    const ProgramRun first = runScript({"--help"});
    QCOMPARE(cmakeCalls(), QByteArray("called\n"));
    if (sourceChanged) {
        QFile file(stamp);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QDateTime past(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
        QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    const ProgramRun second = runScript({"LumetraGUI", "--help"});
    QCOMPARE(cmakeCalls(), calls);
    QVERIFY2(first.status == 2 && first.output.contains("-simulate"), qPrintable(first.output));
    QVERIFY2(second.status == 2 && second.output.contains("--simulate"), qPrintable(second.output));
}

ORV_TEST_MAIN(TestRunScript)
#include "tst_runscript.moc"
