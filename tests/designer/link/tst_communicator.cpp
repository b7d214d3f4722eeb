/*
 * Tests the panel's end of the local socket link by playing the simulation's end. A peer listens,
 * the Communicator connects to it, and the test sends frames of a type word, a length word and a
 * payload, then compares the replies. Type 1 carries input values and is answered by 3, type 2
 * asks for the outputs and is answered by 4; 5 carries an error text and 6 a quit, and after
 * either the link closes. Peer and link are made anew for each test, and the panel has to be set
 * before the link is started.
 */
#include "link/Communicator.h"

#include "Common/SetupTypes.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/InputPort.h"
#include "Ports/OutputPort.h"

#include "PanelFixtures.h"
#include "PanelLinkPeer.h"
#include "StaleSocket.h"
#include "TestEnvironment.h"
#include "WaitFor.h"

#include <QDir>
#include <QLocalServer>
#include <QSignalSpy>
#include <QtEndian>

#include <memory>

using LxTest::PanelLinkPeer;

namespace {

// Inputs: integer "a", boolean "b", text "s" of 4, real "r": 17 bytes.
// Outputs: integer "i", boolean "f", real "x": 13 bytes.
struct Panel
{
    // The order of the calls fixes the byte layout. Inputs: "a" at 0, "b" at 4, "s" at 5 to 8, "r"
    // at 9 to 16. Outputs: "i" at 0, "f" at 4, "x" at 5 to 12. A change here must be repeated in
    // inputs() and in the expected bytes of the tests.
    explicit Panel(bool withPorts = true) : gui("/panels/link.xml")
    {
        if (!withPorts)
            return;
        LxTest::addPort(gui.inputPortsList(), "integer-input", "a");
        LxTest::addPort(gui.inputPortsList(), "boolean-input", "b");
        LxTest::addPort(gui.inputPortsList(), "string-input", "s", 4);
        LxTest::addPort(gui.inputPortsList(), "real-input", "r");
        LxTest::addPort(gui.outputPortsList(), "integer-output", "i");
        LxTest::addPort(gui.outputPortsList(), "boolean-output", "f");
        LxTest::addPort(gui.outputPortsList(), "real-output", "x");
    }
    // The index must be within the list, so this is of no use for a panel made without ports.
    OutputPort *output(int i) const { return static_cast<OutputPort *>(gui.outputPortsList()->ports().at(i)); }

    GUI gui;
};

// Packs one set of values in the layout of the panel's inputs. The buffer starts zeroed, so a
// short text is padded: "ab" becomes a, b, 0, 0. A longer text is cut to four bytes.
QByteArray inputs(qint32 a, bool b, const QByteArray &s, double r)
{
    QByteArray bytes(17, '\0');
    qToLittleEndian<qint32>(a, bytes.data());
    bytes[4] = b ? 1 : 0;
    std::copy(s.cbegin(), s.cbegin() + qMin(4, s.size()), bytes.begin() + 5);
    qToLittleEndian<double>(r, bytes.data() + 9);
    return bytes;
}

// The values the input ports last reported, one signal spy per port.
struct InputRecorder
{
    // Connects all four overloads of each port, so the type a port reports need not be known. All
    // ports append to one list, which therefore also shows their order; one input frame adds four
    // entries. The lambdas hold this, so the recorder must not be copied or moved.
    explicit InputRecorder(GUI &gui)
    {
        for (Port *port : gui.inputPortsList()->ports()) {
            auto *input = static_cast<InputPort *>(port);
            QObject::connect(input, qOverload<int>(&InputPort::valueChanged), [this](int v) { seen << QString::number(v); });
            QObject::connect(input, qOverload<bool>(&InputPort::valueChanged), [this](bool v) { seen << (v ? "true" : "false"); });
            QObject::connect(input, qOverload<const QString &>(&InputPort::valueChanged), [this](const QString &v) { seen << v; });
            QObject::connect(input, qOverload<qreal>(&InputPort::valueChanged), [this](qreal v) { seen << QString::number(v); });
        }
    }
    QStringList seen;
};

// A reply that did not arrive in full never matches. An expected {} stands for an empty payload.
bool sameReply(const PanelLinkPeer::Reply &reply, quint32 type, const QByteArray &payload)
{
    return reply.complete && reply.type == type && reply.payload == payload;
}

} // namespace

class TestCommunicator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void inputsAreAppliedAndAcknowledged();
    void outputsAnswerARequest();
    void framesSplitAndMerged();
    void panelWithoutPorts();
    void otherTypesAreConsumed();
    void pendingErrorClosesTheLink();
    void quitAfterUserClose();
    void shortInputFrameIsRefused();
    void invalidHeaderClosesTheLink_data();
    void invalidHeaderClosesTheLink();
    void startNeedsAPanelOrAnError();
    void retriesUntilTheServerListens_data();
    void retriesUntilTheServerListens();
    void serverCloseEndsTheLink();

private:
    // Starts a link of the panel to the peer and waits for the connection.
    bool connectLink(GUI *gui);

    // Declared before link_, so that the link is destroyed first even without cleanup().
    std::unique_ptr<PanelLinkPeer> peer_;
    std::unique_ptr<Communicator> link_;
};

// Runs once, before any test creates ports by type name.
void TestCommunicator::initTestCase()
{
    SetupGUITypes();
}

void TestCommunicator::init()
{
    peer_.reset(new PanelLinkPeer);
    // The server listens before any link is started, so the tests don't depend on the retry of a
    // failed connection.
    QVERIFY(peer_->listen());
    link_.reset(new Communicator(peer_->serverName()));
}

void TestCommunicator::cleanup()
{
    link_.reset();
    peer_.reset();
}

// True means that the peer has seen the client. The link's own connected signal may still be on
// its way.
bool TestCommunicator::connectLink(GUI *gui)
{
    link_->setGUI(gui);
    link_->start();
    return peer_->waitForClient();
}

void TestCommunicator::inputsAreAppliedAndAcknowledged()
{
    Panel panel;
    InputRecorder recorder(panel.gui);
    QSignalSpy opened(link_.get(), &Communicator::connected);
    QVERIFY(connectLink(&panel.gui));
    // The signal may have come while the peer was waiting; wait() alone would then look for a
    // second one and time out.
    QVERIFY(opened.count() == 1 || opened.wait());

    // A word precedes the input values. It is 7 here and 0 in the next frame, with the same
    // outcome.
    QVERIFY(sameReply(peer_->exchange(1, PanelLinkPeer::word(7) + inputs(-2, true, "abcd", 0.25)), 3, {}));
    QCOMPARE(recorder.seen, QStringList({"-2", "true", "abcd", "0.25"}));
    // Every frame reaches the ports, changed or not; bytes after the inputs are ignored.
    QVERIFY(sameReply(peer_->exchange(1, PanelLinkPeer::word(0) + inputs(-2, true, "ab", 1e300) + "extra"), 3, {}));
    // Skips the four entries of the first frame.
    QCOMPARE(recorder.seen.mid(4), QStringList({"-2", "true", "ab", "1e+300"}));
}

// The outputs in list order, little-endian, followed by a word 0.
void TestCommunicator::outputsAnswerARequest()
{
    Panel panel;
    QVERIFY(connectLink(&panel.gui));
    panel.output(0)->updateValue(0x01020304);
    panel.output(1)->updateValue(true);
    panel.output(2)->updateValue(qreal(-1.5));
    // Eight zero bytes hold the place of the real, which is written over them at offset 5, after
    // the integer's four bytes and the boolean's one. With the final word the reply has 17 bytes.
    QByteArray expected = PanelLinkPeer::word(0x01020304) + QByteArray(1, '\1') + QByteArray(8, '\0') +
                          PanelLinkPeer::word(0);
    qToLittleEndian<double>(-1.5, expected.data() + 5);
    QVERIFY(sameReply(peer_->exchange(2, "anything"), 4, expected));
}

void TestCommunicator::framesSplitAndMerged()
{
    Panel panel;
    InputRecorder recorder(panel.gui);
    QVERIFY(connectLink(&panel.gui));
    // Header and payload are cut at awkward places: the first 3 bytes end inside the type word,
    // and 13 bytes hold the full 8-byte header but only part of the payload.
    const QByteArray input = PanelLinkPeer::inputFrame(inputs(5, false, "z", 2));
    // Served once, when its last byte has arrived.
    peer_->sendBytes(input.left(3));
    QVERIFY(peer_->staysQuiet(100));
    peer_->sendBytes(input.mid(3, 10));
    QVERIFY(peer_->staysQuiet(100));
    QVERIFY(recorder.seen.isEmpty());
    peer_->sendBytes(input.mid(13));
    QVERIFY(sameReply(peer_->readReply(), 3, {}));
    QCOMPARE(recorder.seen.size(), 4);

    // Several frames in one piece: each answered, in order.
    peer_->sendBytes(PanelLinkPeer::frame(2, {}) + input + PanelLinkPeer::frame(2, {}) + input.left(9));
    // The piece held a request, an input frame, another request and 9 bytes of a further input
    // frame, hence replies 4, 3, 4 and then silence until the rest is sent.
    QCOMPARE(peer_->readReply().type, 4u);
    QCOMPARE(peer_->readReply().type, 3u);
    QCOMPARE(peer_->readReply().type, 4u);
    QVERIFY(peer_->staysQuiet(100));
    peer_->sendBytes(input.mid(9));
    QCOMPARE(peer_->readReply().type, 3u);
    // Three input frames in all, with four values each.
    QCOMPARE(recorder.seen.size(), 12);
}

// With no outputs the answer is just the closing word 0, and with no inputs a frame holding only
// its leading word is long enough.
void TestCommunicator::panelWithoutPorts()
{
    Panel panel(false);
    QVERIFY(connectLink(&panel.gui));
    QVERIFY(sameReply(peer_->exchange(2, {}), 4, QByteArray(4, '\0')));
    QVERIFY(sameReply(peer_->exchange(1, PanelLinkPeer::word(0)), 3, {}));
}

void TestCommunicator::otherTypesAreConsumed()
{
    Panel panel;
    QVERIFY(connectLink(&panel.gui));
    // Types 3 to 6 are the link's own replies, which it must not answer when they come in; the
    // others are unknown to it.
    for (quint32 type : {0u, 3u, 4u, 5u, 6u, 7u, 0xFFFFFFFFu})
        peer_->send(type, "ignored");
    QVERIFY(peer_->staysQuiet(150));
    // An answer here shows that the payloads were skipped with their headers. Bytes left over from
    // "ignored" would be read as the next header.
    QCOMPARE(peer_->exchange(2, {}).type, 4u);
}

// Any frame is answered with the text and the link closes; the inputs of
// the frame are not applied, and the rest of the pass is dropped.
void TestCommunicator::pendingErrorClosesTheLink()
{
    Panel panel;
    InputRecorder recorder(panel.gui);
    link_->setErrorMessage(QStringLiteral("No m\u00e4chine \u20ac"));
    // With both a text and a quit pending, the text wins: the reply is 5, not 6.
    link_->requestQuit();
    QSignalSpy closed(link_.get(), &Communicator::disconnected);
    QVERIFY(connectLink(&panel.gui));
    const QByteArray input = PanelLinkPeer::inputFrame(inputs(5, false, "z", 2));
    peer_->sendBytes(input + input + PanelLinkPeer::frame(2, {}));
    QVERIFY(sameReply(peer_->readReply(), 5, QByteArray("No m\xe4""chine ?")));
    QVERIFY(peer_->waitForClientGone());
    QVERIFY(recorder.seen.isEmpty());
    QVERIFY(closed.count() == 1 || closed.wait());
}

void TestCommunicator::quitAfterUserClose()
{
    Panel panel;
    QVERIFY(connectLink(&panel.gui));
    QCOMPARE(peer_->exchange(2, {}).type, 4u);
    link_->requestQuit();
    // Type 7 gets no reply otherwise; with a quit pending, any frame serves to deliver it.
    QVERIFY(sameReply(peer_->exchange(7, {}), 6, {}));
    QVERIFY(peer_->waitForClientGone());
}

// The ports read at fixed offsets: a frame shorter than the inputs is
// refused as a whole, reported and answered with its reason.
void TestCommunicator::shortInputFrameIsRefused()
{
    Panel panel;
    InputRecorder recorder(panel.gui);
    QSignalSpy reports(link_.get(), &Communicator::reportError);
    QVERIFY(connectLink(&panel.gui));
    // The count leaves out the leading word: the payload has 20 bytes, of which 16 are input data.
    // Only the last byte of the real is missing, yet the complete values before it aren't applied
    // either.
    const QString text = QStringLiteral("Input frame too short: 16 bytes of input data, 17 expected.");
    QVERIFY(sameReply(peer_->exchange(1, PanelLinkPeer::word(0) + inputs(1, true, "x", 1).left(16)), 5,
                      text.toLatin1()));
    QVERIFY(peer_->waitForClientGone());
    QVERIFY(recorder.seen.isEmpty());
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.at(0).at(0).toString(), text);
}

void TestCommunicator::invalidHeaderClosesTheLink_data()
{
    QTest::addColumn<quint32>("length");
    // The first length that is refused, 16777217. The other two are values where signed 32-bit
    // arithmetic goes wrong: 2^31 - 8 overflows when the 8-byte header is added, and 2^32 - 1
    // reads as -1.
    QTest::newRow("one byte above 16 MiB") << quint32(16 * 1024 * 1024 + 1);
    QTest::newRow("2^31 - 8") << quint32(0x7FFFFFF8u);
    QTest::newRow("2^32 - 1") << quint32(0xFFFFFFFFu);
}

// The report names the length announced and the limit.
void TestCommunicator::invalidHeaderClosesTheLink()
{
    QFETCH(quint32, length);
    Panel panel;
    QSignalSpy reports(link_.get(), &Communicator::reportError);
    QVERIFY(connectLink(&panel.gui));
    // Far fewer bytes follow than announced, so the refusal has to come from the header alone,
    // without waiting for the payload.
    peer_->sendBytes(PanelLinkPeer::word(1) + PanelLinkPeer::word(length) + QByteArray(100, 'p'));
    const QString text = QStringLiteral("Error during read: invalid header: the frame announces %1 bytes, more than "
                                        "the 16777216 bytes allowed.")
                             .arg(length);
    QVERIFY(sameReply(peer_->readReply(), 5, text.toLatin1()));
    QVERIFY(peer_->waitForClientGone());
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.at(0).at(0).toString(), text);
}

void TestCommunicator::startNeedsAPanelOrAnError()
{
    link_->start();
    link_->setGUI(nullptr);
    link_->start();
    // Runs the event loop, so that a connection wrongly started would show up.
    QTest::qWait(100);
    QVERIFY(!peer_->hasClient());

    // A null panel keeps the panel that was set.
    Panel panel;
    link_->setGUI(&panel.gui);
    link_->setGUI(nullptr);
    link_->start();
    QVERIFY(peer_->waitForClient());
    QCOMPARE(peer_->exchange(2, {}).payload.size(), 13 + 4);

    // Without a panel, a pending error text is still delivered.
    PanelLinkPeer second;
    QVERIFY(second.listen());
    // A separate link is needed because link_ has a panel by now. It has its own peer, as it has
    // to connect to a server name of its own.
    Communicator withError(second.serverName());
    withError.setErrorMessage(QStringLiteral("GUI file missing or not valid:\n/p.xml"));
    withError.start();
    QVERIFY(second.waitForClient());
    QVERIFY(sameReply(second.exchange(1, PanelLinkPeer::word(0)), 5, "GUI file missing or not valid:\n/p.xml"));
}

void TestCommunicator::retriesUntilTheServerListens_data()
{
    QTest::addColumn<bool>("staleFile");
    QTest::newRow("no socket file") << false;
    // Left by a finished simulation: a socket file no server listens on.
    QTest::newRow("stale socket file") << true;
}

// Retried every half second until the server listens; the wait is
// announced once, with the socket's path, and is no error.
void TestCommunicator::retriesUntilTheServerListens()
{
    QFETCH(bool, staleFile);
    // A name on which nothing listens yet; link_ is bound to the peer's name and can't be used
    // here.
    const QString name = peer_->serverName() + QStringLiteral("-later");
    if (staleFile) {
        // The probe is there to learn the full path that Qt makes of the name. It is closed before
        // the stale socket is left at that path.
        QLocalServer probe;
        QVERIFY(probe.listen(name));
        const QString path = probe.fullServerName();
        probe.close();
        QVERIFY(OrvTest::leaveStaleSocket(path));
    }

    Panel panel;
    Communicator link(name);
    QSignalSpy reports(&link, &Communicator::reportError);
    QSignalSpy waits(&link, &Communicator::reportWaiting);
    link.setGUI(&panel.gui);
    link.start();
    // Longer than one retry interval, so at least two attempts fail before the server exists. The
    // single waiting report checked below thus shows that repeated failures aren't announced
    // again.
    QTest::qWait(700);
    PanelLinkPeer later;
    QVERIFY(later.listen(name));
    QVERIFY(later.waitForClient(5000));
    QCOMPARE(later.exchange(2, {}).type, 4u);
    QCOMPARE(reports.count(), 0);
    QCOMPARE(waits.count(), 1);
    QCOMPARE(waits.at(0).at(0).toString(),
             QStringLiteral("Waiting for the simulation side to listen on \"%1/%2\"").arg(QDir::tempPath(), name));
}

void TestCommunicator::serverCloseEndsTheLink()
{
    Panel panel;
    QSignalSpy closed(link_.get(), &Communicator::disconnected);
    QVERIFY(connectLink(&panel.gui));
    // A request is answered first, so that the close meets a working link and not one still
    // connecting.
    QCOMPARE(peer_->exchange(2, {}).type, 4u);
    peer_->closeClient();
    QVERIFY(OrvTest::waitFor([&closed] { return closed.count() > 0; }));
}

ORV_TEST_MAIN(TestCommunicator)
#include "tst_communicator.moc"
