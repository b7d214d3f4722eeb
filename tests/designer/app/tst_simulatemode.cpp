#include "ChannelCases.h"
#include "DesignerProcess.h"
#include "EdgeRanges.h"
#include "EndlessFifo.h"
#include "PanelFiles.h"
#include "PanelLinkPeer.h"
#include "SettingsFaults.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WaitFor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QtEndian>

using LxTest::PanelLinkPeer;

namespace {

const char NewerVersionWarning[] =
    "Warning: You are loading a GUI file created with a newer version of Lumetra: \n"
    "unknown GUI elements will be ignored.\n";

// A local socket address holds a path of up to 107 bytes.
const int MaxSocketPathBytes = 107;

const char Usage[] =
    "usage: LumetraGUI --editor <panel file>\n"
    "       LumetraGUI --simulate <panel file> --channel <server> [--debug]\n"
    "       LumetraGUI --generate <functional model> --cosPath <panel folder> --outputPath <output folder>\n"
    "       LumetraGUI --setPath <installation folder>";

// The real program, run in the test's environment (offscreen, own settings).
class Designer : public LxTest::DesignerProcess
{
public:
    Designer() : DesignerProcess(QStringLiteral(LX_LUMETRAGUI_EXECUTABLE)) {}
};

QByteArray word(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(value, bytes.data());
    return bytes;
}

// Inputs of the test panel: integer "count", text "name" of 3 (7 bytes).
// Outputs: integer "setpoint" from a spin box at 0x01020304, boolean "pump".
const QByteArray TestPanel =
    "<inputs><port name=\"count\" type=\"integer-input\"/>"
    "<port name=\"name\" type=\"string-input\" size=\"3\"/></inputs>"
    "<outputs><port name=\"setpoint\" type=\"integer-output\"/><port name=\"pump\" type=\"boolean-output\"/></outputs>"
    "<frame><size x=\"200\" y=\"100\"/>"
    "<element type=\"text\"><size x=\"100\" y=\"20\"/><inputPort>name</inputPort></element>"
    "<element type=\"spinbox\"><size x=\"100\" y=\"20\"/><outputPort>setpoint</outputPort>"
    "<minimum>0</minimum><maximum>100000000</maximum><value>16909060</value></element>"
    "</frame>";

} // namespace

class TestSimulateMode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void playsAPanel_data();
    void playsAPanel();
    void quitsWhenTheLinkCloses();
    void linkErrorsAreAnswered_data();
    void linkErrorsAreAnswered();
    void portsAtTheFrameEdge_data();
    void portsAtTheFrameEdge();
    void longestChannelsPlay_data();
    void longestChannelsPlay();
    void missingChannelIsWaitedFor_data();
    void missingChannelIsWaitedFor();
    void unloadablePanelIsReported();
    void newerPanelWarnsOnStderr();
    void skippedElementIsNamedOnStderr();
    void skippedPortRefusesThePanel();
    void refusedPicturesAreNamed();
    void examplePanelPlays();
    void positionOfAFrameNamedGeneralIsKept_data();
    void positionOfAFrameNamedGeneralIsKept();
    void edgeRangesPlay();
    void commandLineErrors_data();
    void commandLineErrors();

private:
    QString writePanel(const QByteArray &content, const QByteArray &version = "1.6");
    // Starts the designer on the panel and waits for its connection.
    bool startPlaying(Designer &designer, const QString &panel, const QStringList &extra = {});

    QTemporaryDir folder_;
    std::unique_ptr<PanelLinkPeer> peer_;
};

void TestSimulateMode::initTestCase()
{
    QVERIFY(folder_.isValid());
}

void TestSimulateMode::init()
{
    peer_.reset(new PanelLinkPeer);
    QVERIFY(peer_->listen());
}

QString TestSimulateMode::writePanel(const QByteArray &content, const QByteArray &version)
{
    const QString path = folder_.filePath(QStringLiteral("panel.xml"));
    return OrvTest::writeFile(path, LxTest::panelFile(content, version)) ? path : QString();
}

bool TestSimulateMode::startPlaying(Designer &designer, const QString &panel, const QStringList &extra)
{
    designer.start(QStringList{"--simulate", panel, "--channel", peer_->serverName()} + extra);
    return peer_->waitForClient(60000);
}

void TestSimulateMode::playsAPanel_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("plain") << QStringList();
    QTest::newRow("with the debug console") << QStringList{"--debug"};
}

// Frames 1 and 2 with their answers, frames of other types consumed, frames
// split and merged; the peer closing the link ends the program with 0.
void TestSimulateMode::playsAPanel()
{
    QFETCH(QStringList, options);
    Designer designer;
    QVERIFY(startPlaying(designer, writePanel(TestPanel), options));
    const QByteArray input = PanelLinkPeer::inputFrame(word(-5) + "abc");
    const QByteArray outputs = QByteArray("\x04\x03\x02\x01\x00", 5) + word(0);

    PanelLinkPeer::Reply reply = peer_->readReply(10);
    QVERIFY(!reply.complete);
    peer_->sendBytes(input);
    reply = peer_->readReply();
    QVERIFY(reply.complete);
    QCOMPARE(reply.type, 3u);
    QVERIFY(reply.payload.isEmpty());
    reply = peer_->exchange(2, {});
    QCOMPARE(reply.type, 4u);
    QCOMPARE(reply.payload, outputs);

    for (quint32 type : {3u, 4u, 5u, 6u, 42u})
        peer_->send(type, "x");
    peer_->sendBytes(input.left(5));
    QVERIFY(peer_->staysQuiet(200));
    peer_->sendBytes(input.mid(5) + PanelLinkPeer::frame(2, "ignored") + input);
    QCOMPARE(peer_->readReply().type, 3u);
    reply = peer_->readReply();
    QCOMPARE(reply.type, 4u);
    QCOMPARE(reply.payload, outputs);
    QCOMPARE(peer_->readReply().type, 3u);

    peer_->closeClient();
    QVERIFY(designer.waitForFinished());
    QCOMPARE(designer.exitCode(), 0);
    QCOMPARE(designer.standardError(), QString());
}

void TestSimulateMode::quitsWhenTheLinkCloses()
{
    Designer designer;
    QVERIFY(startPlaying(designer, writePanel(TestPanel)));
    peer_->closeClient();
    QVERIFY(designer.waitForFinished());
    QCOMPARE(designer.exitCode(), 0);
}

void TestSimulateMode::linkErrorsAreAnswered_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("options");
    const QByteArray invalidHeader("Error during read: invalid header: the frame announces %1 bytes, more than the "
                                   "16777216 bytes allowed.");
    const QByteArray shortFrame("Input frame too short: 2 bytes of input data, 7 expected.");
    for (const QStringList &options : {QStringList(), QStringList{"--debug"}}) {
        const QByteArray console = options.isEmpty() ? "" : ", with the debug console";
        QTest::newRow("length above 16 MiB" + console)
            << QByteArray(PanelLinkPeer::word(1) + PanelLinkPeer::word(16 * 1024 * 1024 + 1) + "abc")
            << QByteArray(invalidHeader).replace("%1", "16777217") << options;
        QTest::newRow("length 0x7fffffff" + console)
            << QByteArray(PanelLinkPeer::word(1) + PanelLinkPeer::word(0x7fffffff))
            << QByteArray(invalidHeader).replace("%1", "2147483647") << options;
        QTest::newRow("input frame shorter than the inputs" + console)
            << PanelLinkPeer::inputFrame(word(1) + "ab")
            << QByteArray("Input frame too short: 6 bytes of input data, 7 expected.") << options;
        QTest::newRow("input frame of length 6" + console)
            << QByteArray(PanelLinkPeer::word(1) + PanelLinkPeer::word(6) + word(0) + "ab") << shortFrame
            << options;
    }
}

// Answered with type 5 and the reason, which stderr repeats; the link closes
// and the program ends with the failure status.
void TestSimulateMode::linkErrorsAreAnswered()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, options);
    Designer designer;
    QVERIFY(startPlaying(designer, writePanel(TestPanel), options));
    peer_->sendBytes(bytes);
    const PanelLinkPeer::Reply reply = peer_->readReply();
    QCOMPARE(reply.type, 5u);
    QCOMPARE(reply.payload, answer);
    QVERIFY(peer_->waitForClientGone());
    QVERIFY(designer.waitForFinished());
    QCOMPARE(designer.exitCode(), 1);
    QCOMPARE(designer.standardError(), "Error: " + QString::fromLatin1(answer) + "\n");
}

void TestSimulateMode::portsAtTheFrameEdge_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("inputs"); // sent after the skipped word
    QTest::addColumn<quint32>("answer");
    QTest::addColumn<QString>("refusal"); // the answer's text, with {panel}
    QTest::addColumn<int>("status");
    QTest::newRow("16777212 bytes fill a frame with the word")
        << 16777212 << QByteArray(16777212, 'x') << 3u << QString() << 0;
    QTest::newRow("16777213 bytes are refused")
        << 16777213 << QByteArray() << 5u
        << "GUI file missing or not valid:\n{panel}\nPort \"s\" at line 2 makes the input ports larger than 16777212 "
           "bytes"
        << 1;
}

// A panel that opens can be played: its inputs and the skipped word fit the
// 16 MiB of one frame.
void TestSimulateMode::portsAtTheFrameEdge()
{
    QFETCH(int, size);
    QFETCH(QByteArray, inputs);
    QFETCH(quint32, answer);
    QFETCH(QString, refusal);
    QFETCH(int, status);
    const QString panel = writePanel(
        QStringLiteral("<inputs><port name=\"s\" type=\"string-input\" size=\"%1\"/></inputs>").arg(size).toLatin1());
    refusal.replace(QLatin1String("{panel}"), panel);
    Designer designer;
    QVERIFY(startPlaying(designer, panel));
    const PanelLinkPeer::Reply reply = peer_->exchange(1, word(0) + inputs);
    QVERIFY(reply.complete);
    QCOMPARE(reply.type, answer);
    QCOMPARE(QString::fromLatin1(reply.payload), refusal);
    peer_->closeClient();
    QVERIFY(designer.waitForFinished());
    QCOMPARE(designer.exitCode(), status);
    QCOMPARE(designer.standardError(), refusal.isEmpty() ? QString() : "Error: " + refusal + "\n");
}

// The simulation side learns of the missing file in answer to its first
// frame; the designer prints it and ends with a failure status.
void TestSimulateMode::unloadablePanelIsReported()
{
    const QString missing = folder_.filePath(QStringLiteral("missing.xml"));
    Designer designer;
    QVERIFY(startPlaying(designer, missing));
    const PanelLinkPeer::Reply reply = peer_->exchange(1, word(0));
    QCOMPARE(reply.type, 5u);
    QCOMPARE(reply.payload, QByteArray("GUI file missing or not valid:\n") + QFile::encodeName(missing));
    QVERIFY(peer_->waitForClientGone());
    QVERIFY(designer.waitForFinished());
    QCOMPARE(designer.exitCode(), 1);
    QCOMPARE(designer.standardError(), QStringLiteral("Error: GUI file missing or not valid:\n%1\n").arg(missing));
}

void TestSimulateMode::newerPanelWarnsOnStderr()
{
    Designer designer;
    QVERIFY(startPlaying(designer, writePanel(TestPanel, "9.0")));
    QCOMPARE(peer_->exchange(2, {}).type, 4u);
    peer_->closeClient();
    QVERIFY(designer.waitForFinished());
    QCOMPARE(designer.exitCode(), 0);
    QCOMPARE(designer.standardError(), QString::fromLatin1(NewerVersionWarning));
}

// An element of an unknown type is left out of the panel, which plays.
// The pictures of the panel go through the program's bounded read and are
// decoded by their content: a PNG named .jpg is shown; a picture refused is
// named on stderr, and a stream that never ends holds nothing up.
void TestSimulateMode::refusedPicturesAreNamed()
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(folder_.filePath("misnamed.jpg"), "png"));
    QVERIFY(OrvTest::writeFile(folder_.filePath("notes.png"), "not a picture\n"));
    QFile large(folder_.filePath("large.png"));
    QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(64 * 1024 * 1024 + 1));
    large.close();
    QFile::remove(folder_.filePath("stream.bmp"));
    OrvTest::EndlessFifo stream(folder_.filePath("stream.bmp"));
    QVERIFY(stream.isValid());
    QByteArray elements;
    for (const char *name : {"misnamed.jpg", "notes.png", "large.png", "stream.bmp"})
        elements += "<element type=\"image\"><activeImagePath>" + QByteArray(name) + "</activeImagePath></element>";

    Designer designer;
    QVERIFY(startPlaying(designer, writePanel("<frame><size x=\"200\" y=\"100\"/>" + elements + "</frame>")));
    QCOMPARE(peer_->exchange(2, {}).type, 4u);
    peer_->closeClient();
    QVERIFY(designer.waitForFinished());
    QCOMPARE(designer.exitCode(), 0);
    const QString refused = QStringLiteral("Warning: Picture \"%1\" is not shown: %2\n");
    QCOMPARE(designer.standardError(),
             refused.arg(folder_.filePath("notes.png"), "Unable to read image data") +
                 refused.arg(folder_.filePath("large.png"),
                             "the file holds 67108865 bytes, more than the 67108864 bytes allowed") +
                 refused.arg(folder_.filePath("stream.bmp"), "the file holds more than the 67108864 bytes allowed"));
}

void TestSimulateMode::skippedElementIsNamedOnStderr()
{
    QByteArray content = TestPanel;
    content.replace("</frame>", "<element type=\"swtich\"><name>pump</name></element></frame>");
    const QString panel = writePanel(content);
    Designer designer;
    QVERIFY(startPlaying(designer, panel));
    QCOMPARE(peer_->exchange(2, {}).type, 4u);
    peer_->closeClient();
    QVERIFY(designer.waitForFinished());
    QCOMPARE(designer.exitCode(), 0);
    QCOMPARE(designer.standardError(),
             panel + ": Skipped element \"pump\" of unknown type \"swtich\" at line 2\n");
}

// Without a port the bytes of every later port would be read from and written
// to the wrong place: the panel is not played, as one that cannot be loaded.
void TestSimulateMode::skippedPortRefusesThePanel()
{
    const QString panel = writePanel("<inputs>\n<port name=\"speed\" type=\"real-inptu\"/>\n"
                                     "<port name=\"count\" type=\"integer-input\"/>\n</inputs>");
    Designer designer;
    QVERIFY(startPlaying(designer, panel, {"--debug"}));
    const PanelLinkPeer::Reply reply = peer_->exchange(1, word(0) + word(0) + word(0) + word(0));
    const QString refusal =
        "GUI file with ports of unknown types, which would shift the data of the ports after them:\n" + panel;
    QCOMPARE(reply.type, 5u);
    QCOMPARE(QString::fromUtf8(reply.payload), refusal);
    QVERIFY(peer_->waitForClientGone());
    QVERIFY(designer.waitForFinished());
    QCOMPARE(designer.exitCode(), 1);
    QCOMPARE(designer.standardError(),
             panel + ": Skipped port \"speed\" of unknown type \"real-inptu\" at line 3\nError: " + refusal + "\n");
}

// The README's example: inputs level, temperature, pump running, status (37
// bytes); outputs setpoint (the slider's 60) and pump enable.
void TestSimulateMode::examplePanelPlays()
{
    Designer designer;
    QVERIFY(startPlaying(designer, QStringLiteral(LX_EXAMPLES_DIR "/panels/tank-panel.xml"), {"--debug"}));
    QByteArray inputs = word(42) + QByteArray(8, '\0') + QByteArray(1, '\1') + QByteArray(24, '\0');
    qToLittleEndian<double>(71.5, inputs.data() + 4);
    inputs.replace(13, 7, "filling");
    QCOMPARE(peer_->exchange(1, word(0) + inputs).type, 3u);
    const PanelLinkPeer::Reply reply = peer_->exchange(2, {});
    QCOMPARE(reply.type, 4u);
    QCOMPARE(reply.payload, word(60) + QByteArray(1, '\0') + word(0));
    peer_->closeClient();
    QVERIFY(designer.waitForFinished());
    QCOMPARE(designer.exitCode(), 0);
    QCOMPARE(designer.standardError(), QString());
}

void TestSimulateMode::positionOfAFrameNamedGeneralIsKept_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QPoint>("stored"); // the position that the settings hold before the first play
    QTest::newRow("general, on the screen") << "general" << QPoint(120, 40);
    QTest::newRow("GENERAL, on the screen") << "GENERAL" << QPoint(120, 40);
    // Put in the screen's centre, its position is saved there.
    QTest::newRow("general, moved on the screen") << "general" << QPoint(-30000, -30000);
    QTest::newRow("GENERAL, moved on the screen") << "GENERAL" << QPoint(-30000, -30000);
}

// QSettings writes the group of a frame named "general" in any case as
// "[%General]" and reads it back as "General": a play puts the frame where
// the file that an earlier play left keeps its position (on the screen),
// and at its end saves it again as that one key, and nothing is said; the
// next play puts it where it was left.
void TestSimulateMode::positionOfAFrameNamedGeneralIsKept()
{
    QFETCH(QString, frame);
    QFETCH(QPoint, stored);
    QTemporaryDir config;
    QVERIFY(config.isValid() && QDir(config.path()).mkdir("Vantreso"));
    const QString settings = config.filePath("Vantreso/LumetraGUI.conf");
    QVERIFY(OrvTest::writeFile(
        settings, QStringLiteral("[%General]\nposition=@Point(%1 %2)\n").arg(stored.x()).arg(stored.y()).toLatin1()));
    const QByteArray panel = QByteArray(TestPanel).replace("<frame>", "<frame><name>" + frame.toLatin1() + "</name>");
    QPoint left = stored;
    for (const char *play : {"first play", "next play"}) {
        Designer designer;
        designer.setVariable(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        QVERIFY2(startPlaying(designer, writePanel(panel)), play);
        peer_->closeClient();
        QVERIFY(designer.waitForFinished());
        QCOMPARE(designer.exitCode(), 0);
        QCOMPARE(designer.standardError(), QString());
        const QPoint saved = OrvTest::settingsValues(OrvTest::readFile(settings)).value("General/position").toPoint();
        QVERIFY2(QRect(0, 0, 800, 600).contains(saved), play);
        QVERIFY2(saved == left || !QRect(0, 0, 800, 600).contains(left), play);
        QCOMPARE(OrvTest::readFile(settings).count("[%General]"), 1);
        left = saved;
        peer_.reset(new PanelLinkPeer);
        QVERIFY(peer_->listen());
    }
}

// Every ranged element at the edges of int, drawn in the player's window,
// sends the value of its file.
void TestSimulateMode::edgeRangesPlay()
{
    Designer designer;
    QVERIFY(startPlaying(designer, writePanel(LxTest::edgeRangesPanel())));
    QCOMPARE(peer_->exchange(1, word(0)).type, 3u);
    const PanelLinkPeer::Reply reply = peer_->exchange(2, {});
    QCOMPARE(reply.type, 4u);
    QCOMPARE(reply.payload, LxTest::edgeRangesOutputs() + word(0));
    peer_->closeClient();
    QVERIFY(designer.waitForFinished());
    QCOMPARE(designer.exitCode(), 0);
    QCOMPARE(designer.standardError(), QString());
}

void TestSimulateMode::longestChannelsPlay_data()
{
    QTest::addColumn<QString>("channel");
    const QString inTemp = QDir::tempPath() + QLatin1Char('/');
    QTest::newRow("in the temp folder")
        << QString(MaxSocketPathBytes - QFile::encodeName(inTemp).size(), 'c');
    const QString inFolder = folder_.path() + QLatin1Char('/');
    QTest::newRow("absolute") << inFolder + QString(MaxSocketPathBytes - QFile::encodeName(inFolder).size(), 'c');
}

// A channel as long as a local socket address allows is not refused.
void TestSimulateMode::longestChannelsPlay()
{
    QFETCH(QString, channel);
    peer_.reset(new PanelLinkPeer);
    QVERIFY(peer_->listen(channel));
    Designer designer;
    QVERIFY(startPlaying(designer, writePanel(TestPanel)));
    QCOMPARE(peer_->exchange(2, {}).type, 4u);
    peer_->closeClient();
    QVERIFY(designer.waitForFinished());
    QCOMPARE(designer.exitCode(), 0);
}

void TestSimulateMode::missingChannelIsWaitedFor_data()
{
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("temp"); // the program's $TMPDIR; null: the test's
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("served"); // where the side listens
    QTest::addColumn<QStringList>("options");
    QVector<OrvTest::WaitedChannel> channels;
    QVERIFY(OrvTest::waitedChannels(folder_.path(), &channels));
    for (const OrvTest::WaitedChannel &channel : channels)
        QTest::newRow(channel.row) << channel.channel << QString() << channel.socketPath << channel.servedPath
                                   << QStringList();
    const OrvTest::WaitedChannel &later = channels.first();
    QTest::newRow("with the debug console") << later.channel << QString() << later.socketPath << later.servedPath
                                            << QStringList{"--debug"};

    // $TMPDIR as given, made absolute against the caller's folder (the
    // test's folder) and cleaned, not resolved through symbolic links, also
    // while it is not there yet or when it is a symbolic link.
    const QString missing = folder_.filePath(QStringLiteral("temp-later"));
    QTest::newRow("$TMPDIR not there yet") << "ch" << missing << missing + "/ch" << missing + "/ch" << QStringList();
    const QString relative = folder_.filePath(QStringLiteral("temp-relative"));
    QTest::newRow("relative $TMPDIR not there yet")
        << "sub/ch" << "temp-relative/./x/.." << relative + "/sub/ch" << relative + "/sub/ch" << QStringList();
    const QString linked = folder_.filePath(QStringLiteral("temp-linked"));
    QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("temp-real")));
    QVERIFY(QFile::link(folder_.filePath(QStringLiteral("temp-real")), linked));
    QTest::newRow("$TMPDIR a symbolic link") << "ch" << linked << linked + "/ch" << linked + "/ch" << QStringList();
    // Cleaned as text: ".." after the link leads back to the test's folder,
    // where resolving the link first would lead into "temp-deep".
    QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("temp-deep/er")));
    QVERIFY(QFile::link(folder_.filePath(QStringLiteral("temp-deep/er")), folder_.filePath(QStringLiteral("temp-up"))));
    const QString up = folder_.filePath(QStringLiteral("ch"));
    QTest::newRow("$TMPDIR a symbolic link, then ..")
        << "ch" << folder_.filePath(QStringLiteral("temp-up/..")) << up << up << QStringList();
}

// A channel that no server serves yet is no error: the player says once
// which socket it waits for and plays when the simulation side listens
// there, in a folder that it may make first. The side listens only there:
// a player that connected through $TMPDIR uncleaned, where "x/.." needs x and
// ".." after a symbolic link leads into the parent of the link's target,
// would never reach it.
void TestSimulateMode::missingChannelIsWaitedFor()
{
    QFETCH(QString, channel);
    QFETCH(QString, temp);
    QFETCH(QString, path);
    QFETCH(QString, served);
    QFETCH(QStringList, options);
    Designer designer;
    if (!temp.isNull())
        designer.setVariable(QStringLiteral("TMPDIR"), temp);
    designer.start(QStringList{"--simulate", writePanel(TestPanel), "--channel", channel} + options, folder_.path());
    // The note comes with the first attempt; a few more attempts follow
    // before the side listens, and none of them repeats it.
    QVERIFY(OrvTest::waitFor([&] { return !designer.standardError().isEmpty(); }, 60000));
    QVERIFY(!designer.waitForFinished(1500));
    QVERIFY(QDir().mkpath(QFileInfo(served).path()));
    peer_.reset(new PanelLinkPeer);
    QVERIFY(peer_->listen(served));
    QVERIFY(peer_->waitForClient(60000));
    QCOMPARE(peer_->exchange(2, {}).type, 4u);
    peer_->closeClient();
    QVERIFY(designer.waitForFinished());
    QCOMPARE(designer.exitCode(), 0);
    QCOMPARE(designer.standardError(),
             QStringLiteral("Note: Waiting for the simulation side to listen on \"%1\"\n").arg(path));
}

void TestSimulateMode::commandLineErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("exitCode");
    // A line that names no mode is answered with the usage of the modes.
    const QString noMode = QStringLiteral("No startup option specified.\n") + Usage;
    QTest::newRow("nothing") << QStringList() << noMode << 2;
    QTest::newRow("help") << QStringList{"--help"} << noMode << 2;
    QTest::newRow("wrong case") << QStringList{"--Simulate", "p.xml"} << noMode << 2;
    QTest::newRow("simulate without file") << QStringList{"--simulate"} << "Missing filename for simulate option" << 255;
    QTest::newRow("simulate without channel") << QStringList{"--simulate", "p.xml", "--debug"}
                                              << "Missing channel for simulate option" << 255;
    QTest::newRow("editor without file") << QStringList{"--editor"} << "Missing filename for editor option" << 255;
    QTest::newRow("generate without file") << QStringList{"--generate"} << "Missing filename for generate option"
                                           << 255;
    QTest::newRow("generate without cosPath") << QStringList{"--generate", "m.xml", "--outputPath", "o"}
                                              << "Missing cosPath for generate option" << 255;
    QTest::newRow("generate without outputPath") << QStringList{"--generate", "m.xml", "--cosPath", "c"}
                                                 << "Missing outputPath for generate option" << 255;
    QTest::newRow("setPath without folder") << QStringList{"--setPath"} << "Missing path for set option" << 255;

    // Channels that no local socket can have: a wait for them would never end.
    QVector<OrvTest::ImpossibleChannel> channels;
    QVERIFY(OrvTest::impossibleChannels(folder_.path(), &channels));
    for (const OrvTest::ImpossibleChannel &channel : channels)
        QTest::newRow(channel.row) << QStringList{"--simulate", "p.xml", "--channel", channel.channel}
                                   << "Invalid channel for simulate option: " + channel.reason << 255;
}

void TestSimulateMode::commandLineErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QFETCH(int, exitCode);
    Designer designer;
    designer.start(arguments);
    QVERIFY(designer.waitForFinished());
    QCOMPARE(designer.exitCode(), exitCode);
    QCOMPARE(designer.standardError(), QStringLiteral("Error: %1\n").arg(message));
}

ORV_TEST_MAIN(TestSimulateMode)
#include "tst_simulatemode.moc"
