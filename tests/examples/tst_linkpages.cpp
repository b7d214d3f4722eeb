#include "Common/ApplicationSettings.h"

#include "DesignerProcess.h"
#include "FakeSimulationBlock.h"
#include "OrvaneProcess.h"
#include "ProcessMaps.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "VirtualDisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The worked exchanges of the two link pages (docs/simulation-link.md,
// docs/panel-link.md), played by the test as the side a user writes against
// the real program that the page's command starts: every byte the program
// sends must be the page's, and the program must end as the page says.
class TestLinkPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void exchangeOfPageHolds_data();
    void exchangeOfPageHolds();
    void frameStatementHoldsOnADoorVariant_data();
    void frameStatementHoldsOnADoorVariant();
    void socketPathLimit_data();
    void socketPathLimit();
    void windowClosedEndsTheLink_data();
    void windowClosedEndsTheLink();
};

namespace LinkPages {

const int ExchangeTimeoutMs = 240000; // the host builds its library with g++ first
// No program exits with it: the status of one that did not end in time or
// crashed.
const int NoExitStatus = -1000;

// One line of an exchange block: a command, bytes one side sends, a side
// closing the link or a program's exit status.
struct ExchangeLine
{
    enum Kind { Command, Bytes, Closes, Exits };
    Kind kind = Command;
    QString side;
    QStringList command;
    QByteArray bytes;
    int status = 0;
    QString text; // the line as the page writes it, for messages
};

struct Exchange
{
    QString program; // the side the real program plays
    QString peer;    // the side the test plays
    QList<ExchangeLine> lines;
};

} // namespace LinkPages

Q_DECLARE_METATYPE(LinkPages::Exchange)

namespace LinkPages {

// Reads one line of an exchange block; false with the reason when it is
// none of the documented forms.
bool parseLine(const QString &pageLine, const Exchange &exchange, ExchangeLine *line, QString *reason)
{
    line->text = pageLine.trimmed();
    const QString code = pageLine.section(QLatin1Char('#'), 0, 0).trimmed();
    if (code.startsWith(QLatin1String("$ "))) {
        line->kind = ExchangeLine::Command;
        line->command = code.mid(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return true;
    }
    QStringList words = code.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    line->side = words.takeFirst();
    if (line->side != exchange.program && line->side != exchange.peer) {
        *reason = QStringLiteral("unknown side \"%1\"").arg(line->side);
        return false;
    }
    if (words == QStringList{QStringLiteral("closes")}) {
        line->kind = ExchangeLine::Closes;
        return true;
    }
    bool number = false;
    if (words.size() == 2 && words.first() == QLatin1String("exits"))
        line->status = words.last().toInt(&number);
    if (number) {
        line->kind = ExchangeLine::Exits;
        return true;
    }
    static const QRegularExpression hexByte(QStringLiteral("^[0-9a-f]{2}$"));
    for (const QString &word : words) {
        if (!hexByte.match(word).hasMatch()) {
            *reason = QStringLiteral("\"%1\" is no byte in hex").arg(word);
            return false;
        }
        line->bytes.append(char(word.toUInt(nullptr, 16)));
    }
    line->kind = ExchangeLine::Bytes;
    return !line->bytes.isEmpty();
}

// Every block fenced as "```exchange <program> <peer>" in the page.
QList<Exchange> exchangesOfPage(const QString &page, QString *error)
{
    QFile file(QStringLiteral(ORV_SOURCE_DIR "/docs/") + page);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<Exchange> exchanges;
    Exchange *open = nullptr;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (!open && line.startsWith(QLatin1String("```exchange "))) {
            const QStringList sides = line.mid(12).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (sides.size() != 2) {
                *error = QStringLiteral("line %1: an exchange names the program's side and the peer's").arg(i + 1);
                return {};
            }
            exchanges.append(Exchange{sides.first(), sides.last(), {}});
            open = &exchanges.last();
        } else if (open && line == QLatin1String("```")) {
            open = nullptr;
        } else if (open && !line.isEmpty() && !line.startsWith(QLatin1Char('#'))) {
            ExchangeLine parsed;
            QString reason;
            if (!parseLine(line, *open, &parsed, &reason)) {
                *error = QStringLiteral("line %1: %2").arg(i + 1).arg(reason);
                return {};
            }
            open->lines.append(parsed);
        }
    }
    return exchanges;
}

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

// The status the program ends with; NoExitStatus when it did not end in
// time or crashed.
template <typename Process>
int exitStatus(Process *process)
{
    return process->waitForFinished(ExchangeTimeoutMs) && process->exitedNormally() ? process->exitCode()
                                                                                    : NoExitStatus;
}

// The real program of a command, started in the checkout with the test's
// channel and, for Orvane, a generation folder of the test's own.
class ProgramUnderTest
{
public:
    explicit ProgramUnderTest(const QString &name) : name_(name) {}

    bool start(QStringList arguments, const QString &channel, const QString &folder)
    {
        for (const QString &option : {QStringLiteral("-channel"), QStringLiteral("--channel")}) {
            const int at = arguments.indexOf(option);
            if (at >= 0 && at + 1 < arguments.size())
                arguments[at + 1] = channel;
        }
        const int path = arguments.indexOf(QStringLiteral("-path"));
        if (path >= 0 && path + 1 < arguments.size())
            arguments[path + 1] = folder;
        if (name_ == QLatin1String("Orvane")) {
            orvane_.reset(new OrvTest::OrvaneProcess(QStringLiteral(ORV_ORVANE_EXECUTABLE)));
            orvane_->start(arguments, QStringLiteral(ORV_SOURCE_DIR));
            return true;
        }
        if (name_ == QLatin1String("LumetraGUI")) {
            designer_.reset(new LxTest::DesignerProcess(QStringLiteral(ORV_LUMETRAGUI_EXECUTABLE)));
            designer_->start(arguments); // in the checkout: the test's own folder
            return true;
        }
        return false;
    }

    int waitForExit()
    {
        return orvane_ ? exitStatus(orvane_.get()) : exitStatus(designer_.get());
    }

    QString standardError() { return orvane_ ? orvane_->standardError() : designer_->standardError(); }

private:
    QString name_;
    std::unique_ptr<OrvTest::OrvaneProcess> orvane_;
    std::unique_ptr<LxTest::DesignerProcess> designer_;
};

} // namespace LinkPages

using namespace LinkPages;

void TestLinkPages::initTestCase()
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->initialise(ApplicationSettings::OrganisationName, ApplicationSettings::ApplicationName);
    settings->setCompilerType(QStringLiteral("GCC"));
    settings->setCompilerPath(QString()); // g++ from PATH
    // The pages' commands name the examples from the checkout.
    QVERIFY(QDir::setCurrent(QStringLiteral(ORV_SOURCE_DIR)));
}

void TestLinkPages::exchangeOfPageHolds_data()
{
    QTest::addColumn<Exchange>("exchange");
    for (const QString &page : {QStringLiteral("simulation-link.md"), QStringLiteral("panel-link.md")}) {
        QString error;
        const QList<Exchange> exchanges = exchangesOfPage(page, &error);
        QVERIFY2(error.isEmpty(), qPrintable(page + QStringLiteral(": ") + error));
        QVERIFY2(!exchanges.isEmpty(), qPrintable(page + QStringLiteral(" shows no exchange")));
        for (int i = 0; i < exchanges.size(); ++i)
            QTest::addRow("%s %d", qPrintable(page), i + 1) << exchanges.at(i);
    }
}

void TestLinkPages::exchangeOfPageHolds()
{
    QFETCH(Exchange, exchange);
    QVERIFY(!exchange.lines.isEmpty());
    const ExchangeLine first = exchange.lines.takeFirst();
    QCOMPARE(first.kind, ExchangeLine::Command);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    OrvTest::FakeSimulationBlock peer;
    QVERIFY(peer.listen());
    ProgramUnderTest program(first.command.first());
    QVERIFY2(program.start(first.command.mid(1), peer.serverName(), folder.path()),
             qPrintable(first.text + QStringLiteral(": names neither Orvane nor LumetraGUI")));
    QVERIFY2(peer.waitForClient(ExchangeTimeoutMs), qPrintable(program.standardError()));

    for (const ExchangeLine &line : exchange.lines) {
        const bool programSays = line.side == exchange.program;
        switch (line.kind) {
        case ExchangeLine::Bytes:
            if (programSays) {
                const QByteArray received = peer.read(line.bytes.size(), ExchangeTimeoutMs);
                QVERIFY2(received == line.bytes, qPrintable(QStringLiteral("%1\nreceived %2\n%3")
                                                                .arg(line.text, hex(received), program.standardError())));
            } else {
                peer.send(line.bytes);
            }
            break;
        case ExchangeLine::Closes:
            if (programSays) {
                // A frame answered behind the page's last line shows here.
                QByteArray unread;
                QVERIFY2(peer.waitForClientGone(ExchangeTimeoutMs, &unread), qPrintable(line.text));
                QVERIFY2(unread.isEmpty(),
                         qPrintable(QStringLiteral("%1\nsent before it: %2").arg(line.text, hex(unread))));
            } else {
                peer.closeClient();
            }
            break;
        case ExchangeLine::Exits:
            QVERIFY(programSays);
            QCOMPARE(program.waitForExit(), line.status);
            break;
        case ExchangeLine::Command:
            QFAIL(qPrintable(QStringLiteral("a second command: ") + line.text));
        }
    }
    // Nothing left unsaid: the program sent no byte the page does not show.
    QVERIFY(peer.staysQuiet(100));
}

namespace DoorVariants {

// One change of the door controller's document: the text find becomes
// replacement.
struct Edit
{
    QByteArray find;
    QByteArray replacement;
};
using Edits = QVector<Edit>;

// The list entries of count events named prefix0, prefix1, ... from
// position first on.
QByteArray eventEntries(const char *prefix, int first, int count)
{
    QByteArray entries;
    for (int i = 0; i < count; ++i) {
        entries += "   <Attribute alias=\"" + QByteArray(prefix) + QByteArray::number(i) +
                   "\" type=\"UINT8\" multiplicity=\"1\" position=\"" + QByteArray::number(first + i) + "\"/>\n";
    }
    return entries;
}

const QByteArray LastInputEvent = "   <Attribute alias=\"halt\" type=\"UINT8\" multiplicity=\"1\" position=\"2\"/>\n";
const QByteArray ClosedEntry = "<State name=\"Closed\" id=\"2\" entryAction=\"Out(motor) = 0;\"";

Edit closedEntry(const QByteArray &action)
{
    return {ClosedEntry, "<State name=\"Closed\" id=\"2\" entryAction=\"" + action + "\""};
}

// The door's handshakes, input frame (obstacle 0) and reply.
QByteArray runHandshake()
{
    return OrvTest::FakeSimulationBlock::word(0) + OrvTest::FakeSimulationBlock::word(3) +
           OrvTest::FakeSimulationBlock::word(1);
}

QByteArray failureHandshake(qint32 mode)
{
    return OrvTest::FakeSimulationBlock::word(mode) + QByteArray(8, ' ');
}

QByteArray doorFrame(quint32 events, qint16 position)
{
    const QByteArray inputs = QByteArray(1, '\0') + QByteArray(reinterpret_cast<const char *>(&position), 2);
    return OrvTest::FakeSimulationBlock::inputFrame(qint32(events), inputs);
}

QByteArray doorReply(qint8 motor, quint32 events)
{
    return QByteArray(1, '\0') + char(motor) + OrvTest::FakeSimulationBlock::word(qint32(events));
}

} // namespace DoorVariants

Q_DECLARE_METATYPE(DoorVariants::Edits)

// What the page's "Frames" says of the initial states and of the number of
// events, played on variants of the door controller: the block sends frames,
// then closes the link after a run's handshake; the host's bytes, its exit
// status and its stderr are the page's.
void TestLinkPages::frameStatementHoldsOnADoorVariant_data()
{
    using namespace DoorVariants;
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QByteArrayList>("frames");
    QTest::addColumn<QByteArray>("hostSends");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    // Motor 1, not 0 and not 6: the entry action ran before the frame that
    // brought position 5.
    QTest::newRow("entry action of an initial state")
        << Edits{closedEntry("Out(motor) = In(position) + 1;")} << QByteArrayList{doorFrame(0, 5)}
        << runHandshake() + doorReply(1, 0) << 0 << QString();
    const Edit readyEvent{"<EventsOut/>", "<EventsOut>\n" + eventEntries("ready", 0, 1) + "</EventsOut>"};
    QTest::newRow("output event of an initial state's entry action")
        << Edits{readyEvent, closedEntry("Out(motor) = 2; Event(ready0);")} << QByteArrayList{doorFrame(0, 0)}
        << runHandshake() + doorReply(2, 0) << 0 << QString();
    // Bit 31 is an event of this machine, which no transition reads.
    QTest::newRow("32 input events") << Edits{{LastInputEvent, LastInputEvent + eventEntries("e", 3, 29)}}
                                     << QByteArrayList{doorFrame(0x80000000u, 0), doorFrame(0x80000001u, 0)}
                                     << runHandshake() + doorReply(0, 0) + doorReply(1, 0) << 0 << QString();
    QTest::newRow("33 input events") << Edits{{LastInputEvent, LastInputEvent + eventEntries("e", 3, 30)}}
                                     << QByteArrayList{} << failureHandshake(4) << 1 << "More than 32 input events: 33";
    QTest::newRow("33 output events") << Edits{{"<EventsOut/>",
                                                "<EventsOut>\n" + eventEntries("o", 0, 33) + "</EventsOut>"}}
                                      << QByteArrayList{} << failureHandshake(4) << 1
                                      << "More than 32 output events: 33";
}

void TestLinkPages::frameStatementHoldsOnADoorVariant()
{
    QFETCH(DoorVariants::Edits, edits);
    QFETCH(QByteArrayList, frames);
    QFETCH(QByteArray, hostSends);
    QFETCH(int, status);
    QFETCH(QString, message);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QByteArray document = OrvTest::readFile(QStringLiteral(ORV_SOURCE_DIR "/examples/door-controller.xml"));
    for (const DoorVariants::Edit &edit : edits) {
        QVERIFY2(document.contains(edit.find), edit.find.constData());
        document.replace(edit.find, edit.replacement);
    }
    const QString path = folder.filePath(QStringLiteral("door.xml"));
    QVERIFY(OrvTest::writeFile(path, document));

    OrvTest::FakeSimulationBlock block;
    QVERIFY(block.listen());
    OrvTest::OrvaneProcess orvane(QStringLiteral(ORV_ORVANE_EXECUTABLE));
    orvane.start(
        {"-simulate", "-channel", block.serverName(), "-id", "page", "-path", folder.filePath("out"), "-bgsim", path});
    QVERIFY2(block.waitForClient(ExchangeTimeoutMs), qPrintable(orvane.standardError()));
    QByteArray received = block.read(12, ExchangeTimeoutMs);
    const int replySize = 1 + 1 + 4; // the door's one output byte
    for (const QByteArray &frame : frames) {
        block.send(frame);
        received += block.read(replySize, ExchangeTimeoutMs);
    }
    QVERIFY2(received == hostSends,
             qPrintable(QStringLiteral("received %1\n%2").arg(hex(received), orvane.standardError())));
    if (status == 0)
        block.closeClient();
    else
        QVERIFY2(block.waitForClientGone(ExchangeTimeoutMs), qPrintable(orvane.standardError()));
    QCOMPARE(exitStatus(&orvane), status);
    QVERIFY2(orvane.standardError().contains(message), qPrintable(orvane.standardError()));
}

void TestLinkPages::socketPathLimit_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("played");
    QTest::newRow("107 bytes") << 107 << true;
    QTest::newRow("108 bytes") << 108 << false;
}

// The panel page's limit of a socket path: the player plays a channel of 107
// bytes and refuses a longer one at start-up, naming it.
void TestLinkPages::socketPathLimit()
{
    QFETCH(int, bytes);
    QFETCH(bool, played);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString prefix = folder.path() + QLatin1Char('/');
    QVERIFY(prefix.size() < bytes);
    const QString channel = prefix + QString(bytes - prefix.size(), QLatin1Char('s'));
    OrvTest::FakeSimulationBlock peer;
    QVERIFY(!played || peer.listen(channel));
    ProgramUnderTest program(QStringLiteral("LumetraGUI"));
    program.start({QStringLiteral("--simulate"), QStringLiteral("examples/panels/tank-panel.xml"),
                   QStringLiteral("--channel"), channel},
                  channel, folder.path());
    if (played) {
        QVERIFY2(peer.waitForClient(ExchangeTimeoutMs), qPrintable(program.standardError()));
        peer.closeClient();
        QCOMPARE(program.waitForExit(), 0);
    } else {
        QCOMPARE(program.waitForExit(), 255);
        QVERIFY2(program.standardError().contains(QLatin1Char('"') + channel + QLatin1Char('"')),
                 qPrintable(program.standardError()));
    }
}

void TestLinkPages::windowClosedEndsTheLink_data()
{
    QTest::addColumn<int>("frameType"); // of the frame sent after the close; 0 for none
    QTest::newRow("an output request") << 2;
    QTest::newRow("a frame of no known type") << 7;
    QTest::newRow("no frame") << 0;
}

// The panel page's ends after the user closed the panel window: the next
// frame, of any type, is answered with a quit notice; with none, the player
// closes the link 60 s after the window closed. Either way it ends with
// status 0.
void TestLinkPages::windowClosedEndsTheLink()
{
    QFETCH(int, frameType);
    OrvTest::VirtualDisplay display;
    QString error;
    QVERIFY2(display.start(&error), qPrintable(error));
    OrvTest::FakeSimulationBlock peer;
    QVERIFY(peer.listen());
    LxTest::DesignerProcess player(QStringLiteral(ORV_LUMETRAGUI_EXECUTABLE));
    const QProcessEnvironment onDisplay = display.environment();
    for (const QString &name : onDisplay.keys())
        player.setVariable(name, onDisplay.value(name));
    player.start({QStringLiteral("--simulate"), QStringLiteral("examples/panels/tank-panel.xml"),
                  QStringLiteral("--channel"), peer.serverName()});
    QVERIFY2(peer.waitForClient(ExchangeTimeoutMs), qPrintable(player.standardError()));
    QVERIFY2(display.closeWindowOf(player.processId(), ExchangeTimeoutMs), qPrintable(player.standardError()));
    // The player that showed the window loaded no GL driver.
    QCOMPARE(OrvTest::mappedGlDrivers(player.processId()), QStringList());
    QElapsedTimer sinceClose;
    sinceClose.start();

    if (frameType != 0) {
        peer.send(OrvTest::FakeSimulationBlock::word(frameType) + OrvTest::FakeSimulationBlock::word(0));
        const QByteArray quitNotice = OrvTest::FakeSimulationBlock::word(6) + OrvTest::FakeSimulationBlock::word(0);
        QCOMPARE(hex(peer.read(quitNotice.size(), ExchangeTimeoutMs)), hex(quitNotice));
    }
    QByteArray unread;
    QVERIFY2(peer.waitForClientGone(ExchangeTimeoutMs, &unread), qPrintable(player.standardError()));
    QCOMPARE(hex(unread), QString());
    // The player's wait is a coarse timer, which may fire up to 5% early.
    if (frameType == 0)
        QVERIFY2(sinceClose.elapsed() >= 57000,
                 qPrintable(QStringLiteral("closed after %1 ms").arg(sinceClose.elapsed())));
    QVERIFY2(exitStatus(&player) == 0, qPrintable(player.standardError()));
}

ORV_TEST_MAIN(TestLinkPages)
#include "tst_linkpages.moc"
