#include "Common/ApplicationSettings.h"

#include "ExampleSides.h"
#include "NonRegularFiles.h"
#include "OrvaneProcess.h"
#include "ProgramRun.h"
#include "StaleSocket.h"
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

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>

// The README's example simulation block, run as the README shows it (in the
// checkout, the block first, then the host with "-bgsim"), against the built
// Orvane: the block prints each step's outputs and both programs end with
// status 0, the host's folder removed. Each example side, the panel's too,
// finds its channel's socket as the program it serves does, leaves a socket
// that another side serves and anything else at its path alone, and takes no
// word that begins with "-" for a channel.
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
    void sidesTellTheirUsage_data();
    void sidesTellTheirUsage();
    void sidesWithoutSocketDiagnostics_data();
    void sidesWithoutSocketDiagnostics();

private:
    std::unique_ptr<QTemporaryDir> fixture_; // what lies where a side would listen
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

// What lies at path, for telling that a side left it as it was.
QString onDisk(const QString &path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("nothing: errno %1").arg(errno);
    return QStringLiteral("mode %1, inode %2, %3 bytes").arg(status.st_mode).arg(status.st_ino).arg(status.st_size);
}

} // namespace

void TestExampleSimulationBlock::initTestCase()
{
    fixture_.reset(new QTemporaryDir);
    QVERIFY(fixture_->isValid());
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
                 "done after 9 steps",
                 ""}));
    QCOMPARE(blockProcess.exitStatus(), QProcess::NormalExit);
    QCOMPARE(blockProcess.exitCode(), 0);
    QVERIFY2(orvane.exitedNormally() && orvane.exitCode() == 0, qPrintable(orvane.standardError()));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/tmp_orv_gen_files")));
}

void TestExampleSimulationBlock::sidesMeetTheirPrograms_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("channel"); // below the temp folder's "sub"
    QTest::addColumn<QStringList>("sideOptions");
    QTest::addColumn<QString>("hint"); // what the side says it waits for
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("programArguments"); // "{host}" is a folder of the test's
    QTest::addColumn<QString>("tmpdir");               // as given, from the working folder; "{temp}" is absolute
    const QString tank = ExampleSides::Tank;
    const QStringList steps{"--steps", "5"};
    const QString player = QStringLiteral(ORV_LUMETRAGUI_EXECUTABLE);
    const QString tankHint = QStringLiteral("LumetraGUI --simulate examples/panels/tank-panel.xml --channel ");
    const QStringList panel{"--simulate", ORV_SOURCE_DIR "/examples/panels/tank-panel.xml", "--channel"};
    QTest::newRow("tank panel side, LumetraGUI, TMPDIR as //temp/")
        << tank << "sub/ch" << steps << tankHint + "sub/ch" << player << panel + QStringList{"sub/ch"}
        << QStringLiteral("/{temp}/");
    QTest::newRow("tank panel side, LumetraGUI, relative TMPDIR, a channel with a blank")
        << tank << "sub/tank one" << steps << tankHint + "'sub/tank one'" << player
        << panel + QStringList{"sub/tank one"} << QStringLiteral("../temp/");
    QTest::newRow("door block, Orvane, relative TMPDIR, a channel with a blank")
        << QString(ExampleSides::Door) << "sub/door's one" << QStringList()
        << "Orvane -simulate -channel 'sub/door'\"'\"'s one' ... examples/door-controller.xml"
        << QStringLiteral(ORV_ORVANE_EXECUTABLE)
        << QStringList{"-simulate", "-channel", "sub/door's one", "-id", "try1", "-path", "{host}", "-bgsim",
                       ORV_SOURCE_DIR "/examples/door-controller.xml"}
        << QStringLiteral("./../temp");
}

// A channel that holds a slash without beginning with one lies below the
// temp folder for both, a relative TMPDIR read from the working folder:
// started from another folder, with a temp folder of the test's own, the side
// replaces the socket file of a finished run, says where it listens and what
// for, quoted for a shell, and the two meet and end. A second side on the
// channel in the meantime ends at once and leaves the first side's link to
// come whole.
void TestExampleSimulationBlock::sidesMeetTheirPrograms()
{
    QFETCH(QString, side);
    QFETCH(QString, channel);
    QFETCH(QStringList, sideOptions);
    QFETCH(QString, hint);
    QFETCH(QString, program);
    QFETCH(QStringList, programArguments);
    QFETCH(QString, tmpdir);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString temp = dir.filePath(QStringLiteral("temp"));
    const QString work = dir.filePath(QStringLiteral("work"));
    const QString path = temp + QLatin1Char('/') + channel;
    QVERIFY(QDir().mkpath(temp + QStringLiteral("/sub")) && QDir().mkpath(work));
    QVERIFY(OrvTest::leaveStaleSocket(path));
    programArguments.replaceInStrings(QStringLiteral("{host}"), dir.filePath(QStringLiteral("host")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), tmpdir.replace(QStringLiteral("{temp}"), temp));

    QProcess sideProcess;
    sideProcess.setProcessEnvironment(environment);
    sideProcess.setWorkingDirectory(work);
    sideProcess.start(ExampleSides::file(side), QStringList{channel} + sideOptions);
    QVERIFY(OrvTest::waitFor([&sideProcess] { return sideProcess.canReadLine(); }));
    QCOMPARE(QString::fromUtf8(sideProcess.readLine()), "listening on " + path + ": waiting for " + hint + "\n");
    const OrvTest::ProgramRun second =
        OrvTest::runProgram(ExampleSides::file(side), {channel}, work, 30000, environment);
    QCOMPARE(second.status, 1);
    QCOMPARE(second.output, "cannot listen on " + path + ": another side serves it\n");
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
    QVERIFY(!QFileInfo::exists(path));
}

void TestExampleSimulationBlock::sidesKeepWhatIsOnTheirPath_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("tmpdir"); // as given, from the fixture's folder; unset when empty
    QTest::addColumn<QString>("reason");
    const QString folder = fixture_->path();
    const QString file = folder + QStringLiteral("/notes.txt");
    QVERIFY(OrvTest::writeFile(file, "kept"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/folder")));
    QVERIFY(::mkfifo(QFile::encodeName(folder + QStringLiteral("/pipe")).constData(), 0600) == 0);
    QVERIFY(QFile::link(file, folder + QStringLiteral("/link")));
    OrvTest::NonRegular::make(QStringLiteral("character device"), folder + QStringLiteral("/null"));
    QVERIFY(QFile::link(folder + QStringLiteral("/nothing"), folder + QStringLiteral("/dangling")));
    QVERIFY(QFile::link(folder + QStringLiteral("/loop2"), folder + QStringLiteral("/loop1")));
    QVERIFY(QFile::link(folder + QStringLiteral("/loop1"), folder + QStringLiteral("/loop2")));
    const QString tooLong = folder + QLatin1Char('/') + QString(119 - folder.size(), QLatin1Char('x'));

    struct Case
    {
        const char *name;
        QString channel;
        QString tmpdir;
        QString reason;
    };
    const Case cases[] = {
        {"file", file, {}, "it is a file, not a socket"},
        {"folder", folder + "/folder", {}, "it is a folder, not a socket"},
        {"named pipe", folder + "/pipe", {}, "it is a named pipe, not a socket"},
        {"device", folder + "/null", {}, "it is a device, not a socket"},
        {"symbolic link", folder + "/link", {}, "it is a symbolic link, not a socket"},
        {"dangling symbolic link", folder + "/dangling", {}, "it is a symbolic link, not a socket"},
        {"loop of symbolic links", folder + "/loop1", {}, "it leads through a loop of symbolic links"},
        {"path through a loop of links", folder + "/loop1/ch", {}, "it leads through a loop of symbolic links"},
        {"path through a file", file + "/ch", {}, "it leads through " + file + ", which is not a folder"},
        {"missing folder", folder + "/nosuch/ch", {}, "the folder " + folder + "/nosuch does not exist"},
        {"relative TMPDIR not made yet", "ch", "later/", "the folder " + folder + "/later does not exist"},
        {"path too long", tooLong, {}, "it holds 120 bytes, at most 107 fit a local socket address"},
    };
    for (const QString side : ExampleSides::All) {
        for (const Case &row : cases) {
            // Only root makes the device node.
            if (QLatin1String(row.name) == QLatin1String("device") && !QFileInfo::exists(row.channel))
                continue;
            QTest::addRow("%s, %s", qPrintable(QFileInfo(side).fileName()), row.name)
                << side << row.channel << row.tmpdir << row.reason;
        }
    }
}

// Only a socket file that a finished run left is replaced: anything else at
// the path, or a path that no socket can have, ends the side with status 1
// and a message that names the path and says what is there, leaving it as
// it was.
void TestExampleSimulationBlock::sidesKeepWhatIsOnTheirPath()
{
    QFETCH(QString, side);
    QFETCH(QString, channel);
    QFETCH(QString, tmpdir);
    QFETCH(QString, reason);
    const QString path = channel.startsWith(QLatin1Char('/')) ? channel : fixture_->filePath(tmpdir + channel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!tmpdir.isEmpty())
        environment.insert(QStringLiteral("TMPDIR"), tmpdir);
    const QString before = onDisk(path);
    const OrvTest::ProgramRun run =
        OrvTest::runProgram(ExampleSides::file(side), {channel}, fixture_->path(), 30000, environment);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.output, "cannot listen on " + path + ": " + reason + "\n");
    QCOMPARE(onDisk(path), before);
    QCOMPARE(OrvTest::readFile(fixture_->filePath(QStringLiteral("notes.txt"))), QByteArray("kept"));
}

void TestExampleSimulationBlock::sidesTellTheirUsage_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("status");
    for (const QString side : ExampleSides::All) {
        const QString name = QFileInfo(side).fileName();
        QTest::addRow("%s --help", qPrintable(name)) << side << QStringList{"--help"} << 0;
        QTest::addRow("%s -h", qPrintable(name)) << side << QStringList{"-h"} << 0;
        QTest::addRow("%s --nosuch", qPrintable(name)) << side << QStringList{"--nosuch"} << 2;
        QTest::addRow("%s -", qPrintable(name)) << side << QStringList{"-"} << 2;
    }
    const QString tank = ExampleSides::Tank;
    QTest::newRow("tank --steps 0") << tank << QStringList{"--steps", "0"} << 2;
    QTest::newRow("tank --steps -1") << tank << QStringList{"--steps", "-1"} << 2;
    QTest::newRow("tank --steps x") << tank << QStringList{"--steps", "x"} << 2;
}

// A word that begins with "-" is no channel and a value that no run can
// take is refused: the side prints its usage and listens nowhere, with
// status 0 when asked for help and 2 else.
void TestExampleSimulationBlock::sidesTellTheirUsage()
{
    QFETCH(QString, side);
    QFETCH(QStringList, words);
    QFETCH(int, status);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    const OrvTest::ProgramRun run =
        OrvTest::runProgram(ExampleSides::file(side), words, temp.path(), 30000, environment);
    QCOMPARE(run.status, status);
    QVERIFY2(run.output.startsWith("usage: " + QFileInfo(side).fileName() + " [-h]"), qPrintable(run.output));
    QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden),
             QStringList());
}

void TestExampleSimulationBlock::sidesWithoutSocketDiagnostics_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("lack"); // what the wrapper takes from Python's socket module
    QTest::addColumn<QString>("reason");
    for (const QString side : ExampleSides::All) {
        const QString name = QFileInfo(side).fileName();
        QTest::addRow("%s, no AF_NETLINK", qPrintable(name))
            << side << QStringLiteral("family") << QStringLiteral("Python's socket module has no AF_NETLINK");
        QTest::addRow("%s, AF_NETLINK socket refused", qPrintable(name))
            << side << QStringLiteral("socket") << QString::fromLocal8Bit(std::strerror(EAFNOSUPPORT));
    }
}

// A system without socket diagnostics cannot tell a socket file that a
// finished run left from one that another side serves: the side says so in
// one line, status 1, and leaves the file alone.
void TestExampleSimulationBlock::sidesWithoutSocketDiagnostics()
{
    QFETCH(QString, side);
    QFETCH(QString, lack);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ch"));
    QVERIFY(OrvTest::leaveStaleSocket(path));
    const QString before = onDisk(path);
    const OrvTest::ProgramRun run =
        OrvTest::runProgram(QStringLiteral("python3"),
                            {QStringLiteral(ORV_SOURCE_DIR "/tests/examples/without_socket_diagnostics.py"), lack,
                             ExampleSides::file(side), path},
                            dir.path(), 30000);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.output, "cannot listen on " + path +
                             ": cannot tell whether another side serves it: the system has no socket diagnostics (" +
                             reason + ")\n");
    QCOMPARE(onDisk(path), before);
}

ORV_TEST_MAIN(TestExampleSimulationBlock)
#include "tst_examplesimulationblock.moc"
