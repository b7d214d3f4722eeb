#include "ProgramRun.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using OrvTest::ProgramRun;

// run.sh called from a folder of the user's own with relative paths, on the
// test build: each program reads its files from that folder and writes its
// output there; a job count that cannot work stops the script before it
// builds.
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
    void builtTreeStartsWithoutBuilding();

private:
    ProgramRun runScript(const QStringList &arguments);
    // Copies the named files of the examples' folder into the user's folder.
    void copyExamples(const QString &folder, const QStringList &names);

    QScopedPointer<QTemporaryDir> userFolder_;
};

void TestRunScript::initTestCase()
{
    qputenv("ORV_BUILD_DIR", ORV_BUILD_DIR);
}

void TestRunScript::init()
{
    userFolder_.reset(new QTemporaryDir);
    QVERIFY(userFolder_->isValid());
}

ProgramRun TestRunScript::runScript(const QStringList &arguments)
{
    return OrvTest::runProgram(QStringLiteral(ORV_SOURCE_DIR "/run.sh"), arguments, userFolder_->path(), 300000);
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
    QTest::addColumn<QByteArray>("jobs");
    QTest::newRow("none") << QByteArray("0");
    QTest::newRow("negative") << QByteArray("-2");
    QTest::newRow("not a number") << QByteArray("all");
}

void TestRunScript::unusableJobCountIsRefused()
{
    QFETCH(QByteArray, jobs);
    qputenv("CMAKE_BUILD_PARALLEL_LEVEL", jobs);
    const ProgramRun run = runScript({"-target"});
    qunsetenv("CMAKE_BUILD_PARALLEL_LEVEL");
    QCOMPARE(run.status, 1);
    QCOMPARE(run.output, "run.sh: CMAKE_BUILD_PARALLEL_LEVEL must be a number of jobs of 1 or more, not \"" +
                             QString::fromLatin1(jobs) + "\"\n");
}

// A tree built since its sources last changed starts the program at once:
// the second call runs no cmake at all. The build folder holds stand-ins that
// say they ran; a cmake on PATH counts its calls.
void TestRunScript::builtTreeStartsWithoutBuilding()
{
    const QDir user(userFolder_->path());
    QVERIFY(user.mkpath("build/bin") && user.mkpath("tools"));
    const auto script = [&](const QString &path, const QByteArray &body) {
        QVERIFY(OrvTest::writeFile(user.filePath(path), "#!/bin/sh\n" + body));
        QVERIFY(QFile::setPermissions(user.filePath(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    };
    script("tools/cmake", "echo called >> \"$(dirname \"$0\")/cmake-calls\"\n");
    script("build/bin/Orvane", "echo \"Orvane $*\"\n");
    script("build/bin/LumetraGUI", "echo \"LumetraGUI $*\"\n");
    QVERIFY(OrvTest::writeFile(user.filePath("build/Makefile"), ""));

    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(user.filePath("tools")) + ':' + path);
    qputenv("ORV_BUILD_DIR", QFile::encodeName(user.filePath("build")));
    const ProgramRun first = runScript({"-x"});
    const ProgramRun second = runScript({"LumetraGUI", "-y"});
    qputenv("PATH", path);
    qputenv("ORV_BUILD_DIR", ORV_BUILD_DIR);

    QCOMPARE(first.output, QStringLiteral("Orvane -x\n"));
    QCOMPARE(second.output, QStringLiteral("LumetraGUI -y\n"));
    QCOMPARE(OrvTest::readFile(user.filePath("tools/cmake-calls")), QByteArray("called\n"));
}

ORV_TEST_MAIN(TestRunScript)
#include "tst_runscript.moc"
