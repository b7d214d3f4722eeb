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

#include <memory>

using OrvTest::FakeSimulationBlock;
using OrvTest::FakeSimulationLibrary;
using OrvTest::waitFor;

namespace {

const int InputSize = 7;   // INT32 x 1, UINT8 x 3
const int OutputSize = 16; // REAL x 2

std::unique_ptr<OrvTest::MachineBuilder> machine()
{
    auto builder = std::make_unique<OrvTest::MachineBuilder>("i1 r2", "Pump");
    auto *model = new DataModel;
    model->inputs_.add(1, 2, "");
    model->inputs_.add(3, 3, "flags");
    model->outputs_.add(1, 6, "flow");
    model->outputs_.add(1, 6, "pressure");
    model->inputEvents_.add(1, 2, "start");
    model->outputEvents_.add(1, 2, "started");
    builder->top()->setDataModel(model);
    return builder;
}

QByteArray inputs(char seed)
{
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
    void treeKeepsTheLast1000Rows();
    void failedEvaluationIsLoggedWithoutARow();
    void closingAsksFirstAndStopsTheBlock();

private:
    // Starts a run of the dialog against block; the handshake is read.
    bool start(const char *library = "pump");
    QPushButton *button(const char *name) const { return dialog_->findChild<QPushButton *>(name); }
    QTreeWidget *tree() const { return dialog_->findChild<QTreeWidget *>("debugTreeWdg"); }
    QString log() const { return dialog_->findChild<QPlainTextEdit *>("logTe")->toPlainText(); }
    FakeSimulationBlock::Reply step(qint32 events, char seed);

    QTemporaryDir dir_;
    QMap<QString, QString> libraries_;
    std::unique_ptr<SimulationLibrary> bound_;
    std::unique_ptr<OrvTest::MachineBuilder> machine_;
    std::unique_ptr<FakeSimulationBlock> block_;
    QGraphicsScene scene_;
    std::unique_ptr<SimulationDlg> dialog_;
    QStringList boxes_;
    QMessageBox::StandardButton answer_ = QMessageBox::No;
};

void TestSimulationDlg::initTestCase()
{
    QVERIFY(dir_.isValid());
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
    dialog_ = std::make_unique<SimulationDlg>(
        &scene_, nullptr,
        [this](QWidget *, QMessageBox::Icon, const QString &title, const QString &text, QMessageBox::StandardButtons) {
            boxes_ << title + ": " + text;
            return answer_;
        });
}

void TestSimulationDlg::cleanup()
{
    dialog_.reset();
    block_.reset();
    if (bound_)
        bound_->unload();
    bound_.reset();
}

bool TestSimulationDlg::start(const char *library)
{
    bound_ = std::make_unique<SimulationLibrary>(QFile::encodeName(libraries_.value(library)).toStdString());
    if (!bound_->load() || !bound_->resolve() || !block_->listen())
        return false;
    auto *manager = new SimulationManager(false);
    manager->setStateMachine(machine_->top());
    dialog_->setHostMode(manager, block_->serverName(), QStringLiteral("pump.xml"));
    const FakeSimulationBlock::Handshake handshake = block_->readHandshake();
    return handshake.complete && handshake.mode == 0 && dialog_->isVisible();
}

FakeSimulationBlock::Reply TestSimulationDlg::step(qint32 events, char seed)
{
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

    block_->send(FakeSimulationBlock::inputFrame(1, inputs(1)));
    block_->send(FakeSimulationBlock::inputFrame(2, inputs(2)));
    QVERIFY(block_->staysQuiet(200));
    QVERIFY(!button("stepBtn")->isFlat()); // an input waits
    QCOMPARE(log().count(QStringLiteral("An input has not been evaluated")), 1);

    // Step evaluates the newer input, and only it.
    button("stepBtn")->click();
    const FakeSimulationBlock::Reply reply = block_->readReply(OutputSize);
    QVERIFY(reply.complete);
    QCOMPARE(reply.outputs, FakeSimulationLibrary::expectedOutput(inputs(2), 1, OutputSize));
    QCOMPARE(reply.events, 4u);
    QVERIFY(button("stepBtn")->isFlat());
    QCOMPARE(tree()->topLevelItemCount(), 2);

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
    QCOMPARE(block_->readReply(OutputSize).outputs, FakeSimulationLibrary::expectedOutput(inputs(5), 1, OutputSize));
    for (int n = 2; n <= 4; ++n)
        QCOMPARE(step(0, char(n)).outputs, FakeSimulationLibrary::expectedOutput(inputs(char(n)), n, OutputSize));

    button("pauseBtn")->click();
    block_->send(FakeSimulationBlock::inputFrame(0, inputs(9)));
    QVERIFY(block_->staysQuiet(200));
    QVERIFY(!log().contains(QStringLiteral("evaluat")));
}

void TestSimulationDlg::stopEndsTheRun()
{
    QVERIFY(start());
    button("stopBtn")->click();
    QVERIFY(block_->waitForClientGone());
    for (const char *name : {"playBtn", "pauseBtn", "stepBtn", "stopBtn"})
        QVERIFY2(!button(name)->isEnabled(), name);
    QVERIFY(button("startBtn")->isEnabled());
}

void TestSimulationDlg::eachStepReportsStatesAndTransitions()
{
    QVector<int> states;
    QVector<int> transitions;
    connect(dialog_.get(), &SimulationDlg::currentState, this,
            [&](const int *ids, int size) { states = QVector<int>(ids, ids + size); });
    connect(dialog_.get(), &SimulationDlg::currentTransition, this,
            [&](const int *ids, int size) { transitions = QVector<int>(ids, ids + size); });
    QVERIFY(start());
    button("playBtn")->click();
    for (int n = 1; n <= 3; ++n) {
        QVERIFY(step(0, char(n)).complete);
        QCOMPARE(states, (QVector<int>{n, n + 100}));
        QCOMPARE(transitions, QVector<int>{n + 1000});
    }
}

void TestSimulationDlg::stepRowShowsTheValues()
{
    QVERIFY(start());
    button("playBtn")->click();
    QVERIFY(step(1, 10).complete);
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
    const qint32 value = 10 | 11 << 8 | 12 << 16 | 13 << 24;
    QCOMPARE(level->text(3), QStringLiteral("{ %1 }").arg(value));
    QCOMPARE(row->child(0)->child(1)->text(3), QStringLiteral("{ 14 , 15 , 16 }"));
    QCOMPARE(row->child(3)->child(0)->text(1), QStringLiteral("[0] start"));
    QCOMPARE(row->child(3)->child(0)->text(3), QStringLiteral("{ 1 }"));

    tree()->scrollToItem(level);
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(level).center());
    const QString details = dialog_->findChild<QPlainTextEdit *>("eventDetailsTe")->toPlainText();
    QVERIFY2(details.startsWith(QStringLiteral("Input:\n\tnoname [0] INT32 { %1 }\n").arg(value)), qPrintable(details));
    QVERIFY2(details.contains(QStringLiteral("Events In Ports:\n\t[0] INT32 start { 1 }\n")), qPrintable(details));
    QVERIFY(boxes_.isEmpty());
}

void TestSimulationDlg::treeKeepsTheLast1000Rows()
{
    QVERIFY(start());
    button("playBtn")->click();
    // The start row and 1000 steps: the oldest row goes, numbering goes on.
    for (int n = 1; n <= SimulationDlg::MaxRows; ++n)
        QVERIFY(step(0, char(n)).complete);
    QCOMPARE(tree()->topLevelItemCount(), SimulationDlg::MaxRows);
    QCOMPARE(tree()->topLevelItem(0)->data(0, Qt::DisplayRole).toInt(), 2);
    QTreeWidgetItem *last = tree()->topLevelItem(SimulationDlg::MaxRows - 1);
    QCOMPARE(last->data(0, Qt::DisplayRole).toInt(), 1001);
    // "Go to last event": the newest row is in view; its details are its own.
    QVERIFY(tree()->visualItemRect(last).intersects(tree()->viewport()->rect()));
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(last).center());
    const QString details = dialog_->findChild<QPlainTextEdit *>("eventDetailsTe")->toPlainText();
    const qint32 value = qint32(quint8(1000 % 256)) | qint32(quint8(1001 % 256)) << 8 |
                         qint32(quint8(1002 % 256)) << 16 | qint32(quint8(1003 % 256)) << 24;
    QVERIFY2(details.contains(QStringLiteral("noname [0] INT32 { %1 }").arg(value)), qPrintable(details));
}

void TestSimulationDlg::failedEvaluationIsLoggedWithoutARow()
{
    QVERIFY(start("failstep"));
    QVERIFY(!dialog_->findChild<QWidget *>("logGBox")->isVisible());
    button("playBtn")->click();
    QVERIFY(step(0, 1).complete);
    block_->send(FakeSimulationBlock::inputFrame(0, inputs(2)));
    QVERIFY(waitFor([&] { return log().contains(QStringLiteral("ERROR while evaluating input: Step failed")); }));
    QCOMPARE(tree()->topLevelItemCount(), 2);
    QVERIFY(dialog_->findChild<QWidget *>("logGBox")->isVisible());
    // The block is told by the link going away.
    QVERIFY(block_->waitForClientGone());
}

void TestSimulationDlg::closingAsksFirstAndStopsTheBlock()
{
    QVERIFY(start());
    answer_ = QMessageBox::No;
    QVERIFY(!dialog_->close());
    QCOMPARE(boxes_, QStringList{"Simulation: Closing the simulation dialog will stop the simulation, do you want to "
                                 "proceed?"});
    QVERIFY(dialog_->isVisible());

    // Yes while paused: the stop frame goes at once, the dialog hides.
    answer_ = QMessageBox::Yes;
    dialog_->close();
    QVERIFY(!dialog_->isVisible());
    const FakeSimulationBlock::Reply stop = block_->readReply(OutputSize);
    QVERIFY(stop.complete);
    QCOMPARE(int(stop.status), 1);
}

ORV_TEST_MAIN(TestSimulationDlg)
#include "tst_simulationdlg.moc"
