#include "EndingSignals.h"
#include "ExampleSides.h"
#include "FakeSimulationBlock.h"
#include "SidePeer.h"
#include "TestEnvironment.h"
#include "WaitFor.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>

// Whatever ends an example side's run (the program's end of the link closing
// at any point, the program ending by a signal or a crash, a refusal of the
// other end, its own stdout closing, a signal to the side at any moment), the
// side says what happened in one line, on stdout for status 0 and on stderr
// else, ends with the README's status for that end every time and removes its
// socket file. Every side runs with output that takes only UTF-8
// (PYTHONIOENCODING=utf-8:strict), whatever bytes its names hold.
class TestExampleSideEnds : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void endsAgainstAPeer_data();
    void endsAgainstAPeer();
    void endsWhenItsOutputCloses_data();
    void endsWhenItsOutputCloses();
    void endsAgainstThePlayer_data();
    void endsAgainstThePlayer();
    void endsBySignal_data();
    void endsBySignal();
};

namespace {

const int TimeoutMs = 30000;

// One thing that the program's end of the link does; it closes the link
// after its last step.
struct PeerStep
{
    enum Kind { Send, Take, AwaitUnread } kind;
    QByteArray bytes; // Send
    int size = 0;     // Take
};
using PeerSteps = QVector<PeerStep>;

PeerStep sends(const QByteArray &bytes)
{
    return {PeerStep::Send, bytes, 0};
}

PeerStep takes(int size)
{
    return {PeerStep::Take, {}, size};
}

const PeerStep awaitsUnread{PeerStep::AwaitUnread, {}, 0};

QByteArray word(qint32 value)
{
    return OrvTest::FakeSimulationBlock::word(value);
}

QByteArray handshake(qint32 mode, qint32 inputSize, qint32 outputSize)
{
    return word(mode) + word(inputSize) + word(outputSize);
}

// A reply of the door controller: status, motor, output events.
QByteArray doorReply(char status)
{
    return QByteArray(1, status) + QByteArray(1, '\0') + word(0);
}

const int DoorFrameSize = 4 + 3;
const int TankInputFrameSize = 8 + 4 + 37;
const QByteArray DoorRun = handshake(0, 3, 1);
const QByteArray TankOutputs = word(60) + QByteArray(1, '\0') + word(0);

QByteArray panelFrame(qint32 type, const QByteArray &payload)
{
    return word(type) + word(payload.size()) + payload;
}

// The tank side's first frames up to its first outputs.
PeerSteps tankUpToOutputs(const QByteArray &outputs)
{
    return {takes(TankInputFrameSize), sends(panelFrame(3, {})), takes(8), sends(panelFrame(4, outputs))};
}

// Plays the program's end of the link, step by step, and closes it.
void play(SidePeer &link, const PeerSteps &peer)
{
    for (const PeerStep &step : peer) {
        switch (step.kind) {
        case PeerStep::Send: QVERIFY(link.send(step.bytes)); break;
        case PeerStep::Take: QCOMPARE(link.take(step.size, TimeoutMs).size(), step.size); break;
        case PeerStep::AwaitUnread: QVERIFY(link.awaitUnread(TimeoutMs)); break;
        }
    }
    link.close();
}

// An example side that serves a channel of the test's own, its output kept.
class RunningSide
{
public:
    explicit RunningSide(const QString &side, const QString &name = QStringLiteral("ch")) : side_(side), name_(name)
    {
        process_.setWorkingDirectory(dir_.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8:strict"));
        process_.setProcessEnvironment(environment);
    }

    QString path() const { return dir_.filePath(name_); }

    // Starts the side and waits until it says where it listens; with head,
    // as "side | head -1", until head ended with that line.
    bool start(const QStringList &options = {}, QProcess *head = nullptr)
    {
        if (head) {
            process_.setStandardOutputProcess(head);
            head->start(QStringLiteral("head"), {QStringLiteral("-1")});
        }
        process_.start(ExampleSides::file(side_), QStringList{path()} + options);
        const QByteArray listening = "listening on " + QFile::encodeName(path()) + ": waiting for ";
        if (!head)
            return waitForOutput(listening);
        return OrvTest::waitForEnd(*head, TimeoutMs) && head->readAllStandardOutput().startsWith(listening);
    }

    // Starts the side through tests/examples/signal_at.py: it sends itself a
    // signal at a moment of its run.
    void startSignalledAt(const QStringList &moment)
    {
        const QString wrapper = QStringLiteral(ORV_SOURCE_DIR "/tests/examples/signal_at.py");
        process_.start(QStringLiteral("python3"),
                       QStringList{wrapper} + moment + QStringList{ExampleSides::file(side_), path()});
    }

    bool waitForOutput(const QByteArray &text)
    {
        return OrvTest::waitFor([this, &text] { return collect() || output_.contains(text); }, TimeoutMs) &&
               output_.contains(text);
    }

    bool waitForEnd()
    {
        return OrvTest::waitForEnd(process_, TimeoutMs, [this] { collect(); });
    }

    void signal(int number) { ::kill(pid_t(process_.processId()), number); }

    // Fails the test unless the side ended with status and said line as its
    // end, its socket file removed.
    void verifyEnd(int status, const QString &line)
    {
        QVERIFY(waitForEnd());
        collect();
        const QString output = QString::fromUtf8(output_);
        const QString errors = QString::fromUtf8(errors_);
        QVERIFY2(process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == status,
                 qPrintable(QStringLiteral("status %1\n%2%3").arg(process_.exitCode()).arg(output, errors)));
        if (status == 0) {
            QCOMPARE(errors, QString());
            QCOMPARE(output.section(QLatin1Char('\n'), -2), line + QLatin1Char('\n'));
        } else {
            QCOMPARE(errors, line + QLatin1Char('\n'));
        }
        QVERIFY(!QFileInfo::exists(path()));
    }

private:
    // Takes what the side wrote; answers whether it ended.
    bool collect()
    {
        output_ += process_.readAllStandardOutput();
        errors_ += process_.readAllStandardError();
        return process_.state() == QProcess::NotRunning;
    }

    QString side_;
    QString name_;
    QTemporaryDir dir_;
    OrvTest::SignalledProcess process_;
    QByteArray output_;
    QByteArray errors_;
};

} // namespace

Q_DECLARE_METATYPE(PeerSteps)

void TestExampleSideEnds::initTestCase()
{
    // File names as bytes: character N of a path is byte N of the name that Qt
    // makes of it, any byte a name can hold.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
}

void TestExampleSideEnds::endsAgainstAPeer_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<PeerSteps>("peer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("line");

    const QString door = ExampleSides::Door;
    const QString hostClosed = QStringLiteral("the host closed the link");
    const QByteArray run = DoorRun;
    QTest::newRow("door: socket probe") << door << QStringList() << PeerSteps{} << 1 << hostClosed;
    QTest::newRow("door: host closes after the handshake")
        << door << QStringList() << PeerSteps{sends(run)} << 1 << hostClosed;
    QTest::newRow("door: host closes with the input unread")
        << door << QStringList() << PeerSteps{sends(run), awaitsUnread} << 1 << hostClosed;
    QTest::newRow("door: host closes before a reply")
        << door << QStringList() << PeerSteps{sends(run), takes(DoorFrameSize)} << 1 << hostClosed;
    QTest::newRow("door: failure handshake") << door << QStringList() << PeerSteps{sends(word(5) + "        ")} << 1
                                             << "the host could not start: the library does not build";
    QTest::newRow("door: another machine") << door << QStringList() << PeerSteps{sends(handshake(0, 4, 2))} << 1
                                           << "not the door controller: 4 input and 2 output bytes";
    QTest::newRow("door: stop") << door << QStringList()
                                << PeerSteps{sends(run), takes(DoorFrameSize), sends(doorReply(1))} << 1
                                << "the user stopped the simulation";
    PeerSteps allSteps{sends(run)};
    for (int step = 0; step < 9; ++step)
        allSteps << takes(DoorFrameSize) << sends(doorReply(0));
    QTest::newRow("door: done") << door << QStringList() << allSteps << 0 << "done after 9 steps";

    const QString tank = ExampleSides::Tank;
    const QString panelClosed = QStringLiteral("the panel closed the link");
    const QByteArray ack = panelFrame(3, {});
    QTest::newRow("tank: socket probe") << tank << QStringList() << PeerSteps{} << 1 << panelClosed;
    QTest::newRow("tank: panel closes with the input unread")
        << tank << QStringList() << PeerSteps{awaitsUnread} << 1 << panelClosed;
    QTest::newRow("tank: panel closes after an answer")
        << tank << QStringList() << PeerSteps{takes(TankInputFrameSize), sends(ack)} << 1 << panelClosed;
    QTest::newRow("tank: quit notice") << tank << QStringList()
                                       << PeerSteps{takes(TankInputFrameSize), sends(panelFrame(6, {}))} << 0
                                       << "the user closed the panel";
    QTest::newRow("tank: error report") << tank << QStringList()
                                        << PeerSteps{takes(TankInputFrameSize), sends(panelFrame(5, "Cannot play."))}
                                        << 1 << "panel error: Cannot play.";
    QTest::newRow("tank: error report of lines")
        << tank << QStringList()
        << PeerSteps{takes(TankInputFrameSize),
                     sends(panelFrame(5, "GUI file missing or not valid:\n/x/tank-panel.xml\r\n"))}
        << 1 << "panel error: GUI file missing or not valid: /x/tank-panel.xml";
    QTest::newRow("tank: another panel") << tank << QStringList() << tankUpToOutputs(TankOutputs + "more") << 1
                                         << "not the tank panel: an output frame of 13 bytes, 9 expected";
    PeerSteps twoSteps;
    for (int step = 0; step < 2; ++step)
        twoSteps << tankUpToOutputs(TankOutputs);
    QTest::newRow("tank: done") << tank << QStringList{"--steps", "2"} << twoSteps << 0 << "done after 2 steps";
}

// The program's end of the link played step by step.
void TestExampleSideEnds::endsAgainstAPeer()
{
    QFETCH(QString, side);
    QFETCH(QStringList, options);
    QFETCH(PeerSteps, peer);
    QFETCH(int, status);
    QFETCH(QString, line);
    RunningSide running(side);
    QVERIFY(running.start(options));
    SidePeer link;
    QVERIFY(link.connectTo(running.path()));
    play(link, peer);
    if (!QTest::currentTestFailed())
        running.verifyEnd(status, line);
}

void TestExampleSideEnds::endsWhenItsOutputCloses_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<PeerSteps>("peer"); // up to the side's second line
    QTest::newRow("door") << QString(ExampleSides::Door) << PeerSteps{sends(DoorRun)};
    QTest::newRow("tank") << QString(ExampleSides::Tank) << tankUpToOutputs(TankOutputs);
}

// "side | head -1": the side's second line finds no reader, while its program
// is still there. Its end says so, not that the link closed.
void TestExampleSideEnds::endsWhenItsOutputCloses()
{
    QFETCH(QString, side);
    QFETCH(PeerSteps, peer);
    RunningSide running(side);
    QProcess head;
    QVERIFY(running.start({}, &head));
    SidePeer link;
    QVERIFY(link.connectTo(running.path()));
    play(link, peer);
    if (!QTest::currentTestFailed())
        running.verifyEnd(1, "cannot write to stdout: " + QString::fromLocal8Bit(std::strerror(EPIPE)));
}

void TestExampleSideEnds::endsAgainstThePlayer_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("signal"); // sent to the player once the side linked; 0 for none
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("line");
    const QString tank = QStringLiteral("examples/panels/tank-panel.xml");
    QTest::newRow("player ends by SIGTERM") << tank << SIGTERM << 1 << "the panel closed the link";
    QTest::newRow("player crashes") << tank << SIGKILL << 1 << "the panel closed the link";
    QTest::newRow("another panel") << QStringLiteral("examples/panels/pump-panel.xml") << 0 << 1
                                   << "not the tank panel: an output frame of 17 bytes, 9 expected";
}

// The tank side against the real player, which ends between frames or
// plays a panel with other outputs.
void TestExampleSideEnds::endsAgainstThePlayer()
{
    QFETCH(QString, panel);
    QFETCH(int, signal);
    QFETCH(int, status);
    QFETCH(QString, line);
    RunningSide running(ExampleSides::Tank);
    QVERIFY(running.start());
    QProcess player;
    player.setWorkingDirectory(QStringLiteral(ORV_SOURCE_DIR));
    player.start(QStringLiteral(ORV_LUMETRAGUI_EXECUTABLE), {"--simulate", panel, "--channel", running.path()});
    if (signal != 0) {
        QVERIFY(running.waitForOutput("\nlinked: setpoint 60 %, pump off\n"));
        ::kill(pid_t(player.processId()), signal);
    }
    running.verifyEnd(status, line);
    QVERIFY(OrvTest::waitForEnd(player, TimeoutMs));
}

void TestExampleSideEnds::endsBySignal_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("name");        // of the channel's socket file
    QTest::addColumn<int>("signal");          // the test's, once the side listens; 0 for none
    QTest::addColumn<QStringList>("moment");  // the side's own signal (signal_at.py); none when empty
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("line");
    const QString ch = QStringLiteral("ch");
    for (const QString side : ExampleSides::All) {
        const QByteArray file = QFileInfo(side).fileName().toUtf8();
        const char *name = file.constData();
        QTest::addRow("%s, SIGINT", name) << side << ch << SIGINT << QStringList() << 130 << "stopped by SIGINT";
        QTest::addRow("%s, SIGTERM", name) << side << ch << SIGTERM << QStringList() << 143 << "stopped by SIGTERM";
        QTest::addRow("%s, SIGTERM, a name with byte 0xFF", name)
            << side << QStringLiteral("ch\u00ff") << SIGTERM << QStringList() << 143 << "stopped by SIGTERM";
        QTest::addRow("%s, SIGINT while it reads its command line", name)
            << side << ch << 0 << QStringList{"parse", "SIGINT"} << 130 << "stopped by SIGINT";
        QTest::addRow("%s, SIGTERM right after the bind", name)
            << side << ch << 0 << QStringList{"listen", "SIGTERM"} << 143 << "stopped by SIGTERM";
        QTest::addRow("%s, SIGTERM, then SIGINT in the clean-up", name)
            << side << ch << SIGTERM << QStringList{"remove", "SIGINT"} << 143 << "stopped by SIGTERM";
    }
}

// Ctrl+C or a kill while the side waits for its program, or a signal at
// another moment of its run: before it listens, it ends the run once the
// socket is there; once the end is known, it changes nothing.
void TestExampleSideEnds::endsBySignal()
{
    QFETCH(QString, side);
    QFETCH(QString, name);
    QFETCH(int, signal);
    QFETCH(QStringList, moment);
    QFETCH(int, status);
    QFETCH(QString, line);
    RunningSide running(side, name);
    if (moment.isEmpty())
        QVERIFY(running.start());
    else
        running.startSignalledAt(moment);
    if (signal != 0) {
        QVERIFY(running.waitForOutput("listening on "));
        running.signal(signal);
    }
    running.verifyEnd(status, line);
}

ORV_TEST_MAIN(TestExampleSideEnds)
#include "tst_examplesideends.moc"
