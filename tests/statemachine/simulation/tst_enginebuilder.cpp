/*
 * Runs EngineBuilder against a scripted compiler, so that exit codes, crashes, hangs and signals
 * come on demand and the command line can be read back. For each test and data row, init() makes a
 * new fake compiler and an empty working folder. The choice of compiler goes through the
 * process-wide settings, which is why init() sets kind, path and time limit again each time. A
 * build then goes one of two ways: buildAndWait() returns its Result to the caller, while build()
 * returns at once whether the checks passed and delivers the Result by the result signal. Several
 * tests take both ways and expect the same status and message.
 */
#include "simulation/EngineBuilder.h"

#include "Common/ApplicationExit.h"
#include "Common/ApplicationSettings.h"

#include "EndingSignals.h"
#include "FakeCompiler.h"
#include "FakeCompilerProbe.h"
#include "ProcessRuns.h"
#include "TestEnvironment.h"
#include "WaitFor.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <thread>

using OrvTest::FakeCompiler;

namespace {

ApplicationSettings *settings()
{
    return ApplicationSettings::instance();
}

// The builder takes kind and path from the settings, so this has to run before the build that
// should see them. An empty path leaves the choice to the compiler detection.
void configure(const QString &type, const QString &path)
{
    settings()->setCompilerType(type);
    settings()->setCompilerPath(path);
}

// With the default argument this makes an empty file: write() returns 0, which equals the size. A
// file already there is overwritten. The file is closed on return, so it can be run or replaced
// right after.
bool writeFile(const QString &path, const QByteArray &contents = QByteArray())
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// These stand between the sources and the library path. "-o" has to stay last, as the path
// appended next is its argument.
const QStringList gccRelease{"-O2", "-Wall", "-fPIC", "-fno-gnu-unique", "-Wl,--no-undefined", "-shared", "-o"};
// Expected from the synchronous form alone. REAL has to stay the last entry, because the argument
// test swaps last() when simulation types are asked for.
const QStringList definitions{"-DINT8=int8_t",   "-DINT16=int16_t",   "-DINT32=int32_t", "-DUINT8=uint8_t",
                              "-DUINT16=uint16_t", "-DUINT32=uint32_t", "-DREAL=float"};

} // namespace

// Lets the enum travel in a test data column, which stores its values by meta type. It has to
// stand at global scope and before the first addColumn() that uses the type.
Q_DECLARE_METATYPE(FakeCompiler::Behaviour)

class TestEngineBuilder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void argumentListsAndWorkingFolder_data();
    void argumentListsAndWorkingFolder();
    void asynchronousResult_data();
    void asynchronousResult();
    void synchronousResult_data();
    void synchronousResult();
    void compilerThatCannotStart();
    void timeLimitStopsAHangingCompiler();
    void compilerEndedByASignalIsAStop_data();
    void compilerEndedByASignalIsAStop();
    void linkMapIsRemovedAfterEveryBuild_data();
    void linkMapIsRemovedAfterEveryBuild();
    void timeLimitSetting_data();
    void timeLimitSetting();
    void failedChecks_data();
    void failedChecks();
    void checkedExecutableIsTheOneThatRuns_data();
    void checkedExecutableIsTheOneThatRuns();
    void libraryFile_data();
    void libraryFile();
    void cleanRemovesOnlyTheFilesOfTheBuild();
    void cleanRemovesTheEmptiedFolder();

private:
    // Gives a builder for pump_3 in the working folder of the current test. The caller doesn't
    // delete it.
    EngineBuilder *newBuilder(const QStringList &sources = {QStringLiteral("pump.cpp")});

    // Both objects live for one test or data row: init() creates them and cleanup() deletes them,
    // so neither may be used in a _data() function.
    FakeCompiler *fake_ = nullptr;
    QTemporaryDir *work_ = nullptr;
};

void TestEngineBuilder::initTestCase()
{
    // The compilers that the rows kill with SIGINT would inherit it ignored
    // (a script's "cmd &" starts the test so).
    OrvTest::defaultEndingSignals();
    // timeLimitSetting() opens the store by the same two names to write values past this object.
    settings()->initialise(ApplicationSettings::OrganisationName, ApplicationSettings::ApplicationName);
    qRegisterMetaType<FakeCompiler::Behaviour>();
}

void TestEngineBuilder::init()
{
    // Both objects are made before the first check, since a failed QVERIFY returns at once and
    // would leave work_ pointing at the folder object that the last cleanup() deleted.
    fake_ = new FakeCompiler;
    work_ = new QTemporaryDir;
    QVERIFY(fake_->isValid());
    QVERIFY(work_->isValid());
    configure(QStringLiteral("GCC"), fake_->path());
    // Some tests lower the limit to 1 or 60 seconds, and timeLimitSetting() writes odd values to
    // the store; without this line they would carry over to the next test.
    ApplicationSettings::instance()->setBuildTimeLimit(ApplicationSettings::DefaultBuildTimeLimit);
}

void TestEngineBuilder::cleanup()
{
    delete fake_;
    delete work_;
}

EngineBuilder *TestEngineBuilder::newBuilder(const QStringList &sources)
{
    // The empty machine detects no compiler, so a g++ that is really installed can't slip in for
    // the fake one. As a child of the test object the builder lives until the whole run ends,
    // beyond the folder it was given.
    auto *builder = new EngineBuilder(DetectedCompilers(OrvTest::emptyMachine()), this);
    builder->setLibrary(QStringLiteral("pump_3"), work_->path());
    builder->sourceFiles() = sources;
    return builder;
}

void TestEngineBuilder::argumentListsAndWorkingFolder_data()
{
    QTest::addColumn<bool>("synchronous");
    QTest::addColumn<bool>("debug");
    // Can be true in synchronous rows only, as build() takes no such argument.
    QTest::addColumn<bool>("simulationTypes");
    QTest::newRow("asynchronous release") << false << false << false;
    QTest::newRow("asynchronous debug") << false << true << false;
    QTest::newRow("synchronous release") << true << false << false;
    QTest::newRow("synchronous debug, simulation types") << true << true << true;
}

void TestEngineBuilder::argumentListsAndWorkingFolder()
{
    QFETCH(bool, synchronous);
    QFETCH(bool, debug);
    QFETCH(bool, simulationTypes);
    const QString dir = work_->path();
    // Relative files count from the working folder; headers are not compiled.
    EngineBuilder *builder = newBuilder({"pump.cpp", "pump.h", dir + "/data.c", "sub/../util.cc"});
    // The compiler is started in the library's folder, but the folder of the test process itself
    // must not move: other code may resolve relative paths at the same time.
    const QString before = QDir::currentPath();
    if (synchronous) {
        QCOMPARE(builder->buildAndWait(debug, simulationTypes).status, 0);
    } else {
        // The spy has to exist before build(), or a result sent early would be missed.
        QSignalSpy spy(builder, &EngineBuilder::result);
        QVERIFY(builder->build(debug));
        QVERIFY(spy.wait());
    }
    QCOMPARE(QDir::currentPath(), before);

    // The order matters: definitions, sources, switches, output, map. With the folder /w the four
    // sources become /w/pump.cpp, /w/data.c and /w/util.cc. The header drops out, the absolute
    // path stays as it is, and "sub/.." is resolved in the text alone, since no folder sub exists.
    QStringList expected;
    if (synchronous) {
        expected = definitions;
        if (simulationTypes)
            expected.last() = QStringLiteral("-DREAL=double");
    }
    expected << dir + "/pump.cpp" << dir + "/data.c" << dir + "/util.cc" << gccRelease << dir + "/pump_3.so"
             << "-Xlinker" << "-Map=" + dir + "/pump_3.so.map";
    // A debug build differs in one place: -g stands where -O2 stood, and the order is kept.
    if (debug)
        expected.replaceInStrings(QStringLiteral("-O2"), QStringLiteral("-g"));
    QCOMPARE(fake_->recordedArguments(), expected);
    // A process sees its working folder with symbolic links resolved, so the temporary path is
    // resolved too before the two are compared.
    QCOMPARE(fake_->recordedWorkingFolder(), QFileInfo(dir).canonicalFilePath());
    QVERIFY(QFile::exists(builder->libraryFile(true)));
}

void TestEngineBuilder::asynchronousResult_data()
{
    QTest::addColumn<FakeCompiler::Behaviour>("behaviour");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errorOutput");
    QTest::addColumn<QString>("message");
    QTest::newRow("success") << FakeCompiler::Succeed << 0 << "compiled\n"
                             << "note: nothing to say\n"
                             << "";
    QTest::newRow("exit code 1") << FakeCompiler::Fail << 1 << FakeCompiler::failureOutput()
                                 << FakeCompiler::failureErrorOutput() << "";
    // The compiler's own exit code is not passed on: 2 is reported as status 1, like other compile
    // failures. Status 2 means that the compiler came to no normal exit or was not run, as in the
    // crash row.
    QTest::newRow("exit code 2") << FakeCompiler::FailCode2 << 1 << FakeCompiler::failureOutput()
                                 << FakeCompiler::failureErrorOutput() << "";
    // A crash leaves no compiler texts to show, so the message has to say what happened. In the
    // rows above it is empty and the two outputs speak.
    QTest::newRow("crash") << FakeCompiler::Crash << 2 << ""
                           << ""
                           << "Compiler crash";
}

void TestEngineBuilder::asynchronousResult()
{
    QFETCH(FakeCompiler::Behaviour, behaviour);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, errorOutput);
    QFETCH(QString, message);
    fake_->setBehaviour(behaviour);
    EngineBuilder *builder = newBuilder();
    // Counts the reports as well as catching them: a build must end in exactly one, whether it
    // succeeds, fails or crashes.
    QSignalSpy spy(builder, &EngineBuilder::result);
    QVERIFY(builder->build(false));
    QVERIFY(spy.wait());
    QCoreApplication::processEvents(); // a second report would come now
    QCOMPARE(spy.count(), 1);
    const auto res = spy.at(0).at(0).value<EngineBuilder::Result>();
    QCOMPARE(res.status, status);
    QCOMPARE(res.output, output);
    QCOMPARE(res.errorOutput, errorOutput);
    QCOMPARE(res.message, message);
}

void TestEngineBuilder::synchronousResult_data()
{
    // Takes over all rows of the asynchronous test, so that a new behaviour added there is checked
    // in both forms.
    asynchronousResult_data();
    // The synchronous form keeps no texts of a successful run.
    QTest::newRow("success, texts dropped") << FakeCompiler::Succeed << 0 << "" << "" << "";
}

void TestEngineBuilder::synchronousResult()
{
    QFETCH(FakeCompiler::Behaviour, behaviour);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, errorOutput);
    QFETCH(QString, message);
    // The shared row expects the compiler's texts, which only the asynchronous form hands out. The
    // whole tag is compared, so "success, texts dropped" still runs.
    if (QTest::currentDataTag() == QLatin1String("success"))
        return; // covered by the row below
    fake_->setBehaviour(behaviour);
    EngineBuilder *builder = newBuilder();
    QSignalSpy spy(builder, &EngineBuilder::result);
    const EngineBuilder::Result res = builder->buildAndWait(false, false);
    QCOMPARE(res.status, status);
    QCOMPARE(res.output, output);
    QCOMPARE(res.errorOutput, errorOutput);
    QCOMPARE(res.message, message);
    // The caller already has the return value, so no signal may follow, not even one queued for
    // the event loop.
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 0);
}

// The file passes the checks made before a build, so the error comes from the start itself. That
// is why build() returns true here and the failure arrives by the signal, with the same message as
// in the synchronous form.
void TestEngineBuilder::compilerThatCannotStart()
{
    // Executable, but no program the system can start.
    const QString broken = work_->filePath(QStringLiteral("broken-g++"));
    // The literal is split because E is a hexadecimal digit: written as one, "\x7fE" would be read
    // as a single, longer escape.
    QVERIFY(writeFile(broken, "\x7f" "ELF not really"));
    QVERIFY(QFile::setPermissions(broken, QFile::ReadOwner | QFile::ExeOwner | QFile::ExeUser));
    configure(QStringLiteral("GCC"), broken);

    EngineBuilder *builder = newBuilder();
    const EngineBuilder::Result res = builder->buildAndWait(false, false);
    QCOMPARE(res.status, 2);
    QVERIFY(!res.message.isEmpty());

    QSignalSpy spy(builder, &EngineBuilder::result);
    QVERIFY(builder->build(false));
    // The failed start may be reported inside build() already. wait() looks only for a further
    // signal and would then run into its timeout, hence the look at the count first.
    QVERIFY(spy.count() == 1 || spy.wait());
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 1);
    const auto asyncRes = spy.at(0).at(0).value<EngineBuilder::Result>();
    QCOMPARE(asyncRes.status, 2);
    QCOMPARE(asyncRes.message, res.message);
}

// The compiler goes with every process that it started.
void TestEngineBuilder::timeLimitStopsAHangingCompiler()
{
    // The build must end by the limit, as the held compiler doesn't finish by itself. The seconds
    // also appear in the message checked below.
    ApplicationSettings::instance()->setBuildTimeLimit(1);
    fake_->setBehaviour(FakeCompiler::Hold);
    const EngineBuilder::Result res = newBuilder()->buildAndWait(false, false);
    const QList<qint64> compiler = fake_->heldProcesses();
    QVERIFY(!compiler.isEmpty());
    QCOMPARE(res.status, 2);
    QCOMPARE(res.message, QStringLiteral("The compiler did not finish within 1 seconds and was stopped"));
    // Killed processes may take a moment to vanish after the build has returned, so this polls
    // instead of looking once.
    QVERIFY2(OrvTest::waitFor([&] { return !OrvTest::anyProcessRuns(compiler); }), "a compiler process still runs");
}

void TestEngineBuilder::compilerEndedByASignalIsAStop_data()
{
    QTest::addColumn<bool>("synchronous");
    QTest::addColumn<int>("signal");   // sent to the compiler, else 0
    QTest::addColumn<bool>("pastTerm"); // a compiler that goes on after SIGTERM
    QTest::addColumn<QString>("message");
    const QString stopped = QStringLiteral("The build was stopped (the compiler ended by %1)");
    QTest::newRow("synchronous, SIGTERM") << true << int(SIGTERM) << false << stopped.arg("SIGTERM");
    QTest::newRow("synchronous, SIGHUP") << true << int(SIGHUP) << false << stopped.arg("SIGHUP");
    // The one asynchronous row; its result comes through the event loop, while the synchronous
    // rows block the thread.
    QTest::newRow("asynchronous, SIGINT") << false << int(SIGINT) << false << stopped.arg("SIGINT");
    // An end asked of the program (a signal of its own, the termination
    // semaphore) stops the build that it waits for at once.
    const QString asked = QStringLiteral("The build was stopped: the program was asked to end");
    QTest::newRow("synchronous, the program asked to end") << true << 0 << false << asked;
    QTest::newRow("synchronous, the program asked to end, a compiler past SIGTERM") << true << 0 << true << asked;
}

// Someone stopped the build (a kill of the compiler, an end asked of the
// program): said as such, never as a crash, and the processes that the
// compiler started go with it.
void TestEngineBuilder::compilerEndedByASignalIsAStop()
{
    QFETCH(bool, synchronous);
    QFETCH(int, signal);
    QFETCH(bool, pastTerm);
    QFETCH(QString, message);
    // Both behaviours keep the compiler running until something stops it. The second one also
    // outlives SIGTERM, so ending it takes more than a polite request.
    fake_->setBehaviour(pastTerm ? FakeCompiler::HoldPastTerm : FakeCompiler::Hold);
    // A build that is not stopped fails here, not at the default limit.
    ApplicationSettings::instance()->setBuildTimeLimit(60);
    // The request to end is state of the whole process. Left set, it would reach the builds of
    // later tests, so it is cleared on early returns too.
    const auto forgetTheEnd = qScopeGuard([] { ApplicationExit::reset(); });
    // Written by the stopper thread and read here only after join(), which is what makes it usable
    // without a lock. It is declared before the thread so that it outlives it.
    QList<qint64> compiler;
    // The synchronous build holds this thread.
    std::thread stopper([&] {
        // Bounds the wait for the compiler to 60 seconds, looking every 5 milliseconds, so that a
        // compiler that never starts can't block the join below.
        const QDeadlineTimer deadline(60000);
        while (fake_->heldProcesses().isEmpty() && !deadline.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        compiler = fake_->heldProcesses();
        // With no process seen, the fake is released so that the build can end and the test fails
        // on the empty list. Signal 0 stands for a request to the program and must not reach
        // kill(), which would merely test that the process exists. Otherwise the signal goes to
        // the first process alone; ending the others is left to the builder.
        if (compiler.isEmpty())
            fake_->release();
        else if (signal == 0)
            ApplicationExit::requestStop(SIGINT);
        else
            ::kill(pid_t(compiler.first()), signal);
    });
    // A failed check returns from the function early, and destroying a thread that is still
    // joinable ends the whole program. The guard is declared after the thread, so it runs before
    // the thread's destructor.
    const auto joinStopper = qScopeGuard([&] {
        if (stopper.joinable())
            stopper.join();
    });
    EngineBuilder *builder = newBuilder();
    EngineBuilder::Result res;
    if (synchronous) {
        res = builder->buildAndWait(false, false);
    } else {
        QSignalSpy spy(builder, &EngineBuilder::result);
        QVERIFY(builder->build(false));
        // Twice the 60 seconds that the stopper may spend waiting for the compiler, so this wait
        // doesn't give up first.
        QVERIFY(spy.wait(120000));
        res = spy.at(0).at(0).value<EngineBuilder::Result>();
    }
    // Has to come before the list is read. The guard above then finds nothing left to join.
    stopper.join();
    QVERIFY2(!compiler.isEmpty(), "the compiler did not start");
    QCOMPARE(res.message, message);
    QCOMPARE(res.status, int(EngineBuilder::Stopped));
    // Names the signal that ended the compiler, not the one behind the request: in the rows that
    // ask the program to end, requestStop() gets SIGINT and the result still holds 0.
    QCOMPARE(res.signal, signal);
    // True for the stubborn compiler only: it received SIGTERM and went on, yet the next check
    // demands that its processes are gone.
    QCOMPARE(fake_->tookTerm(), pastTerm);
    QVERIFY2(OrvTest::waitFor([&] { return !OrvTest::anyProcessRuns(compiler); }), "a compiler process still runs");
    QVERIFY(!fake_->ran());
}

void TestEngineBuilder::linkMapIsRemovedAfterEveryBuild_data()
{
    QTest::addColumn<bool>("synchronous");
    QTest::addColumn<FakeCompiler::Behaviour>("behaviour");
    QTest::addColumn<int>("status");
    // Gives six rows, three ends in each of two forms; the time limit adds a seventh.
    for (const bool synchronous : {true, false}) {
        const char *form = synchronous ? "synchronous" : "asynchronous";
        QTest::addRow("%s success", form) << synchronous << FakeCompiler::Succeed << 0;
        QTest::addRow("%s failure", form) << synchronous << FakeCompiler::Fail << 1;
        QTest::addRow("%s crash", form) << synchronous << FakeCompiler::Crash << 2;
    }
    // Only the synchronous form has a time limit.
    QTest::newRow("synchronous time limit") << true << FakeCompiler::Hang << 2;
}

// The map lies next to the library whatever the build's end; one left from
// an earlier build stands for the one that the linker writes.
void TestEngineBuilder::linkMapIsRemovedAfterEveryBuild()
{
    QFETCH(bool, synchronous);
    QFETCH(FakeCompiler::Behaviour, behaviour);
    QFETCH(int, status);
    // Set for the hanging row alone, so that the other rows can't fail on a slow machine.
    if (behaviour == FakeCompiler::Hang)
        ApplicationSettings::instance()->setBuildTimeLimit(1);
    fake_->setBehaviour(behaviour);
    EngineBuilder *builder = newBuilder();
    // The map's name is the full library name with the suffix added: pump_3.so gives
    // pump_3.so.map, not pump_3.map.
    const QString map = builder->libraryFile(true) + QStringLiteral(".map");
    QVERIFY(writeFile(map, "Linker script and memory map\n"));
    if (synchronous) {
        QCOMPARE(builder->buildAndWait(false, false).status, status);
    } else {
        QSignalSpy spy(builder, &EngineBuilder::result);
        QVERIFY(builder->build(false));
        // Polls the count, so a result that came before this line is accepted as well. wait()
        // would demand a new one.
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 60000);
        QCOMPARE(spy.at(0).at(0).value<EngineBuilder::Result>().status, status);
    }
    QVERIFY(!QFile::exists(map));
}

void TestEngineBuilder::timeLimitSetting_data()
{
    // An invalid QVariant stands for a key that is not in the store.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("seconds");
    QTest::newRow("absent") << QVariant() << 300;
    QTest::newRow("set") << QVariant(42) << 42;
    QTest::newRow("zero") << QVariant(0) << 300;
    QTest::newRow("negative") << QVariant(-5) << 300;
    QTest::newRow("text") << QVariant(QStringLiteral("soon")) << 300;
    // A day has 24 * 3600 = 86400 seconds, so this is one too many. Such a value is not cut down
    // to a day: like zero, a negative number or text, it gives way to the default of 300.
    QTest::newRow("beyond a day") << QVariant(86401) << 300;
}

void TestEngineBuilder::timeLimitSetting()
{
    QFETCH(QVariant, stored);
    QFETCH(int, seconds);
    {
        // Writes to the store directly, as a user editing the settings would, and so gets in
        // values such as text that the int setter can't take. The inner block matters: destroying
        // the QSettings object writes the change out before buildTimeLimit() reads it. The limit
        // set by init() must not win over the stored one.
        QSettings store(QSettings::NativeFormat, QSettings::UserScope, ApplicationSettings::OrganisationName,
                        ApplicationSettings::ApplicationName);
        if (stored.isValid())
            store.setValue(QStringLiteral("CodeGeneration/BuildTimeLimit"), stored);
        else
            store.remove(QStringLiteral("CodeGeneration/BuildTimeLimit"));
    }
    QCOMPARE(ApplicationSettings::instance()->buildTimeLimit(), seconds);
}

// The words "fake", "plain" and "work" are filled in by the test itself, because QtTest calls this
// function before init() has made the objects that they refer to.
void TestEngineBuilder::failedChecks_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("path"); // "fake" is the fake compiler
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("folder"); // "work" is the working folder
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QString>("message");
    const QStringList sources{QStringLiteral("pump.cpp")};
    // Library name and sources are missing as well, yet the kind is what gets reported: it is
    // checked before them.
    QTest::newRow("no kind") << "" << "fake" << "" << "work" << QStringList() << "Compiler configuration error";
    // The kind is compared with its case, so "gcc" is not "GCC".
    QTest::newRow("unknown kind") << "gcc" << "fake" << "pump" << "work" << sources << "Compiler configuration error";
    QTest::newRow("missing compiler") << "GCC" << "/nonexistent/g++" << "pump" << "work" << sources
                                      << "Compiler /nonexistent/g++ not found";
    // The path exists, but a folder doesn't count as a compiler.
    QTest::newRow("folder as compiler") << "GCC" << "/usr/bin" << "pump" << "work" << sources
                                        << "Compiler /usr/bin not found";
    // The double space is right: the empty path stands between the two words.
    QTest::newRow("not detected") << "GCC" << "" << "pump" << "work" << sources << "Compiler  not found";
    QTest::newRow("not executable") << "GCC" << "plain" << "pump" << "work" << sources
                                    << "Cannot execute the compiler plain permission denied";
    // There are no sources either, so this row also fixes that the name is checked before the
    // source list.
    QTest::newRow("no library name") << "GCC" << "fake" << "" << "work" << QStringList() << "Library name not set";
    QTest::newRow("missing folder") << "GCC" << "fake" << "pump" << "/nonexistent/gen" << sources
                                    << "Working folder /nonexistent/gen does not exist";
    QTest::newRow("no folder") << "GCC" << "fake" << "pump" << "" << sources << "Working folder  does not exist";
    QTest::newRow("no sources") << "GCC" << "fake" << "pump" << "work" << QStringList() << "No source files set";
    // The compiler would take a name with a leading dash for an option. One such name refuses the
    // whole build, even beside a valid file.
    QTest::newRow("option-like source") << "GCC" << "fake" << "pump" << "work"
                                        << QStringList{"pump.cpp", "-fplugin=x.c"}
                                        << "Invalid source file name -fplugin=x.c";
    QTest::newRow("environment") << "MinGW" << "fake" << "pump" << "work" << sources
                                 << "Error while configuring the compiler enviroment";
}

void TestEngineBuilder::failedChecks()
{
    QFETCH(QString, type);
    QFETCH(QString, path);
    QFETCH(QString, library);
    QFETCH(QString, folder);
    QFETCH(QStringList, sources);
    QFETCH(QString, message);
    if (path == QLatin1String("fake")) {
        path = fake_->path();
    } else if (path == QLatin1String("plain")) {
        path = work_->filePath(QStringLiteral("plain-g++"));
        // An empty new file has no execute permission, which is the fault this row needs. Its real
        // path then replaces the word in the expected message.
        QVERIFY(writeFile(path));
        message.replace(QStringLiteral("plain"), path);
    }
    configure(type, path);
    EngineBuilder builder(DetectedCompilers(OrvTest::emptyMachine()));
    builder.setLibrary(library, folder == QLatin1String("work") ? work_->path() : folder);
    builder.sourceFiles() = sources;
    QSignalSpy spy(&builder, &EngineBuilder::result);

    // A failed check is told by the return value and errorString(), with no signal. buildAndWait()
    // gives the same text in its Result, with status 2.
    QVERIFY(!builder.build(false));
    QCOMPARE(builder.errorString(), message);
    const EngineBuilder::Result res = builder.buildAndWait(false, false);
    QCOMPARE(res.status, 2);
    QCOMPARE(res.message, message);
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 0);
    QVERIFY(!fake_->ran());
}

void TestEngineBuilder::checkedExecutableIsTheOneThatRuns_data()
{
    QTest::addColumn<bool>("configuredPath");
    QTest::newRow("configured path, detected one missing") << true;
    QTest::newRow("detected executable") << false;
}

void TestEngineBuilder::checkedExecutableIsTheOneThatRuns()
{
    QFETCH(bool, configuredPath);
    auto *probe = new OrvTest::FakeCompilerProbe;
    // Detection and settings disagree on purpose. With a configured path, the g++ on PATH is a
    // missing file and must be ignored; without one, the detected g++ is the fake and has to be
    // used.
    probe->onPath.insert(QStringLiteral("g++"), configuredPath ? QStringLiteral("/nonexistent/g++") : fake_->path());
    configure(QStringLiteral("GCC"), configuredPath ? fake_->path() : QString());
    // The shared pointer takes over the probe, so it is filled before and not deleted here. The
    // outer braces are needed: with parentheses this line would declare a function.
    EngineBuilder builder{DetectedCompilers(QSharedPointer<const CompilerProbe>(probe))};
    builder.setLibrary(QStringLiteral("pump"), work_->path());
    builder.sourceFiles() << QStringLiteral("pump.cpp");
    // The path shown to callers and the program that is started must be the same file, otherwise
    // the checks would say nothing about the build.
    QCOMPARE(builder.compilerExecutable(), fake_->path());
    QCOMPARE(builder.buildAndWait(false, false).status, 0);
    QVERIFY(fake_->ran());
}

void TestEngineBuilder::libraryFile_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("withExtension");
    QTest::addColumn<QString>("withoutExtension");
    QTest::newRow("folder") << "/gen" << "/gen/pump_3.so" << "/gen/pump_3";
    QTest::newRow("trailing slashes") << "/gen//" << "/gen/pump_3.so" << "/gen/pump_3";
    // Trailing slashes are dropped, except that the root keeps its only one: the result is
    // "/pump_3.so", neither "//pump_3.so" nor a relative name.
    QTest::newRow("root") << "/" << "/pump_3.so" << "/pump_3";
    QTest::newRow("none") << "" << "pump_3.so" << "pump_3";
    // A relative folder is made absolute from the current folder of the process, while an empty
    // one, in the row above, leaves the bare name.
    QTest::newRow("relative") << "gen" << QDir::currentPath() + "/gen/pump_3.so" << QDir::currentPath() + "/gen/pump_3";
}

void TestEngineBuilder::libraryFile()
{
    QFETCH(QString, folder);
    QFETCH(QString, withExtension);
    QFETCH(QString, withoutExtension);
    EngineBuilder builder(DetectedCompilers(OrvTest::emptyMachine()));
    // With neither name nor folder set, the extension is all that remains.
    QCOMPARE(builder.libraryFile(true), QStringLiteral(".so"));
    builder.setLibrary(QStringLiteral("pump_3"), folder);
    QCOMPARE(builder.libraryFile(true), withExtension);
    QCOMPARE(builder.libraryFile(false), withoutExtension);
}

void TestEngineBuilder::cleanRemovesOnlyTheFilesOfTheBuild()
{
    const QDir dir(work_->path());
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("outside.c"));
    // Of these eight files six belong to the build: the three listed sources, the object file
    // data.o that goes with data.c, the library and its map. user.h and pump.txt have to survive,
    // though pump.txt shares its base name with a source.
    for (const char *name :
         {"pump.cpp", "pump.h", "data.c", "data.o", "pump_3.so", "pump_3.so.map", "user.h", "pump.txt"}) {
        QVERIFY(writeFile(dir.filePath(QLatin1String(name))));
    }
    QVERIFY(writeFile(outside));
    QVERIFY(dir.mkdir(QStringLiteral("sub")));

    // Relative and absolute names both count when they lie in the working folder. The last file is
    // listed too, but lies elsewhere and must stay.
    EngineBuilder *builder = newBuilder({"pump.cpp", dir.filePath("pump.h"), "data.c", outside});
    builder->clean();
    // QDir sorts by name unless told otherwise, hence the order of the expected list. Hidden
    // entries are included so that nothing left behind goes unnoticed.
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({"pump.txt", "sub", "user.h"}));
    QVERIFY(QFile::exists(outside));
}

// In the test before, foreign files keep the folder alive; here nothing else lies in it, so
// clean() removes the folder too.
void TestEngineBuilder::cleanRemovesTheEmptiedFolder()
{
    const QString folder = work_->filePath(QStringLiteral("tmp_orv_gen_files"));
    QVERIFY(QDir().mkpath(folder));
    EngineBuilder builder(DetectedCompilers(OrvTest::emptyMachine()));
    builder.setLibrary(QStringLiteral("pump_3"), folder);
    builder.sourceFiles() << QStringLiteral("pump.cpp") << QStringLiteral("pump.h");
    QCOMPARE(builder.buildAndWait(false, false).status, 0);
    // The build leaves the library, and the header is added by hand. pump.cpp never exists, which
    // must not keep clean() from finishing.
    QVERIFY(writeFile(folder + QStringLiteral("/pump.h")));
    builder.clean();
    QVERIFY(!QFileInfo::exists(folder));
}

ORV_TEST_MAIN(TestEngineBuilder)
#include "tst_enginebuilder.moc"
