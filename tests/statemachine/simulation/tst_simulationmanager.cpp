/*
 * Runs SimulationManager against a fake simulation block over a local socket, with fake step
 * libraries behind it. A run binds a library, lets the block listen, sets the state machine and
 * connects; the manager then sends a handshake with the frame sizes and answers each input frame
 * with a status byte, an event word and the outputs. The tests also cover failing steps, refused
 * frames, failure handshakes, the socket path and the decoding of values for display. The bound
 * library and the application's exit state are shared in the process, so init and cleanup reset
 * them around each test.
 */
#include "simulation/LocalConnectionManager.h"
#include "simulation/SimulationEntryPoints.h"
#include "simulation/SimulationLibrary.h"
#include "simulation/SimulationManager.h"

#include "Common/ApplicationExit.h"
#include "Common/AttributeValueTable.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/TopStateData.h"

#include "FakeSimulationBlock.h"
#include "FakeSimulationLibrary.h"
#include "MachineBuilder.h"
#include "StdStrings.h"
#include "TestEnvironment.h"
#include "WaitFor.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using OrvTest::FakeSimulationBlock;
using OrvTest::FakeSimulationLibrary;
using OrvTest::waitFor;

namespace {

// One INT32 and three UINT8 take 4 + 3 = 7 bytes, two REAL take 2 * 8 = 16. The fake libraries are
// built with these sizes and machine() declares attributes that add up to them, so the three must
// change together.
const int InputSize = 7;   // INT32 x 1, UINT8 x 3
const int OutputSize = 16; // REAL x 2

// A machine whose data model gives the frame sizes above (or no outputs).
std::unique_ptr<OrvTest::MachineBuilder> machine(bool withOutputs)
{
    auto builder = std::make_unique<OrvTest::MachineBuilder>("i1 r2", "Pump");
    auto *model = new DataModel;
    // The first argument is the number of elements, the second the type: one INT32 here, three
    // UINT8 on the next line.
    model->inputs_.add(1, 2, "level");
    model->inputs_.add(3, 3, "flags");
    if (withOutputs)
        model->outputs_.add(2, 6, "flow");
    // Two events in each direction give ports 0 and 1, which valuesAreDecodedForDisplay relies on.
    model->inputEvents_.add(1, 2, "start");
    model->inputEvents_.add(1, 2, "stop");
    model->outputEvents_.add(1, 2, "started");
    model->outputEvents_.add(1, 2, "stopped");
    builder->top()->setDataModel(model);
    return builder;
}

// Holds the input bytes alone; inputFrame() or step() adds the event word. Different seeds keep
// the frames of a test apart.
QByteArray inputs(char seed)
{
    return FakeSimulationBlock::countingBytes(InputSize, seed);
}

} // namespace

class TestSimulationManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void handshakeThenOneReplyPerFrame();
    void framesSplitAndMergedOnTheWire();
    void machineIsInitialisedBeforeTheHandshake();
    void stopRequestSetsTheStatusByte();
    void machineWithoutOutputsRepliesFiveBytes();
    void framesGoToTheDialogWhenNotProcessedLocally();
    void failedStepClosesTheLink_data();
    void failedStepClosesTheLink();
    void frameOfTheWrongSizeIsRefused();
    void frameBeforeARunIsRefused();
    void failureHandshakes_data();
    void failureHandshakes();
    void connectFailures();
    void socketPathFollowsTmpdir_data();
    void socketPathFollowsTmpdir();
    void valuesAreDecodedForDisplay();
    void stopFrame();

private:
    // Loads a variant and binds its functions for the whole process; cleanup() releases it.
    bool bind(const QString &name);
    // Connects manager to a new block, which is left to read the handshake.
    bool connectTo(SimulationManager &manager, FakeSimulationBlock &block, TopStateData *top);
    // Connects manager to a new block; the handshake is read.
    bool start(SimulationManager &manager, FakeSimulationBlock &block, TopStateData *top);

    QTemporaryDir dir_;
    // Maps a variant's name to its built file. It is filled once in initTestCase and read by
    // bind().
    QMap<QString, QString> libraries_;
    std::unique_ptr<SimulationLibrary> bound_;
};

void TestSimulationManager::initTestCase()
{
    QVERIFY(dir_.isValid());
    // Each variant is built once for all tests. Apart from "pump" and "nooutputs", which work
    // normally, a variant carries one define that makes a step go wrong in its own way.
    const struct {
        const char *name;
        int outputs;
        QStringList defines;
    } variants[] = {
        {"pump", OutputSize, {}},
        {"nooutputs", 0, {}},
        {"failstep", OutputSize, {"FAIL_AT_STEP=1"}},
        {"outputsize", OutputSize, {"OUTPUT_SIZE_DELTA=1"}},
        {"nulloutput", OutputSize, {"NULL_OUTPUT"}},
    };
    for (const auto &variant : variants) {
        QString path;
        QString error;
        QVERIFY2(FakeSimulationLibrary::build(dir_.path(), variant.name, InputSize, variant.outputs, variant.defines,
                                              &path, &error),
                 qPrintable(error));
        libraries_[variant.name] = path;
    }
}

void TestSimulationManager::init()
{
    // A failed step leaves an exit status and a request to quit behind, which the next test would
    // otherwise find.
    ApplicationExit::reset();
}

void TestSimulationManager::cleanup()
{
    // Runs after a failed test too, and some tests bind nothing, hence the check for null. The
    // managers are local to the tests and are gone by now, so none outlives the library it calls.
    if (bound_)
        bound_->unload();
    bound_.reset();
}

bool TestSimulationManager::bind(const QString &name)
{
    // A name that is not in the map gives an empty path instead of an error at this point.
    bound_ = std::make_unique<SimulationLibrary>(QFile::encodeName(libraries_.value(name)).toStdString());
    return bound_->load() && bound_->resolve();
}

bool TestSimulationManager::connectTo(SimulationManager &manager, FakeSimulationBlock &block, TopStateData *top)
{
    // The block has to listen before the manager connects, and the state machine has to be set, as
    // connecting without one is refused. The 30 is a time limit in seconds.
    if (!block.listen())
        return false;
    manager.setStateMachine(top);
    return manager.connectToServer(block.serverName(), 30);
}

bool TestSimulationManager::start(SimulationManager &manager, FakeSimulationBlock &block, TopStateData *top)
{
    if (!connectTo(manager, block, top))
        return false;
    // Mode 0 announces a run. Failure codes travel in the same first word, so checking
    // completeness alone would accept a failure handshake as a start.
    const FakeSimulationBlock::Handshake handshake = block.readHandshake();
    return handshake.complete && handshake.mode == 0;
}

void TestSimulationManager::handshakeThenOneReplyPerFrame()
{
    QVERIFY(bind("pump"));
    auto top = machine(true);
    FakeSimulationBlock block;
    SimulationManager manager(true);
    QVERIFY(connectTo(manager, block, top->top()));
    const FakeSimulationBlock::Handshake handshake = block.readHandshake();
    QVERIFY(handshake.complete);
    // The handshake is 12 bytes: mode 0, then the input size 7 and the output size 16, each as a
    // word of 4 bytes.
    QCOMPARE(handshake.bytes, FakeSimulationBlock::word(0) + FakeSimulationBlock::word(7) +
                                  FakeSimulationBlock::word(16));
    // The step number also serves as the event word, so the events expected back are 2, 4 and 6.
    // The outputs depend on the library's step count, which shows that each frame made exactly one
    // step.
    for (int step = 1; step <= 3; ++step) {
        const QByteArray in = inputs(static_cast<char>(10 * step));
        const FakeSimulationBlock::Reply reply = block.step(step, in, OutputSize);
        QVERIFY(reply.complete);
        QCOMPARE(int(reply.status), 0);
        QCOMPARE(reply.outputs, FakeSimulationLibrary::expectedOutput(in, step, OutputSize));
        QCOMPARE(reply.events, 2u * step);
    }
    // Silence after the last reply rules out a second answer to a frame.
    QVERIFY(block.staysQuiet(100));
}

void TestSimulationManager::framesSplitAndMergedOnTheWire()
{
    QVERIFY(bind("pump"));
    auto top = machine(true);
    FakeSimulationBlock block;
    SimulationManager manager(true);
    QVERIFY(start(manager, block, top->top()));
    const QByteArray a = FakeSimulationBlock::inputFrame(1, inputs(1));
    const QByteArray b = FakeSimulationBlock::inputFrame(2, inputs(2));
    const QByteArray c = FakeSimulationBlock::inputFrame(3, inputs(3));
    block.send(a + b + c.left(5)); // two frames and a part
    // Waits until a first reply has arrived before the rest of the third frame is sent. The
    // manager has then already dealt with data that ended in the middle of a frame and must have
    // kept the 5 bytes.
    QVERIFY(waitFor([&] { return block.staysQuiet(0) == false; }));
    block.send(c.mid(5));
    // The replies must come in the order of the frames, as the expected output depends on both the
    // input and the step count.
    for (int step = 1; step <= 3; ++step) {
        const FakeSimulationBlock::Reply reply = block.readReply(OutputSize);
        QVERIFY(reply.complete);
        QCOMPARE(reply.outputs, FakeSimulationLibrary::expectedOutput(inputs(static_cast<char>(step)), step, OutputSize));
        QCOMPARE(reply.events, 2u * step);
    }
}

// Entry 1 of the fake library's local variables is used as a count of initialisations. It is read
// once before connecting and once from within connectionDone, and must have grown by exactly one
// by then.
void TestSimulationManager::machineIsInitialisedBeforeTheHandshake()
{
    QVERIFY(bind("pump"));
    auto top = machine(true);
    FakeSimulationBlock block;
    SimulationManager manager(true);
    auto *connection = manager.findChild<LocalConnectionManager *>();
    QVERIFY(connection);
    // Starts at -1 so that a signal that never arrives cannot pass for a count.
    int initsAtHandshake = -1;
    connect(connection, &LocalConnectionManager::connectionDone, this, [&] {
        int size = 0;
        initsAtHandshake = static_cast<const int *>(simulationEntryPoints().localVariables(&size))[1];
    });
    int size = 0;
    const int initsBefore = static_cast<const int *>(simulationEntryPoints().localVariables(&size))[1];
    QVERIFY(connectTo(manager, block, top->top()));
    QCOMPARE(initsAtHandshake, initsBefore + 1);
}

void TestSimulationManager::stopRequestSetsTheStatusByte()
{
    QVERIFY(bind("pump"));
    auto top = machine(true);
    FakeSimulationBlock block;
    SimulationManager manager(true);
    QVERIFY(start(manager, block, top->top()));
    QCOMPARE(int(block.step(0, inputs(0), OutputSize).status), 0);
    manager.requestStop();
    // The request does not cancel the step: outputs and events are still computed, and the status
    // byte alone turns to 1. The event word 5 gives 10, while the outputs are those of step 2, so
    // the two numbers are independent.
    const FakeSimulationBlock::Reply reply = block.step(5, inputs(4), OutputSize);
    QVERIFY(reply.complete);
    QCOMPARE(int(reply.status), 1);
    QCOMPARE(reply.outputs, FakeSimulationLibrary::expectedOutput(inputs(4), 2, OutputSize));
    QCOMPARE(reply.events, 10u);
}

void TestSimulationManager::machineWithoutOutputsRepliesFiveBytes()
{
    QVERIFY(bind("nooutputs"));
    auto top = machine(false);
    FakeSimulationBlock block;
    SimulationManager manager(true);
    QVERIFY(connectTo(manager, block, top->top()));
    QCOMPARE(block.readHandshake().outputSize, 0);
    block.send(FakeSimulationBlock::inputFrame(3, inputs(1)));
    // Status 0, then the event word 2 * 3 = 6 with its lowest byte first. With no outputs after
    // them, the reply ends after 1 + 4 = 5 bytes.
    QCOMPARE(block.read(5), QByteArray("\x00\x06\x00\x00\x00", 5));
    QVERIFY(block.staysQuiet(100));
}

void TestSimulationManager::framesGoToTheDialogWhenNotProcessedLocally()
{
    QVERIFY(bind("pump"));
    auto top = machine(true);
    FakeSimulationBlock block;
    // With false the manager passes frames on through newInput instead of stepping the machine
    // itself.
    SimulationManager manager(false);
    QSignalSpy frames(&manager, &SimulationManager::newInput);
    QVERIFY(start(manager, block, top->top()));
    const QByteArray frame = FakeSimulationBlock::inputFrame(1, inputs(9));
    block.send(frame);
    QVERIFY(waitFor([&] { return frames.count() == 1; }));
    QVERIFY(block.staysQuiet(100)); // no reply until the dialog evaluates it
    // The signal carries the complete frame, event word included, and processInput() expects it in
    // that same form.
    const auto received = frames.at(0).at(0).value<QSharedPointer<QByteArray>>();
    QCOMPARE(*received, frame);
    QVERIFY(manager.processInput(received));
    QVERIFY(block.readReply(OutputSize).complete);
}

void TestSimulationManager::failedStepClosesTheLink_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<std::string>("error");
    // The cases differ in where the step breaks off: the dispatch itself, the size of the output,
    // or the missing output pointer. Each must leave its own error text.
    QTest::newRow("dispatch fails") << "failstep" << std::string("Step failed");
    QTest::newRow("output of another size") << "outputsize" << std::string("Output size not as expected");
    QTest::newRow("no output") << "nulloutput" << std::string("Invalid output");
}

void TestSimulationManager::failedStepClosesTheLink()
{
    QFETCH(QString, library);
    QFETCH(std::string, error);
    QVERIFY(bind(library));
    auto top = machine(true);
    FakeSimulationBlock block;
    SimulationManager manager(true);
    QVERIFY(start(manager, block, top->top()));
    block.send(FakeSimulationBlock::inputFrame(0, inputs(0)));
    // The block sees the end of the stream, never a reply.
    QVERIFY(block.waitForClientGone());
    QCOMPARE(manager.lastError(), error);
    QCOMPARE(ApplicationExit::status(), 1);
    // The exit status is already set at this point, while the request to quit is waited for and
    // may come a little later.
    QVERIFY(waitFor([] { return ApplicationExit::quitRequested(); }));
}

void TestSimulationManager::frameOfTheWrongSizeIsRefused()
{
    QVERIFY(bind("pump"));
    auto top = machine(true);
    FakeSimulationBlock block;
    SimulationManager manager(true);
    QVERIFY(start(manager, block, top->top()));
    // Ten bytes are more than the 7 input bytes but still not a complete frame. The refusal also
    // closes the link, and the block must not have received a single byte of a reply.
    QVERIFY(!manager.processInput(QSharedPointer<QByteArray>::create(10, '\0')));
    QCOMPARE(manager.lastError(), std::string("Input size not as expected"));
    QVERIFY(block.waitForClientGone());
    QCOMPARE(block.read(1, 0), QByteArray());
}

void TestSimulationManager::frameBeforeARunIsRefused()
{
    // No frame size is known yet: not even an empty frame is read.
    SimulationManager manager(true);
    QVERIFY(!manager.processInput(QSharedPointer<QByteArray>::create()));
    QCOMPARE(manager.lastError(), std::string("Input size not as expected"));
}

void TestSimulationManager::failureHandshakes_data()
{
    QTest::addColumn<int>("code");
    for (int code = 2; code <= 6; ++code)
        QTest::addRow("code %d", code) << code;
}

void TestSimulationManager::failureHandshakes()
{
    QFETCH(int, code);
    FakeSimulationBlock block;
    QVERIFY(block.listen());
    SimulationManager manager(true);
    // Neither a library nor a state machine is set up here: reporting a failure needs the server
    // name and the code alone.
    QVERIFY(manager.reportFailure(block.serverName(), code));
    // As long as a normal handshake, so the block can read 12 bytes in both cases; spaces fill the
    // places of the two sizes.
    QCOMPARE(block.read(12), FakeSimulationBlock::word(code) + QByteArray(8, ' '));
}

void TestSimulationManager::connectFailures()
{
    SimulationManager manager(true);
    FakeSimulationBlock block;
    QVERIFY(block.listen());

    // 0 is the mode of a normal run and so cannot be reported as a failure. It is refused before a
    // connection is made.
    QVERIFY(!manager.reportFailure(block.serverName(), 0));
    QVERIFY(!block.hasClient());

    // Has to come before the first setStateMachine() on this manager, as it checks the state
    // without one.
    QVERIFY(!manager.connectToServer(block.serverName(), 30));
    QCOMPARE(manager.lastError(), std::string("State machine data not set"));

    OrvTest::MachineBuilder huge("i1");
    auto *model = new DataModel;
    model->outputs_.add(3 * 1024 * 1024, 6, "samples"); // 24 MiB
    huge.top()->setDataModel(model);
    manager.setStateMachine(huge.top());
    // The size is checked before connecting, so the block never sees a client. 3 * 1024 * 1024
    // REAL values of 8 bytes are beyond what is accepted.
    QVERIFY(!manager.connectToServer(block.serverName(), 30));
    QCOMPARE(manager.lastError(), std::string("Frame size out of range"));
    QVERIFY(!block.hasClient());

    auto top = machine(true);
    manager.setStateMachine(top->top());
    // With a time limit of 0 and nobody listening, the general error is left, not the message
    // about a timeout.
    QVERIFY(!manager.connectToServer(FakeSimulationBlock::uniqueName(), 0));
    QCOMPARE(manager.lastError(), std::string("Unknown error"));
    // A new manager, so that the text compared below can come from this attempt alone.
    SimulationManager other(true);
    other.setStateMachine(top->top());
    const QString absent = FakeSimulationBlock::uniqueName();
    QVERIFY(!other.connectToServer(absent, 1));
    QCOMPARE(QString::fromStdString(other.lastError()),
             QStringLiteral("Connection timed out: no simulation block answered on channel \"%1\" (socket %2/%1) "
                            "within 1 s")
                 .arg(absent, QDir::tempPath()));
}

void TestSimulationManager::socketPathFollowsTmpdir_data()
{
    // The value given to TMPDIR; the other column is the folder in which the socket must then be
    // found.
    QTest::addColumn<QString>("temp");
    QTest::addColumn<QString>("folder"); // where the channel's socket lies
    const QString root = dir_.path();
    QTest::newRow("not there yet") << root + "/later" << root + "/later";
    // The test makes the root its current folder, so this cleans to "relative" below the root. The
    // folder x never exists.
    QTest::newRow("relative, not there yet") << "relative/./x/.." << root + "/relative";
    QVERIFY(QDir(root).mkdir(QStringLiteral("real")));
    QVERIFY(QFile::link(root + "/real", root + "/linked"));
    QTest::newRow("symbolic link") << root + "/linked" << root + "/linked";
    // Cleaned as text: ".." after the link leads back to root, where resolving
    // the link first would lead into "deep".
    QVERIFY(QDir(root).mkpath(QStringLiteral("deep/er")));
    QVERIFY(QFile::link(root + "/deep/er", root + "/up"));
    QTest::newRow("symbolic link, then ..") << root + "/up/.." << root;
    // TMPDIR is set but empty here, which must lead to the usual folder.
    QTest::newRow("empty") << QString() << "/tmp";
}

// The host names and connects to the channel in $TMPDIR as given, made
// absolute against the current folder (the caller's) and cleaned as text,
// also while that folder is not there yet. The block listens only there: a
// host that connected through $TMPDIR uncleaned, where "x/.." needs x and
// ".." after a symbolic link leads into the parent of the link's target,
// would never reach it.
void TestSimulationManager::socketPathFollowsTmpdir()
{
    QFETCH(QString, temp);
    QFETCH(QString, folder);
    const QString caller = QDir::currentPath();
    // qgetenv returns an empty array for an unset variable as well as for an empty one, so this
    // flag is needed to restore the right one of the two.
    const bool tempSet = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray previousTemp = qgetenv("TMPDIR");
    // A failing QVERIFY returns from the function at once. The guard puts the folder and the
    // variable back on that way out too, or the following rows would run with changed
    // surroundings.
    const auto restore = qScopeGuard([&] {
        QDir::setCurrent(caller);
        if (tempSet)
            qputenv("TMPDIR", previousTemp);
        else
            qunsetenv("TMPDIR");
    });
    QVERIFY(QDir::setCurrent(dir_.path()));
    qputenv("TMPDIR", QFile::encodeName(temp));

    auto top = machine(true);
    const QString channel = FakeSimulationBlock::uniqueName();
    // The first attempt runs before the folder is created and with nobody listening. Its message
    // must already name the final socket path.
    SimulationManager absent(true);
    absent.setStateMachine(top->top());
    QVERIFY(!absent.connectToServer(channel, 1));
    QCOMPARE(QString::fromStdString(absent.lastError()),
             QStringLiteral("Connection timed out: no simulation block answered on channel \"%1\" (socket %2/%1) "
                            "within 1 s")
                 .arg(channel, folder));

    // Now the folder is created and the block listens at the full path. The manager is still given
    // just the channel name and has to work out the same place.
    QVERIFY(QDir().mkpath(folder));
    FakeSimulationBlock block;
    QVERIFY(block.listen(folder + "/" + channel));
    SimulationManager manager(true);
    manager.setStateMachine(top->top());
    QVERIFY2(manager.connectToServer(channel, 30), manager.lastError().c_str());
    QVERIFY(block.readHandshake().complete);
}

void TestSimulationManager::valuesAreDecodedForDisplay()
{
    QVERIFY(bind("pump"));
    auto top = machine(true);
    FakeSimulationBlock block;
    SimulationManager manager(true);
    QVERIFY(start(manager, block, top->top()));
    // The INT32 -5 followed by the bytes 1, 2 and 3, which together make the 7 input bytes.
    QByteArray in = FakeSimulationBlock::word(-5) + QByteArray("\x01\x02\x03", 3);
    QVERIFY(block.step(1, in, OutputSize).complete); // input event 0 set
    QVERIFY(block.step(2, in, OutputSize).complete); // input event 1 set

    // One table is reused for all the calls. Each call sets it up anew for its own list, as the
    // sizes going from 2 to 0 and back to 2 show.
    AttributeValueTable table;
    manager.inputValues(table);
    QCOMPARE(table.size(), 2);
    QCOMPARE(table.values(0).size(), size_t(1));
    QCOMPARE(table.values(0).at(0).toInt32(), -5);
    QCOMPARE(table.values(1).size(), size_t(3));
    manager.outputValues(table);
    QCOMPARE(table.values(0).size(), size_t(2));
    manager.localVariableValues(table);
    QCOMPARE(table.size(), 0); // the machine has no local variables

    // Only the last step counts: its event word 2 has bit 1 set, so port 0 reads 0 and port 1
    // reads 1. The event of the first step is gone.
    manager.inputEventValues(table);
    QCOMPARE(table.size(), 2);
    QCOMPARE(table.values(0).at(0).toInt32(), 0);
    QCOMPARE(table.values(1).at(0).toInt32(), 1);
    manager.outputEventValues(table); // word 4: event 2, beyond the two ports
    QCOMPARE(table.values(0).at(0).toInt32(), 0);
    QCOMPARE(table.values(1).at(0).toInt32(), 0);

    const int *ids = nullptr;
    int count = 0;
    manager.currentStates(&ids, &count);
    QCOMPARE(count, 2);
    // Two steps have been made, and the fake's state and transition numbers follow the step count:
    // 2 and 1002, after 1 and 1001 for a first step.
    QCOMPARE(ids[0], 2);
    manager.currentTransitions(&ids, &count);
    QCOMPARE(count, 1);
    QCOMPARE(ids[0], 1002);
}

void TestSimulationManager::stopFrame()
{
    QVERIFY(bind("pump"));
    auto top = machine(true);
    FakeSimulationBlock block;
    SimulationManager manager(false);
    QVERIFY(start(manager, block, top->top()));
    manager.sendStop();
    // The stop frame has the layout of a reply: status 1, then 4 + 16 = 20 zero bytes. It is sent
    // although no input frame came before it.
    QCOMPARE(block.read(OutputSize + 5), QByteArray(1, '\x01') + QByteArray(OutputSize + 4, '\0'));
}

ORV_TEST_MAIN(TestSimulationManager)
#include "tst_simulationmanager.moc"
