#include "ExampleSides.h"
#include "FakeSimulationBlock.h"
#include "SidePeer.h"
#include "TestEnvironment.h"
#include "WaitFor.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

// Whatever ends an example side's run (the program's end of the link closing
// at any point, the program ending by a signal or a crash, a refusal of the
// other end, a signal to the side), the side says what happened in one line,
// on stdout for status 0 and on stderr else, ends with the README's status
// for that end every time and removes its socket file.
class TestExampleSideEnds : public QObject
{
    Q_OBJECT
private slots:
    void endsAgainstAPeer_data();
    void endsAgainstAPeer();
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

QByteArray panelFrame(qint32 type, const QByteArray &payload)
{
    return word(type) + word(payload.size()) + payload;
}

// An example side that serves a channel of the test's own, its output kept.
class RunningSide
{
public:
    explicit RunningSide(const QString &side) : side_(side) { process_.setWorkingDirectory(dir_.path()); }

    QString path() const { return dir_.filePath(QStringLiteral("ch")); }

    // Starts the side and waits until it says where it listens.
    bool start(const QStringList &options = {})
    {
        process_.start(ExampleSides::file(side_), QStringList{path()} + options);
        return waitForOutput("listening on " + QFile::encodeName(path()) + ": waiting for ");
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
    QTemporaryDir dir_;
    QProcess process_;
    QByteArray output_;
    QByteArray errors_;
};

} // namespace

Q_DECLARE_METATYPE(PeerSteps)

void TestExampleSideEnds::endsAgainstAPeer_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<PeerSteps>("peer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("line");

    const QString door = ExampleSides::Door;
    const QString hostClosed = QStringLiteral("the host closed the link");
    const QByteArray run = handshake(0, 3, 1);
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
    const QByteArray outputs = word(60) + QByteArray(1, '\0') + word(0);
    QTest::newRow("tank: another panel") << tank << QStringList()
                                         << PeerSteps{takes(TankInputFrameSize), sends(ack), takes(8),
                                                      sends(panelFrame(4, outputs + "more"))}
                                         << 1 << "not the tank panel: an output frame of 13 bytes, 9 expected";
    PeerSteps twoSteps;
    for (int step = 0; step < 2; ++step)
        twoSteps << takes(TankInputFrameSize) << sends(ack) << takes(8) << sends(panelFrame(4, outputs));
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
    for (const PeerStep &step : peer) {
        switch (step.kind) {
        case PeerStep::Send: QVERIFY(link.send(step.bytes)); break;
        case PeerStep::Take: QCOMPARE(link.take(step.size, TimeoutMs).size(), step.size); break;
        case PeerStep::AwaitUnread: QVERIFY(link.awaitUnread(TimeoutMs)); break;
        }
    }
    link.close();
    running.verifyEnd(status, line);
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
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("line");
    for (const QString side : ExampleSides::All) {
        const QString name = QFileInfo(side).fileName();
        QTest::addRow("%s, SIGINT", qPrintable(name)) << side << SIGINT << 130 << "stopped by SIGINT";
        QTest::addRow("%s, SIGTERM", qPrintable(name)) << side << SIGTERM << 143 << "stopped by SIGTERM";
    }
}

// Ctrl+C or a kill while the side waits for its program.
void TestExampleSideEnds::endsBySignal()
{
    QFETCH(QString, side);
    QFETCH(int, signal);
    QFETCH(int, status);
    QFETCH(QString, line);
    RunningSide running(side);
    QVERIFY(running.start());
    running.signal(signal);
    running.verifyEnd(status, line);
}

ORV_TEST_MAIN(TestExampleSideEnds)
#include "tst_examplesideends.moc"
