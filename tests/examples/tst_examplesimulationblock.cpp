#include "Common/ApplicationSettings.h"

#include "OrvaneProcess.h"
#include "TestEnvironment.h"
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
// status 0, the host's folder removed.
class TestExampleSimulationBlock : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readmeCommandsRunTheDoorController();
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

    QVERIFY(OrvTest::waitFor([&] { return blockProcess.state() == QProcess::NotRunning; }, BuildTimeoutMs));
    QVERIFY(orvane.waitForFinished());
    const QString said = QString::fromUtf8(blockProcess.readAll() + blockProcess.readAllStandardError());
    QCOMPARE(said.split(QLatin1Char('\n')),
             (QStringList{
                 "waiting for Orvane -simulate -channel " + channel + " ... examples/door-controller.xml",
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

ORV_TEST_MAIN(TestExampleSimulationBlock)
#include "tst_examplesimulationblock.moc"
