#include "BatchFixture.h"

#include "CProgram.h"
#include "EndingSignals.h"
#include "FileCalls.h"
#include "HeldLandingLock.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WaitFor.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <memory>

using namespace OrvTest;

namespace {

// The heater and the mixer: once each in the first run, twice and three
// times in the second, so that each machine's files differ between the runs
// and a machine's files of one run do not compile with those of the other.
const QByteArray Machines = "1 heater.xml\n2 mixer.xml\n";
const QByteArray FirstBlocks = "10 1\n11 2\n";
const QByteArray SecondBlocks = "10 1\n11 1\n12 2\n13 2\n14 2\n";

const char WaitLine[] = "Waiting to put the files in place";

// What a run says while the run of process pid holds the lock of "out".
QByteArray waitLine(qint64 pid)
{
    return "Orvane: Waiting to put the files in place in \"out\": its lock \"out/.orv-landing.lock\" is taken (by "
           "Orvane, process " +
           QByteArray::number(pid) + ")\n";
}

QStringList machineFiles(int machine)
{
    const QString base = QStringLiteral("orvane_%1").arg(machine);
    return {base + QStringLiteral(".c"), base + QStringLiteral(".h"), base + QStringLiteral("_inout.h"),
            base + QStringLiteral("_utils.h")};
}

// Where the customization section of a utils header lies in text, from its
// first mark to its last; false when text has none.
bool findCustomization(const QByteArray &text, int *at, int *size)
{
    const QByteArray mark = "/* ########## ";
    *at = text.indexOf(mark);
    *size = text.lastIndexOf(mark) - *at;
    return *at >= 0 && *size > 0;
}

QByteArray customization(const QByteArray &text)
{
    int at = 0;
    int size = 0;
    return findCustomization(text, &at, &size) ? text.mid(at, size) : QByteArray();
}

// text with section in place of its customization section, when it has one.
QByteArray withCustomization(QByteArray text, const QByteArray &section)
{
    int at = 0;
    int size = 0;
    if (findCustomization(text, &at, &size))
        text.replace(at, size, section);
    return text;
}

// The files of one machine in folder, their dates masked, and the
// customization section of the utils header too: a run keeps the section of
// the file that it replaces, which the other run may have written.
QMap<QString, QByteArray> machineSet(const QString &folder, int machine)
{
    QMap<QString, QByteArray> set;
    for (const QString &name : machineFiles(machine))
        set.insert(name,
                   withCustomization(Batch::maskedDate(readFile(folder + QLatin1Char('/') + name)), "<customization>"));
    return set;
}

QStringList arguments(const QString &mode, const QString &blocks)
{
    return {mode, QStringLiteral("-descr"), QStringLiteral("machines.txt"), blocks, QStringLiteral("-path"),
            QStringLiteral("out")};
}

// Every file below folder, by its path there, dates masked.
QMap<QString, QByteArray> undatedTree(const QString &folder)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree.insert(path.mid(folder.size() + 1), Batch::maskedDate(readFile(path)));
    }
    return tree;
}

// The program's own lines of errors: sanitizer summaries may follow.
QStringList orvaneLines(const QByteArray &errors)
{
    return QString::fromLocal8Bit(errors)
        .split(QLatin1Char('\n'))
        .filter(QRegularExpression(QStringLiteral("^Orvane: ")));
}

// Compiles the C of both machines in folder; the error of the compiler
// when it fails.
QString compileError(const QString &folder)
{
    CProgram compiler(QStringLiteral("gcc"), {"-std=c99", "-Wall", "-Werror", "-Wno-unused-function", "-fsyntax-only",
                                              "-I" + Batch::stubHeaders()});
    return compiler.build({folder + QStringLiteral("/orvane_1.c"), folder + QStringLiteral("/orvane_2.c")}, folder,
                          QStringLiteral("check.o"))
               ? QString()
               : compiler.error();
}

const char StoppedLine[] =
    "Orvane: Generation stopped before the files were put in place: the program was asked to end";

// Every entry of folder, hidden ones too.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// Two runs of the real Orvane program into one folder at the same time:
// each machine's files land whole, from one run or the other, and compile.
class TestOrvaneTwoRuns : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void setsLandWhole_data();
    void setsLandWhole();
    void landingWaitGivesWayToSignals_data();
    void landingWaitGivesWayToSignals();
    void signalAmongTheRenamesEndsAfterThem_data();
    void signalAmongTheRenamesEndsAfterThem();
    void ignoredSignalEndsNothing_data();
    void ignoredSignalEndsNothing();

private:
    // What each run writes alone, and the renames of the first, once per mode.
    struct Alone
    {
        QMap<QString, QByteArray> sets[2][3]; // [run][machine]
        QStringList renames;                  // "<old> <new>", of the first run
    };
    const Alone &alone(const QString &mode);
    // A folder with the documents and the description files of both runs,
    // made anew.
    static bool prepare(const QString &folder);
    static std::unique_ptr<QProcess> start(const QString &folder, const QStringList &arguments,
                                           const QVector<int> &ignored = {});

    QTemporaryDir dir_;
    QMap<QString, Alone> alone_;
};

void TestOrvaneTwoRuns::initTestCase()
{
    QVERIFY(dir_.isValid());
}

bool TestOrvaneTwoRuns::prepare(const QString &folder)
{
    if ((QFileInfo::exists(folder) && !QDir(folder).removeRecursively()) ||
        !QDir().mkpath(folder + QStringLiteral("/out")))
        return false;
    for (const QString &name : {QStringLiteral("heater.xml"), QStringLiteral("mixer.xml")}) {
        if (!QFile::copy(Batch::document(name), folder + QLatin1Char('/') + name))
            return false;
    }
    return writeFile(folder + QStringLiteral("/machines.txt"), Machines) &&
           writeFile(folder + QStringLiteral("/first.txt"), FirstBlocks) &&
           writeFile(folder + QStringLiteral("/second.txt"), SecondBlocks);
}

// A process that the test leaves running (a failed row) ends with it. The
// signals that the test sends keep their default action up to the program,
// but for the ignored ones.
std::unique_ptr<QProcess> TestOrvaneTwoRuns::start(const QString &folder, const QStringList &arguments,
                                                    const QVector<int> &ignored)
{
    std::unique_ptr<QProcess> process = std::make_unique<SignalledProcess>(ignored);
    process->setWorkingDirectory(folder);
    process->start(QStringLiteral(ORV_ORVANE_EXECUTABLE), arguments);
    return process;
}

const TestOrvaneTwoRuns::Alone &TestOrvaneTwoRuns::alone(const QString &mode)
{
    if (alone_.contains(mode))
        return alone_[mode];
    Alone &alone = alone_[mode];
    const QString blocks[] = {QStringLiteral("first.txt"), QStringLiteral("second.txt")};
    for (int run = 0; run < 2; ++run) {
        const QString folder = dir_.filePath(mode + QString::number(run));
        const QString log = folder + QStringLiteral(".log");
        if (!prepare(folder))
            return alone;
        Batch::OrvaneRun result;
        {
            const FileCalls calls(log);
            result = Batch::runOrvane(QStringLiteral(ORV_ORVANE_EXECUTABLE), folder, arguments(mode, blocks[run]));
        }
        if (result.exitCode != 0)
            return alone;
        for (int machine = 1; machine <= 2; ++machine)
            alone.sets[run][machine] = machineSet(folder + QStringLiteral("/out"), machine);
        if (run == 0) {
            for (const QString &line : QString::fromLocal8Bit(readFile(log)).split(QLatin1Char('\n'))) {
                if (line.startsWith(QLatin1String("rename ")))
                    alone.renames << line.mid(7);
            }
        }
    }
    return alone;
}

void TestOrvaneTwoRuns::setsLandWhole_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("machine"); // whose files the first run is held among

    for (const char *mode : {"-target", "-microdaq"}) {
        QTest::addRow("%s, among the heater's files", mode) << mode << 1;
        QTest::addRow("%s, among the mixer's files", mode) << mode << 2;
    }
}

// The first run is held among the renames that put one machine's files in
// place, before its last one; the second run, started then, would land its
// files meanwhile: it waits for the first and says so once. Each machine's
// files are afterwards those of one run alone: files of both no longer
// compile ("macro "Setout_power" requires 2 arguments").
void TestOrvaneTwoRuns::setsLandWhole()
{
    QFETCH(QString, mode);
    QFETCH(int, machine);
    const Alone &runs = alone(mode);
    QVERIFY2(!runs.renames.isEmpty(), "the runs alone failed");
    int last = 0;
    for (int i = 0; i < runs.renames.size(); ++i) {
        if (runs.renames[i].contains(QStringLiteral("/orvane_%1").arg(machine)))
            last = i + 1;
    }
    QVERIFY2(last > 1, qPrintable(runs.renames.join(QLatin1Char('\n'))));

    const QString folder = dir_.filePath(QStringLiteral("both"));
    QVERIFY(prepare(folder));
    const QString held = folder + QStringLiteral("/held");
    std::unique_ptr<QProcess> first;
    {
        FileCalls calls(folder + QStringLiteral("/calls.log"));
        calls.holdAtRename(last, held);
        first = start(folder, arguments(mode, QStringLiteral("first.txt")));
    }
    QVERIFY2(waitFor([&] { return QFileInfo::exists(held) || first->state() == QProcess::NotRunning; }, 120000),
             "the first run neither reached its hold nor ended");
    QVERIFY2(QFileInfo::exists(held), first->readAllStandardError().constData());
    const qint64 firstPid = first->processId();

    const std::unique_ptr<QProcess> second = start(folder, arguments(mode, QStringLiteral("second.txt")));
    QByteArray secondErrors;
    const auto collect = [&] { secondErrors += second->readAllStandardError(); };
    const auto endedOrWaits = [&] {
        collect();
        return second->state() == QProcess::NotRunning || secondErrors.contains(WaitLine);
    };
    QVERIFY2(waitFor(endedOrWaits, 120000), secondErrors.constData());
    QVERIFY(QFile::remove(held));
    QVERIFY(waitForEnd(*second, 120000, collect));
    QVERIFY(waitForEnd(*first, 120000));
    const QByteArray firstErrors = first->readAllStandardError();
    QCOMPARE(first->exitCode(), 0);
    QVERIFY2(second->exitCode() == 0, secondErrors.constData());

    const QString out = folder + QStringLiteral("/out");
    for (int each = 1; each <= 2; ++each) {
        const QMap<QString, QByteArray> set = machineSet(out, each);
        QVERIFY2(set == runs.sets[0][each] || set == runs.sets[1][each],
                 qPrintable(QStringLiteral("machine %1's files come from both runs").arg(each)));
    }
    const QString compiled = compileError(out);
    QVERIFY2(compiled.isEmpty(), qPrintable(compiled));
    for (const QString &entry : entriesOf(out))
        QVERIFY2(!entry.startsWith(QLatin1String(".orv-")), qPrintable(entry));
    QVERIFY2(secondErrors.count(WaitLine) == 1, secondErrors.constData());
    QVERIFY2(secondErrors.contains(waitLine(firstPid)), secondErrors.constData());
    QVERIFY2(!firstErrors.contains(WaitLine), firstErrors.constData());
}

void TestOrvaneTwoRuns::landingWaitGivesWayToSignals_data()
{
    QTest::addColumn<bool>("live"); // the test's lock, else a user's file of the lock's name
    QTest::addColumn<int>("signal");

    QTest::newRow("a user's file, SIGINT") << false << SIGINT;
    QTest::newRow("a user's file, SIGTERM") << false << SIGTERM;
    QTest::newRow("a live run's lock, SIGTERM") << true << SIGTERM;
    QTest::newRow("a live run's lock, SIGHUP") << true << SIGHUP;
}

// A run that waits for the landing lock of its folder says once what it
// waits for: the folder as given, its lock and what holds that, a run (its
// program and process id) or a file that names none. One SIGINT, SIGTERM or
// SIGHUP ends the wait at once: no file of the run lands, what it wrote aside goes,
// the lock stays as it was, and the status is the signal's.
void TestOrvaneTwoRuns::landingWaitGivesWayToSignals()
{
    QFETCH(bool, live);
    QFETCH(int, signal);
    const QString folder = dir_.filePath(QStringLiteral("waits"));
    QVERIFY(prepare(folder));
    const QString lockPath = folder + QStringLiteral("/out/.orv-landing.lock");
    const OrvTest::HeldLandingLock held(lockPath, live);
    QVERIFY(held.isTaken());
    const QString &holder = held.holder();
    const QByteArray lockBytes = readFile(lockPath);
    const QString waiting = QStringLiteral("Orvane: Waiting to put the files in place in \"out\": its lock "
                                           "\"out/.orv-landing.lock\" is taken (%1)")
                                .arg(holder);

    const std::unique_ptr<QProcess> run =
        start(folder, arguments(QStringLiteral("-target"), QStringLiteral("first.txt")));
    QByteArray errors;
    const auto collect = [&] { errors += run->readAllStandardError(); };
    const auto endedOrWaits = [&] {
        collect();
        return run->state() == QProcess::NotRunning || errors.contains(": Waiting ");
    };
    QVERIFY2(waitFor(endedOrWaits, 120000), errors.constData());
    QVERIFY2(run->state() == QProcess::Running, errors.constData());
    QVERIFY(::kill(pid_t(run->processId()), signal) == 0);
    // Far within the two minutes of the wait.
    QVERIFY2(waitForEnd(*run, 30000, collect), "the run still waits after the signal");
    QCOMPARE(run->exitStatus(), QProcess::NormalExit);
    QCOMPARE(run->exitCode(), 128 + signal);
    QCOMPARE(orvaneLines(errors), QStringList({waiting, QStringLiteral("Orvane: heater.xml: Generation stopped before "
                                                                       "the files were put in place: the program was "
                                                                       "asked to end")}));
    QCOMPARE(entriesOf(folder + QStringLiteral("/out")), QStringList{".orv-landing.lock"});
    QCOMPARE(readFile(lockPath), lockBytes);
}

void TestOrvaneTwoRuns::signalAmongTheRenamesEndsAfterThem_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("among"); // what the set's paths hold; empty: any set
    QTest::addColumn<bool>("last");     // at the last rename of those, else at a middle one
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("twice");            // a second signal once the first was taken
    QTest::addColumn<bool>("over");             // over an earlier run's files, else into an empty folder
    QTest::addColumn<QStringList>("unwritten"); // files of the run alone that the run leaves as they were
    QTest::addColumn<QStringList>("errors");

    const QStringList mixer = machineFiles(2);
    QTest::newRow("-target, SIGINT among the mixer's files")
        << "-target"
        << "/orvane_2" << false << SIGINT << false << true << QStringList{"orv.h"} << QStringList{StoppedLine};
    QTest::newRow("-target, SIGINT among the mixer's files, into an empty folder")
        << "-target"
        << "/orvane_2" << false << SIGINT << false << false << QStringList{"orv.h"} << QStringList{StoppedLine};
    QTest::newRow("-target, SIGHUP among the mixer's files")
        << "-target"
        << "/orvane_2" << false << SIGHUP << false << true << QStringList{"orv.h"} << QStringList{StoppedLine};
    QTest::newRow("-target, two SIGINTs among the mixer's files")
        << "-target"
        << "/orvane_2" << false << SIGINT << true << true << QStringList{"orv.h"} << QStringList();
    // A closed terminal sends SIGHUP twice: one request.
    QTest::newRow("-target, two SIGHUPs among the mixer's files")
        << "-target"
        << "/orvane_2" << false << SIGHUP << true << true << QStringList{"orv.h"} << QStringList{StoppedLine};
    QTest::newRow("-target, SIGINT at the heater's last file")
        << "-target"
        << "/orvane_1" << true << SIGINT << false << true << mixer + QStringList{"orv.h"}
        << QStringList{"Orvane: Generation stopped before \"mixer.xml\": the program was asked to end"};
    QTest::newRow("-microdaq, SIGTERM among the common header and the block file")
        << "-microdaq" << QString() << true << SIGTERM << false << true << QStringList() << QStringList();
}

// A SIGINT, SIGTERM or SIGHUP that comes while a run puts a set of files in
// place, over an earlier run's or into an empty folder, takes effect after
// the last of them: the set is the run's whole, the run goes no further (the
// next machine, the common header after the machines are not written) and
// ends with the signal's status. A second signal ends it at once, but also
// only after the set's last file; a second SIGHUP is the same request. Each machine's files compile.
void TestOrvaneTwoRuns::signalAmongTheRenamesEndsAfterThem()
{
    QFETCH(QString, mode);
    QFETCH(QString, among);
    QFETCH(bool, last);
    QFETCH(int, signal);
    QFETCH(bool, twice);
    QFETCH(bool, over);
    QFETCH(QStringList, unwritten);
    QFETCH(QStringList, errors);
    const Alone &runs = alone(mode);
    QList<int> landing; // the renames, counted from 1, that put a file of the set in place
    for (int i = 0; i < runs.renames.size(); ++i) {
        const QStringList paths = runs.renames[i].split(QLatin1Char(' '));
        if (paths.size() == 2 && paths[0].contains(QLatin1String("/.orv-staging-")) &&
            !paths[1].contains(QLatin1String("/.orv-staging-")) && paths[1].contains(among))
            landing << i + 1;
    }
    QVERIFY2(landing.size() > 1, qPrintable(runs.renames.join(QLatin1Char('\n'))));
    const int n = last ? landing.last() : landing[landing.size() / 2];

    const QString folder = dir_.filePath(QStringLiteral("signalled"));
    QVERIFY(prepare(folder));
    const QString out = folder + QStringLiteral("/out");
    const QString earlier = dir_.filePath(mode + QStringLiteral("1/out"));
    if (over)
        QVERIFY(copyTree(earlier, out));
    const QString held = folder + QStringLiteral("/held");
    std::unique_ptr<QProcess> run;
    {
        FileCalls calls(folder + QStringLiteral("/calls.log"));
        calls.holdAtRename(n, held);
        run = start(folder, arguments(mode, QStringLiteral("first.txt")));
    }
    QVERIFY2(waitFor([&] { return QFileInfo::exists(held) || run->state() == QProcess::NotRunning; }, 120000),
             "the run neither reached its hold nor ended");
    QVERIFY2(QFileInfo::exists(held), run->readAllStandardError().constData());
    const pid_t pid = pid_t(run->processId());
    QVERIFY(::kill(pid, signal) == 0);
    if (twice) {
        QVERIFY2(waitFor([&] { return signalTaken(pid, signal); }, 30000), "the run did not take the first signal");
        QVERIFY(::kill(pid, signal) == 0);
    }
    QVERIFY(QFile::remove(held));
    QVERIFY(waitForEnd(*run, 120000));
    const QByteArray runErrors = run->readAllStandardError();
    // Ended by the second signal, but for a SIGHUP's, else with the first
    // one's status.
    const QString ended = run->exitStatus() == QProcess::CrashExit
                              ? QStringLiteral("ended by signal %1").arg(run->exitCode())
                              : QStringLiteral("exited with status %1").arg(run->exitCode());
    QCOMPARE(ended, twice && signal != SIGHUP ? QStringLiteral("ended by signal %1").arg(signal)
                                              : QStringLiteral("exited with status %1").arg(128 + signal));
    QCOMPARE(orvaneLines(runErrors), errors);

    // The run alone's tree, but for the customization sections, which the run
    // keeps, and the files left as they were: the earlier run's, or none.
    QMap<QString, QByteArray> expected = undatedTree(dir_.filePath(mode + QStringLiteral("0/out")));
    const QMap<QString, QByteArray> earlierTree = over ? undatedTree(earlier) : QMap<QString, QByteArray>();
    for (auto file = expected.begin(); file != expected.end(); ++file) {
        const QByteArray kept = customization(earlierTree.value(file.key()));
        if (!kept.isEmpty())
            *file = withCustomization(*file, kept);
    }
    for (const QString &name : unwritten) {
        QVERIFY2(expected.contains(name), qPrintable(name + QStringLiteral(" is no file of the run alone")));
        if (over)
            expected[name] = earlierTree.value(name);
        else
            expected.remove(name);
    }
    // Files of both runs of one machine do not compile.
    const QString compiled = compileError(out);
    QVERIFY2(compiled.isEmpty(), qPrintable(compiled));
    const QString change = treeChange(expected, undatedTree(out));
    QVERIFY2(change.isEmpty(), qPrintable(change));
}

void TestOrvaneTwoRuns::ignoredSignalEndsNothing_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGHUP under nohup, a closed terminal") << SIGHUP;
    QTest::newRow("SIGINT in a script's cmd &, the script's Ctrl+C") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
}

// A signal ignored from the start ends nothing: under nohup a closed
// terminal, in a script's background job the Ctrl+C meant for the script.
// One that comes while the run writes its first file aside, when it holds
// the signals that would end it, stays ignored, and the run writes both
// machines and ends with 0.
void TestOrvaneTwoRuns::ignoredSignalEndsNothing()
{
    QFETCH(int, signal);
    const Alone &runs = alone(QStringLiteral("-target"));
    QVERIFY(!runs.renames.isEmpty());
    const QString folder = dir_.filePath(QStringLiteral("ignored"));
    QVERIFY(prepare(folder));
    std::unique_ptr<QProcess> run;
    {
        FileCalls calls(folder + QStringLiteral("/calls.log"));
        calls.signalAtSync(1, signal);
        run = start(folder, arguments(QStringLiteral("-target"), QStringLiteral("first.txt")), {signal});
    }
    QVERIFY(waitForEnd(*run, 120000));
    const QByteArray runErrors = run->readAllStandardError();
    QCOMPARE(run->exitStatus(), QProcess::NormalExit);
    QVERIFY2(run->exitCode() == 0, runErrors.constData());
    const QString change =
        treeChange(undatedTree(dir_.filePath(QStringLiteral("-target0/out"))), undatedTree(folder + "/out"));
    QVERIFY2(change.isEmpty(), qPrintable(change));
}

ORV_TEST_MAIN(TestOrvaneTwoRuns)
#include "tst_orvanetworuns.moc"
