/*
 * Operates a SimulationDlg through its buttons, tree and keys while a fake block plays the other
 * end of the link and a fake library does the evaluation. The libraries are built once for the
 * run; init and cleanup renew the dialog, the block and the machine around each test. A test calls
 * start() first, which loads a library, connects the dialog and reads the handshake. The run then
 * begins paused, so tests that expect a reply to each input click Play before they send. Results
 * are checked in the replies, the tree rows, the details text and the log.
 */
#include "simulation/SimulationDlg.h"
#include "simulation/SimulationLibrary.h"
#include "simulation/SimulationManager.h"

#include "Common/ApplicationExit.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/TopStateData.h"

#include "FakeSimulationBlock.h"
#include "FakeSimulationLibrary.h"
#include "MachineBuilder.h"
#include "TestEnvironment.h"
#include "WaitFor.h"

#include <QCloseEvent>
#include <QFile>
#include <QGraphicsScene>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtEndian>

#include <memory>

using OrvTest::FakeSimulationBlock;
using OrvTest::FakeSimulationLibrary;
using OrvTest::waitFor;

namespace {

// Both sizes must equal the data sizes of the lists in machine(): the fake library is built with
// them, and the frames are made and read with them.
const int InputSize = 7;   // INT32 x 1, UINT8 x 3
const int OutputSize = 16; // REAL x 2

// Event ports of several types, as the editor (UINT8) and older documents
// write them: each port shows its own bit of the step's event word.
struct EventPort
{
    const char *name;
    // The number goes into the attribute list; typeName is the text the dialog must show for it.
    int type;
    const char *typeName;
};
using EventPorts = QVector<EventPort>;
// The position in the list is the bit number: start is bit 0, stop bit 1 and reset bit 2, so word
// 5 means start and reset. Reordering the entries moves the bits.
const EventPorts InputEvents{{"start", 2, "INT32"}, {"stop", 3, "UINT8"}, {"reset", 1, "INT16"}};
const EventPorts OutputEvents{{"started", 2, "INT32"}, {"alarm", 3, "UINT8"}, {"filled", 3, "UINT8"}, {"done", 4, "UINT16"}};

void addEvents(AttributeList &list, const EventPorts &ports)
{
    for (const EventPort &port : ports)
        list.add(1, port.type, port.name);
}

// The bit of port index in word, as a step shows it.
QString bitText(quint32 word, int index)
{
    // For word 4, index 2 gives { 1 }, while indexes 0 and 1 give { 0 }.
    return QStringLiteral("{ %1 }").arg((word >> index) & 1u);
}

// What Details says of the ports for word.
QString detailLines(const EventPorts &ports, quint32 word)
{
    // Details put the type before the name, the reverse of the tree's columns. The second arg call
    // fills its three markers in one pass, so a percent sign in a name is not taken for a marker.
    QString lines;
    for (int i = 0; i < ports.size(); ++i)
        lines += QStringLiteral("\t[%1] %2 %3 %4\n").arg(i).arg(ports[i].typeName, ports[i].name, bitText(word, i));
    return lines;
}

// The line of Details that names a step's INT32 input: steps differ by it.
QString inputLine(qint32 value)
{
    // machine() gives this input an empty name, which the dialog shows as noname.
    return QStringLiteral("Input:\n\tnoname [0] INT32 { %1 }\n").arg(value);
}

qint32 inputValue(char seed)
{
    // The bytes count up from seed and are read little-endian: seed 1 gives 01 02 03 04, which is
    // 0x04030201 or 67305985.
    return qFromLittleEndian<qint32>(FakeSimulationBlock::countingBytes(4, seed).constData());
}

std::unique_ptr<OrvTest::MachineBuilder> machine()
{
    auto builder = std::make_unique<OrvTest::MachineBuilder>("i1 r2", "Pump");
    auto *model = new DataModel;
    // The arguments are multiplicity, type and name. One INT32 and three UINT8 make the 4 + 3 = 7
    // bytes of InputSize.
    model->inputs_.add(1, 2, "");
    model->inputs_.add(3, 3, "flags");
    // Two REAL values of 8 bytes make the 16 bytes of OutputSize.
    model->outputs_.add(1, 6, "flow");
    model->outputs_.add(1, 6, "pressure");
    addEvents(model->inputEvents_, InputEvents);
    addEvents(model->outputEvents_, OutputEvents);
    builder->top()->setDataModel(model);
    return builder;
}

QByteArray inputs(char seed)
{
    // The count runs on across both inputs: seed 10 gives 10 to 13 for the INT32 and 14, 15, 16
    // for flags.
    return FakeSimulationBlock::countingBytes(InputSize, seed);
}

} // namespace

// The dialog against the fake block and the fake library: a run in host mode
// (setHostMode connects at once), driven by clicking its buttons.
class TestSimulationDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pauseHoldsInputsUntilStep();
    void playEvaluatesEveryInputAtOnce();
    void stopEndsTheRun();
    void eachStepReportsStatesAndTransitions();
    void stepRowShowsTheValues();
    void eventPortsShowTheirOwnBits();
    void detailsFollowTheCurrentEntry();
    void treeKeepsTheLast1000Rows();
    void failedEvaluationIsLoggedWithoutARow();
    void closingAsksFirstAndStopsTheBlock();

private:
    // Starts a run of the dialog against block; the handshake is read.
    bool start(const char *library = "pump");
    // These lookups go by object name, so the names must match those in the dialog; findChild
    // returns null for an unknown one.
    QPushButton *button(const char *name) const { return dialog_->findChild<QPushButton *>(name); }
    QTreeWidget *tree() const { return dialog_->findChild<QTreeWidget *>("debugTreeWdg"); }
    QString log() const { return dialog_->findChild<QPlainTextEdit *>("logTe")->toPlainText(); }
    QString details() const { return dialog_->findChild<QPlainTextEdit *>("eventDetailsTe")->toPlainText(); }
    void clickEntry(int index);
    FakeSimulationBlock::Reply step(qint32 events, char seed);

    // Holds the built libraries, so it has to last for the whole run and is not renewed in init.
    QTemporaryDir dir_;
    // Maps the variant name to the library's path; filled once by initTestCase and read by
    // start().
    QMap<QString, QString> libraries_;
    // Loaded by start() and unloaded by cleanup.
    std::unique_ptr<SimulationLibrary> bound_;
    std::unique_ptr<OrvTest::MachineBuilder> machine_;
    std::unique_ptr<FakeSimulationBlock> block_;
    QGraphicsScene scene_;
    std::unique_ptr<SimulationDlg> dialog_;
    // The message boxes asked for since init, each as title, colon and text.
    QStringList boxes_;
    // Read when a box is asked for, so a test can change the answer between two attempts to close.
    QMessageBox::StandardButton answer_ = QMessageBox::No;
};

void TestSimulationDlg::initTestCase()
{
    QVERIFY(dir_.isValid());
    // The failstep library is built with a define that makes its second step fail, while the first
    // still succeeds.
    const struct
    {
        const char *name;
        QStringList defines;
    } variants[] = {{"pump", {}}, {"failstep", {"FAIL_AT_STEP=2"}}};
    for (const auto &variant : variants) {
        QString path;
        QString error;
        QVERIFY2(FakeSimulationLibrary::build(dir_.path(), variant.name, InputSize, OutputSize, variant.defines, &path,
                                              &error),
                 qPrintable(error));
        libraries_[variant.name] = path;
    }
}

void TestSimulationDlg::init()
{
    ApplicationExit::reset();
    boxes_.clear();
    answer_ = QMessageBox::No;
    machine_ = machine();
    block_ = std::make_unique<FakeSimulationBlock>();
    // The dialog asks through this function instead of opening a modal box, which would block the
    // test. The text is recorded and answer_ returned.
    dialog_ = std::make_unique<SimulationDlg>(
        &scene_, nullptr,
        [this](QWidget *, QMessageBox::Icon, const QString &title, const QString &text, QMessageBox::StandardButtons) {
            boxes_ << title + ": " + text;
            return answer_;
        });
}

void TestSimulationDlg::cleanup()
{
    // The dialog goes before the library is unloaded, so the library's code is still there while
    // the dialog shuts down. The machine is replaced only in the next init, when the dialog using
    // it is gone.
    dialog_.reset();
    block_.reset();
    // Null if the test ended before start() created it.
    if (bound_)
        bound_->unload();
    bound_.reset();
}

bool TestSimulationDlg::start(const char *library)
{
    bound_ = std::make_unique<SimulationLibrary>(QFile::encodeName(libraries_.value(library)).toStdString());
    // Resolving needs a loaded library, and the block must be listening before setHostMode
    // connects.
    if (!bound_->load() || !bound_->resolve() || !block_->listen())
        return false;
    auto *manager = new SimulationManager(false);
    // setHostMode connects at once, so the manager needs its state machine before that call.
    manager->setStateMachine(machine_->top());
    dialog_->setHostMode(manager, block_->serverName(), QStringLiteral("pump.xml"));
    // The handshake is taken off the stream here; left unread, its bytes would stand in front of
    // the first reply.
    const FakeSimulationBlock::Handshake handshake = block_->readHandshake();
    return handshake.complete && handshake.mode == 0 && dialog_->isVisible();
}

FakeSimulationBlock::Reply TestSimulationDlg::step(qint32 events, char seed)
{
    // Sends one input and waits for its reply, so the dialog must be playing: while paused, the
    // reply would wait for a click on Step.
    return block_->step(events, inputs(seed), OutputSize);
}

void TestSimulationDlg::pauseHoldsInputsUntilStep()
{
    QVERIFY(start());
    QCOMPARE(dialog_->windowTitle(), QStringLiteral("pump.xml"));
    // Paused: Play and Step wait for a click; the first row is the start.
    QVERIFY(button("playBtn")->isEnabled());
    QVERIFY(button("stepBtn")->isEnabled());
    QVERIFY(!button("pauseBtn")->isEnabled());
    QVERIFY(button("stepBtn")->isFlat());
    QCOMPARE(tree()->topLevelItemCount(), 1);

    // Both inputs arrive during the pause. The second replaces the first, which is what the single
    // log entry reports.
    block_->send(FakeSimulationBlock::inputFrame(1, inputs(1)));
    block_->send(FakeSimulationBlock::inputFrame(2, inputs(2)));
    QVERIFY(block_->staysQuiet(200));
    QVERIFY(!button("stepBtn")->isFlat()); // an input waits
    QCOMPARE(log().count(QStringLiteral("An input has not been evaluated")), 1);

    // Step evaluates the newer input, and only it.
    button("stepBtn")->click();
    const FakeSimulationBlock::Reply reply = block_->readReply(OutputSize);
    QVERIFY(reply.complete);
    // The step number is 1 although two inputs were sent, because the replaced one was not
    // evaluated.
    QCOMPARE(reply.outputs, FakeSimulationLibrary::expectedOutput(inputs(2), 1, OutputSize));
    QCOMPARE(reply.events, 4u);
    QVERIFY(button("stepBtn")->isFlat());
    QCOMPARE(tree()->topLevelItemCount(), 2);

    // Nothing is stored any more, so this click leaves a log entry and the block gets no reply.
    button("stepBtn")->click();
    QVERIFY(waitFor([&] { return log().contains(QStringLiteral("No input stored right now")); }));
    QVERIFY(block_->staysQuiet(100));
}

void TestSimulationDlg::playEvaluatesEveryInputAtOnce()
{
    QVERIFY(start());
    block_->send(FakeSimulationBlock::inputFrame(0, inputs(5)));
    QVERIFY(block_->staysQuiet(100));
    // Play evaluates the waiting input on entry, then each one as it comes.
    button("playBtn")->click();
    QVERIFY(waitFor([&] { return !button("playBtn")->isEnabled(); }));
    QVERIFY(button("pauseBtn")->isEnabled());
    QVERIFY(!button("stepBtn")->isEnabled());
    // The input sent during the pause counts as step 1, so the loop goes on with step 2.
    QCOMPARE(block_->readReply(OutputSize).outputs, FakeSimulationLibrary::expectedOutput(inputs(5), 1, OutputSize));
    for (int n = 2; n <= 4; ++n)
        QCOMPARE(step(0, char(n)).outputs, FakeSimulationLibrary::expectedOutput(inputs(char(n)), n, OutputSize));

    button("pauseBtn")->click();
    block_->send(FakeSimulationBlock::inputFrame(0, inputs(9)));
    QVERIFY(block_->staysQuiet(200));
    // This fragment matches both the message about a replaced input and the one about a failed
    // evaluation. A single input held after Pause replaces nothing, so neither may appear.
    QVERIFY(!log().contains(QStringLiteral("evaluat")));
}

void TestSimulationDlg::stopEndsTheRun()
{
    QVERIFY(start());
    button("stopBtn")->click();
    // The block seeing the link close shows that the stop has gone through, so the buttons are
    // checked after it.
    QVERIFY(block_->waitForClientGone());
    for (const char *name : {"playBtn", "pauseBtn", "stepBtn", "stopBtn"})
        QVERIFY2(!button(name)->isEnabled(), name);
    QVERIFY(button("startBtn")->isEnabled());
}

void TestSimulationDlg::eachStepReportsStatesAndTransitions()
{
    QVector<int> states;
    QVector<int> transitions;
    // The signal passes a bare pointer and a count, so the ids are copied while the handler runs.
    connect(dialog_.get(), &SimulationDlg::currentState, this,
            [&](const int *ids, int size) { states = QVector<int>(ids, ids + size); });
    connect(dialog_.get(), &SimulationDlg::currentTransition, this,
            [&](const int *ids, int size) { transitions = QVector<int>(ids, ids + size); });
    QVERIFY(start());
    button("playBtn")->click();
    for (int n = 1; n <= 3; ++n) {
        QVERIFY(step(0, char(n)).complete);
        // The fake library reports step n as states n and n + 100 and transition n + 1000, so ids
        // left from the step before would not match.
        QCOMPARE(states, (QVector<int>{n, n + 100}));
        QCOMPARE(transitions, QVector<int>{n + 1000});
    }
}

void TestSimulationDlg::stepRowShowsTheValues()
{
    QVERIFY(start());
    button("playBtn")->click();
    QVERIFY(step(1, 10).complete);
    // Item 0 is the start row with number 1, so the first step is item 1 and shows number 2.
    QTreeWidgetItem *row = tree()->topLevelItem(1);
    QCOMPARE(row->data(0, Qt::DisplayRole).toInt(), 2);
    QCOMPARE(row->childCount(), 5);
    const QStringList sections{"input", "output", "variables", "events input ports", "events output ports"};
    for (int s = 0; s < 5; ++s)
        QCOMPARE(row->child(s)->text(1), sections.at(s));
    // The unnamed INT32 input is "noname"; events list index, then name.
    QTreeWidgetItem *level = row->child(0)->child(0);
    QCOMPARE(level->text(1), QStringLiteral("noname [0]"));
    QCOMPARE(level->text(2), QStringLiteral("INT32"));
    // Seed 10 gives the bytes 10 to 13, lowest first: 10 + 2816 + 786432 + 218103808 = 218893066.
    const qint32 value = 10 | 11 << 8 | 12 << 16 | 13 << 24;
    QCOMPARE(level->text(3), QStringLiteral("{ %1 }").arg(value));
    QCOMPARE(row->child(0)->child(1)->text(3), QStringLiteral("{ 14 , 15 , 16 }"));
    QCOMPARE(row->child(3)->child(0)->text(1), QStringLiteral("[0] start"));
    QCOMPARE(row->child(3)->child(0)->text(3), QStringLiteral("{ 1 }"));

    // Scrolling to a nested item also expands its parents; inside a collapsed row it would have no
    // rectangle to click. Clicking it must show the details of the whole step.
    tree()->scrollToItem(level);
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(level).center());
    const QString details = dialog_->findChild<QPlainTextEdit *>("eventDetailsTe")->toPlainText();
    QVERIFY2(details.startsWith(QStringLiteral("Input:\n\tnoname [0] INT32 { %1 }\n").arg(value)), qPrintable(details));
    QVERIFY2(details.contains(QStringLiteral("Events In Ports:\n\t[0] INT32 start { 1 }\n")), qPrintable(details));
    QVERIFY(boxes_.isEmpty());
}

void TestSimulationDlg::clickEntry(int index)
{
    QTreeWidgetItem *entry = tree()->topLevelItem(index);
    // The entry has to be in view before its rectangle is taken, or the click would miss it. The
    // rectangle is in viewport coordinates, so the click goes to the viewport and not to the tree.
    tree()->scrollToItem(entry);
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(entry).center());
}

void TestSimulationDlg::eventPortsShowTheirOwnBits()
{
    QVERIFY(start());
    button("playBtn")->click();
    // Every combination of the input events; the block receives the output
    // word in each reply.
    const int steps = 1 << InputEvents.size();
    // Keeps the output words as the block received them, so the tree and the details are compared
    // with what went over the link.
    QVector<quint32> received;
    for (qint32 word = 0; word < steps; ++word) {
        const FakeSimulationBlock::Reply reply = step(word, char(word));
        QVERIFY(reply.complete);
        received << reply.events;
    }
    // Three input ports give 8 words, 0 to 7, and the start row makes 9 entries.
    QCOMPARE(tree()->topLevelItemCount(), steps + 1);
    for (int n = 0; n < steps; ++n) {
        // Child 3 of a row lists the input events and child 4 the output events. Word n belongs to
        // row n + 1, after the start row.
        const struct
        {
            int section;
            const EventPorts &ports;
            quint32 word;
        } lists[] = {{3, InputEvents, quint32(n)}, {4, OutputEvents, received.at(n)}};
        for (const auto &list : lists) {
            QTreeWidgetItem *section = tree()->topLevelItem(n + 1)->child(list.section);
            QCOMPARE(section->childCount(), list.ports.size());
            for (int i = 0; i < list.ports.size(); ++i) {
                QCOMPARE(section->child(i)->text(1), QStringLiteral("[%1] %2").arg(i).arg(list.ports[i].name));
                QCOMPARE(section->child(i)->text(2), QLatin1String(list.ports[i].typeName));
                QCOMPARE(section->child(i)->text(3), bitText(list.word, i));
            }
        }
        clickEntry(n + 1);
        const QString expected = QStringLiteral("Events In Ports:\n") + detailLines(InputEvents, quint32(n)) +
                                 QStringLiteral("Events Out Ports:\n") + detailLines(OutputEvents, received.at(n));
        // The event lists close the text, so comparing the end also shows that nothing follows
        // them.
        QVERIFY2(details().endsWith(expected), qPrintable(details() + "\n--- expected the end:\n" + expected));
    }
    QVERIFY(boxes_.isEmpty());
}

void TestSimulationDlg::detailsFollowTheCurrentEntry()
{
    QVERIFY(start());
    button("playBtn")->click();
    const int steps = 40; // more entries than the tree shows at once
    for (int n = 1; n <= steps; ++n)
        QVERIFY(step(0, char(n)).complete);
    // Entry n (from 1) evaluated the inputs counting from n; the first entry
    // shows the machine before any input.
    auto input = [](int entry) { return inputLine(entry == 0 ? 0 : inputValue(char(entry))); };

    clickEntry(7);
    QVERIFY2(details().startsWith(input(7)), qPrintable(details()));
    // An entry of -1 marks a move whose target is not known beforehand. The entry that became
    // current is then taken as the expected one, and the details check does the work.
    const struct
    {
        Qt::Key key;
        int entry;
    } presses[] = {{Qt::Key_Home, 0}, {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_End, steps},
                   {Qt::Key_Up, steps - 1}, {Qt::Key_PageUp, -1}, {Qt::Key_Home, 0}, {Qt::Key_PageDown, -1}};
    for (const auto &press : presses) {
        // Keys go to the tree itself, while mouse clicks go to its viewport.
        QTest::keyClick(tree(), press.key);
        // Page moves land where the view's height says: the current entry.
        const int entry = press.entry >= 0 ? press.entry : tree()->indexOfTopLevelItem(tree()->currentItem());
        QCOMPARE(tree()->indexOfTopLevelItem(tree()->currentItem()), entry);
        QVERIFY2(details().startsWith(input(entry)), qPrintable(QString::number(entry) + ": " + details()));
    }
}

void TestSimulationDlg::treeKeepsTheLast1000Rows()
{
    QVERIFY(start());
    button("playBtn")->click();
    // The start row and 1000 steps: the oldest row goes, numbering goes on.
    for (int n = 1; n <= SimulationDlg::MaxRows; ++n)
        QVERIFY(step(0, char(n)).complete);
    QCOMPARE(tree()->topLevelItemCount(), SimulationDlg::MaxRows);
    // The start row had number 1 and was dropped, so the rows left run from 2 at index 0 to 1001
    // at index 999.
    QCOMPARE(tree()->topLevelItem(0)->data(0, Qt::DisplayRole).toInt(), 2);
    QTreeWidgetItem *last = tree()->topLevelItem(SimulationDlg::MaxRows - 1);
    QCOMPARE(last->data(0, Qt::DisplayRole).toInt(), 1001);
    // "Go to last event": the newest row is in view; its details are its own.
    QVERIFY(tree()->visualItemRect(last).intersects(tree()->viewport()->rect()));
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(last).center());
    const QString details = dialog_->findChild<QPlainTextEdit *>("eventDetailsTe")->toPlainText();
    // The seed keeps only the low byte of the step number: 1000 becomes 232, so the input bytes
    // are 232 to 235. Read little-endian they make 0xEBEAE9E8, a negative INT32.
    const qint32 value = qint32(quint8(1000 % 256)) | qint32(quint8(1001 % 256)) << 8 |
                         qint32(quint8(1002 % 256)) << 16 | qint32(quint8(1003 % 256)) << 24;
    QVERIFY2(details.contains(QStringLiteral("noname [0] INT32 { %1 }").arg(value)), qPrintable(details));
}

void TestSimulationDlg::failedEvaluationIsLoggedWithoutARow()
{
    QVERIFY(start("failstep"));
    // The log box starts hidden and must have come up by itself once the error is logged.
    QVERIFY(!dialog_->findChild<QWidget *>("logGBox")->isVisible());
    button("playBtn")->click();
    QVERIFY(step(0, 1).complete);
    // Sent without step(), because this evaluation fails and there is no reply to wait for.
    block_->send(FakeSimulationBlock::inputFrame(0, inputs(2)));
    QVERIFY(waitFor([&] { return log().contains(QStringLiteral("ERROR while evaluating input: Step failed")); }));
    // The start row and the first step; the failed step adds none.
    QCOMPARE(tree()->topLevelItemCount(), 2);
    QVERIFY(dialog_->findChild<QWidget *>("logGBox")->isVisible());
    // The block is told by the link going away.
    QVERIFY(block_->waitForClientGone());
}

void TestSimulationDlg::closingAsksFirstAndStopsTheBlock()
{
    QVERIFY(start());
    answer_ = QMessageBox::No;
    // close() returns false when the dialog refuses, as it must when the answer is No.
    QVERIFY(!dialog_->close());
    QCOMPARE(boxes_, QStringList{"Simulation: Closing the simulation dialog will stop the simulation, do you want to "
                                 "proceed?"});
    QVERIFY(dialog_->isVisible());

    // Yes while paused: the stop frame goes at once, the dialog hides.
    answer_ = QMessageBox::Yes;
    dialog_->close();
    QVERIFY(!dialog_->isVisible());
    // The stop frame has the layout of an ordinary reply, so it is read at full output size and
    // told apart by its status of 1.
    const FakeSimulationBlock::Reply stop = block_->readReply(OutputSize);
    QVERIFY(stop.complete);
    QCOMPARE(int(stop.status), 1);
}

ORV_TEST_MAIN(TestSimulationDlg)
#include "tst_simulationdlg.moc"
