#include "Common/ApplicationSettings.h"

#include "OrvaneProcess.h"
#include "ProgramRun.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WaitFor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// The README's example simulation block, run as the README shows it (in the
// checkout, the block first, then the host with "-bgsim"), against the built
// Orvane: the block prints each step's outputs and both programs end with
// status 0, the host's folder removed. Each example side, the panel's too,
// finds its channel's socket as the program it serves does.
class TestExampleSimulationBlock : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readmeCommandsRunTheDoorController();
    void sidesMeetTheirPrograms_data();
    void sidesMeetTheirPrograms();
    void sidesKeepWhatIsOnTheirPath_data();
    void sidesKeepWhatIsOnTheirPath();
};

namespace {

const int BuildTimeoutMs = 240000; // generation and a g++ build come first

// The README's command line that starts with start and holds mark, split
// at blanks; empty when the README has none.
QStringList readmeCommand(const QString &start, const QString &mark)
{
    QFile readme(QStringLiteral(ORV_SOURCE_DIR "/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    for (const QString &line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
        const QString command = line.trimmed();
        if (line.startsWith(QStringLiteral("    ")) && command.startsWith(start) && command.contains(mark))
            return command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return {};
}

// Puts value after option in place of the README's.
bool replaceValue(QStringList &command, const QString &option, const QString &value)
{
    const int at = command.indexOf(option);
    if (at < 0 || at + 1 >= command.size())
        return false;
    command[at + 1] = value;
    return true;
}

} // namespace

void TestExampleSimulationBlock::initTestCase()
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->initialise(ApplicationSettings::OrganisationName, ApplicationSettings::ApplicationName);
    settings->setCompilerType(QStringLiteral("GCC"));
    settings->setCompilerPath(QString()); // g++ from PATH
}

void TestExampleSimulationBlock::readmeCommandsRunTheDoorController()
{
    QStringList block = readmeCommand(QStringLiteral("examples/door-simulation.py"), QStringLiteral("&"));
    QStringList host = readmeCommand(QStringLiteral("./run.sh -simulate"), QStringLiteral("-bgsim"));
    QCOMPARE(block.size(), 3);
    QCOMPARE(block.takeLast(), QStringLiteral("&"));
    QCOMPARE(host.takeFirst(), QStringLiteral("./run.sh"));

    // A channel and a folder of the test's own, in place of the README's.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString channel = QStringLiteral("door%1").arg(QCoreApplication::applicationPid());
    const QString folder = dir.filePath(QStringLiteral("host"));
    QCOMPARE(host.at(host.indexOf(QStringLiteral("-channel")) + 1), block.at(1));
    block[1] = channel;
    QVERIFY(replaceValue(host, QStringLiteral("-channel"), channel));
    QVERIFY(replaceValue(host, QStringLiteral("-path"), folder));

    QProcess blockProcess;
    blockProcess.setWorkingDirectory(QStringLiteral(ORV_SOURCE_DIR));
    blockProcess.start(QStringLiteral(ORV_SOURCE_DIR "/") + block.takeFirst(), block);
    QVERIFY2(blockProcess.waitForReadyRead(30000), blockProcess.readAllStandardError().constData());
    OrvTest::OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.start(host, QStringLiteral(ORV_SOURCE_DIR));

    QVERIFY(OrvTest::waitForEnd(blockProcess, BuildTimeoutMs));
    QVERIFY(orvane.waitForFinished());
    const QString said = QString::fromUtf8(blockProcess.readAll() + blockProcess.readAllStandardError());
    const QString path = QDir::tempPath() + QLatin1Char('/') + channel;
    QCOMPARE(said.split(QLatin1Char('\n')),
             (QStringList{
                 "listening on " + path + ": waiting for Orvane -simulate -channel " + channel +
                     " ... examples/door-controller.xml",
                 "linked: 3 input bytes, 1 output bytes",
                 "step 1: events none, obstacle 0, position 0 -> motor 0 (still), output events 0",
                 "step 2: events open, obstacle 0, position 0 -> motor 1 (opening), output events 0",
                 "step 3: events none, obstacle 0, position 400 -> motor 1 (opening), output events 0",
                 "step 4: events close, obstacle 0, position 800 -> motor -1 (closing), output events 0",
                 "step 5: events open, obstacle 1, position 600 -> motor -1 (closing), output events 0",
                 "step 6: events halt, obstacle 0, position 500 -> motor 0 (still), output events 0",
                 "step 7: events open, obstacle 0, position 500 -> motor 1 (opening), output events 0",
                 "step 8: events close, obstacle 0, position 300 -> motor -1 (closing), output events 0",
                 "step 9: events none, obstacle 0, position 0 -> motor 0 (still), output events 0",
                 ""}));
    QCOMPARE(blockProcess.exitStatus(), QProcess::NormalExit);
    QCOMPARE(blockProcess.exitCode(), 0);
    QVERIFY2(orvane.exitedNormally() && orvane.exitCode() == 0, qPrintable(orvane.standardError()));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/tmp_orv_gen_files")));
}

void TestExampleSimulationBlock::sidesMeetTheirPrograms_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<QStringList>("sideOptions");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("programArguments"); // "{host}" is a folder of the test's
    QTest::newRow("tank panel side, LumetraGUI")
        << QStringLiteral("examples/panels/tank-simulation.py") << QStringList{"--steps", "5"}
        << QStringLiteral(ORV_LUMETRAGUI_EXECUTABLE)
        << QStringList{"--simulate", ORV_SOURCE_DIR "/examples/panels/tank-panel.xml", "--channel", "sub/ch"};
    QTest::newRow("door block, Orvane")
        << QStringLiteral("examples/door-simulation.py") << QStringList() << QStringLiteral(ORV_ORVANE_EXECUTABLE)
        << QStringList{"-simulate", "-channel", "sub/ch", "-id", "try1", "-path", "{host}", "-bgsim",
                       ORV_SOURCE_DIR "/examples/door-controller.xml"};
}

// A channel that holds a slash without beginning with one lies below the
// temp folder for both: started from another folder, with a temp folder of
// the test's own, the side says where it listens and the two meet and end.
void TestExampleSimulationBlock::sidesMeetTheirPrograms()
{
    QFETCH(QString, side);
    QFETCH(QStringList, sideOptions);
    QFETCH(QString, program);
    QFETCH(QStringList, programArguments);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString temp = dir.filePath(QStringLiteral("temp"));
    const QString work = dir.filePath(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(temp + QStringLiteral("/sub")) && QDir().mkpath(work));
    programArguments.replaceInStrings(QStringLiteral("{host}"), dir.filePath(QStringLiteral("host")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temp);

    QProcess sideProcess;
    sideProcess.setProcessEnvironment(environment);
    sideProcess.setWorkingDirectory(work);
    sideProcess.start(QStringLiteral(ORV_SOURCE_DIR "/") + side, QStringList{"sub/ch"} + sideOptions);
    QVERIFY2(sideProcess.waitForReadyRead(30000), sideProcess.readAllStandardError().constData());
    const QString said = QString::fromUtf8(sideProcess.readLine());
    QVERIFY2(said.startsWith("listening on " + temp + "/sub/ch: waiting for "), qPrintable(said));
    QProcess programProcess;
    programProcess.setProcessEnvironment(environment);
    programProcess.setWorkingDirectory(work);
    programProcess.start(program, programArguments);

    QVERIFY(OrvTest::waitForEnd(sideProcess, BuildTimeoutMs));
    QVERIFY(OrvTest::waitForEnd(programProcess, 60000));
    QVERIFY2(sideProcess.exitStatus() == QProcess::NormalExit && sideProcess.exitCode() == 0,
             sideProcess.readAll() + sideProcess.readAllStandardError());
    QVERIFY2(programProcess.exitStatus() == QProcess::NormalExit && programProcess.exitCode() == 0,
             programProcess.readAllStandardError().constData());
    QVERIFY(!QFileInfo::exists(temp + QStringLiteral("/sub/ch")));
}

void TestExampleSimulationBlock::sidesKeepWhatIsOnTheirPath_data()
{
    QTest::addColumn<QString>("side");
    QTest::newRow("tank panel side") << QStringLiteral("examples/panels/tank-simulation.py");
    QTest::newRow("door block") << QStringLiteral("examples/door-simulation.py");
}

// Only a socket file that a finished run left is replaced: a channel that
// names a file of the user's ends the side with the path, the file kept.
void TestExampleSimulationBlock::sidesKeepWhatIsOnTheirPath()
{
    QFETCH(QString, side);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("notes.txt"));
    QVERIFY(OrvTest::writeFile(file, "kept"));
    const OrvTest::ProgramRun run =
        OrvTest::runProgram(QStringLiteral(ORV_SOURCE_DIR "/") + side, {file}, dir.path(), 30000);
    QCOMPARE(run.status, 1);
    QVERIFY2(run.output.startsWith("cannot listen on " + file + ": "), qPrintable(run.output));
    QCOMPARE(OrvTest::readFile(file), QByteArray("kept"));
}

ORV_TEST_MAIN(TestExampleSimulationBlock)
#include "tst_examplesimulationblock.moc"
