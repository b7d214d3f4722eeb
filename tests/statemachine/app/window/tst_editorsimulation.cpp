// From the editor window to a simulation, as a user goes: open the pump,
// Generate (the real g++ builds and loads its library), Simulate while no
// block is named (nothing can start, and the log says why), then Simulate
// against the fake block, three steps with the current states marked on the
// window's canvas, close; then the refusals once the document changed, and
// the generated folder gone with the window.
#include "WindowTestSupport.h"

#include "DrawnDocuments.h"
#include "FakeSimulationBlock.h"
#include "SimulationDocuments.h"
#include "WaitFor.h"

#include "simulation/CodeGenerationDlg.h"
#include "simulation/SimulationDlg.h"

#include "GraphicItems/StateItem.h"

#include "ui_FsmEditor.h"

#include <QApplication>
#include <QFileInfo>
#include <QGraphicsView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

using OrvTest::currentStateNames;
using OrvTest::FakeSimulationBlock;
using OrvTest::pumpInputs;
using OrvTest::waitFor;
using WindowTest::EditorWindow;
namespace Documents = OrvTest::SimulationDocuments;

namespace {

const int BuildTimeoutMs = 600000;

// Runs body once the modal dialog T is shown, as a user acting on it; a
// dialog still open when body ends (a failed check) is rejected so that the
// command returns and the test can report.
template <typename T>
void whenShown(const std::function<void(T *)> &body)
{
    QTimer::singleShot(0, [body] {
        T *dialog = nullptr;
        if (!waitFor([&] { return (dialog = qobject_cast<T *>(QApplication::activeModalWidget())) != nullptr; }))
            return;
        body(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

bool allSelectable(const QGraphicsScene &scene, bool selectable)
{
    for (QGraphicsItem *item : scene.items()) {
        if (dynamic_cast<StateItem *>(item) && bool(item->flags() & QGraphicsItem::ItemIsSelectable) != selectable)
            return false;
    }
    return true;
}

} // namespace

class TestEditorSimulation : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void generateThenSimulateThreeSteps();
};

void TestEditorSimulation::initTestCase()
{
    WindowTest::initialiseSettings();
}

void TestEditorSimulation::generateThenSimulateThreeSteps()
{
    FakeSimulationBlock block;
    QVERIFY(block.listen());
    // The generation dialog reads its destination when the window makes it.
    QTemporaryDir destination;
    ApplicationSettings::instance()->setDestinationPath(destination.path());
    const QString work = destination.filePath(QStringLiteral("tmp_orv_gen_files"));
    {
        EditorWindow window;
        FsmEditor *editor = window.editor.get();
        const QString pump = window.path(QStringLiteral("pump.xml"));
        QVERIFY(OrvTest::writeDrawnPump(pump));
        editor->show();
        window.prompts.files.enqueue(pump);
        window.form()->act_Open->trigger();
        QCOMPARE(editor->currentFile(), pump);
        const QGraphicsScene &canvas = *window.form()->view->scene();

        // Generate: the dialog builds, loads and accepts by itself.
        QString log;
        whenShown<CodeGenerationDlg>([&](CodeGenerationDlg *dialog) {
            dialog->findChild<QPushButton *>(QStringLiteral("generateBtn"))->click();
            QVERIFY(waitFor([&] { return !dialog->isVisible(); }, BuildTimeoutMs));
            log = dialog->findChild<QPlainTextEdit *>(QStringLiteral("logTe"))->toPlainText();
        });
        window.form()->act_GenerateBuildCode->trigger();
        QVERIFY2(log.contains(QStringLiteral("Library loaded")), qPrintable(log));
        QVERIFY(QFileInfo::exists(work));
        QCOMPARE(window.prompts.texts(), QStringList());

        // Simulate with no block named: every control stays grey, and the
        // log, open, says why in one line. Closing asks nothing.
        const QString noBlock = QStringLiteral("No simulation block is named for this window, so the machine cannot "
                                               "run here: Orvane -simulate runs a machine against a simulation block");
        bool shownWithoutBlock = false;
        whenShown<SimulationDlg>([&](SimulationDlg *dialog) {
            shownWithoutBlock = true;
            for (const char *name : {"startBtn", "playBtn", "stepBtn", "pauseBtn", "stopBtn"}) {
                const QPushButton *button = dialog->findChild<QPushButton *>(name);
                QVERIFY2(!button->isVisible() || !button->isEnabled(), name);
            }
            const QPlainTextEdit *log = dialog->findChild<QPlainTextEdit *>(QStringLiteral("logTe"));
            QVERIFY(log->isVisible());
            QCOMPARE(log->toPlainText(), noBlock);
            dialog->findChild<QPushButton *>(QStringLiteral("closeBtn"))->click();
            QVERIFY(!dialog->isVisible());
        });
        window.form()->act_Simulate->trigger();
        QVERIFY(shownWithoutBlock);
        QCOMPARE(window.prompts.texts(), QStringList());
        QVERIFY(allSelectable(canvas, true));

        // Simulate with the block named: start, one single step, two steps
        // played, then close; the line of the run before is gone.
        editor->setSimulationChannel(block.serverName());
        QStringList marks;
        int rows = 0;
        bool lockedDuringRun = false;
        whenShown<SimulationDlg>([&](SimulationDlg *dialog) {
            auto button = [dialog](const char *name) { return dialog->findChild<QPushButton *>(name); };
            lockedDuringRun = allSelectable(canvas, false);
            QVERIFY(button("startBtn")->isVisible());
            QVERIFY(!dialog->findChild<QPlainTextEdit *>(QStringLiteral("logTe"))->toPlainText().contains(noBlock));
            button("startBtn")->click();
            const FakeSimulationBlock::Handshake handshake = block.readHandshake();
            QVERIFY(handshake.complete);
            QCOMPARE(handshake.mode, 0);
            marks << currentStateNames(&canvas).join(QLatin1Char('+'));

            block.send(FakeSimulationBlock::inputFrame(1, pumpInputs(4))); // start
            QVERIFY(block.staysQuiet(200));                                // held while paused
            button("stepBtn")->click();
            FakeSimulationBlock::Reply reply = block.readReply(Documents::PumpOutputSize);
            QVERIFY(reply.complete);
            QCOMPARE(reply.events, 1u); // started
            marks << currentStateNames(&canvas).join(QLatin1Char('+'));

            button("playBtn")->click();
            QVERIFY(block.step(0, pumpInputs(5), Documents::PumpOutputSize).complete);
            marks << currentStateNames(&canvas).join(QLatin1Char('+'));
            reply = block.step(2, pumpInputs(0), Documents::PumpOutputSize); // stop
            QCOMPARE(reply.events, 2u);                                      // stopped
            marks << currentStateNames(&canvas).join(QLatin1Char('+'));
            rows = dialog->findChild<QTreeWidget *>(QStringLiteral("debugTreeWdg"))->topLevelItemCount();

            // Closing asks first; Yes stops the block and closes the dialog.
            window.prompts.answers.enqueue(QMessageBox::Yes);
            button("closeBtn")->click();
            QVERIFY(!dialog->isVisible());
            reply = block.readReply(Documents::PumpOutputSize);
            QVERIFY(reply.complete);
            QCOMPARE(int(reply.status), 1); // stop
            QVERIFY(block.waitForClientGone());
        });
        window.form()->act_Simulate->trigger();
        QVERIFY(lockedDuringRun);
        QCOMPARE(marks, (QStringList{"Idle", "Running", "Running", "Idle"}));
        QCOMPARE(rows, 4); // the start, then one row per step
        QCOMPARE(window.prompts.texts(),
                 QStringList{"Closing the simulation dialog will stop the simulation, do you want to proceed?"});
        QVERIFY(allSelectable(canvas, true)); // unlocked, marks gone
        QCOMPARE(currentStateNames(&canvas), QStringList());

        // An edit makes the library stale: first unsaved, then saved.
        window.prompts.boxes.clear();
        QVERIFY(QMetaObject::invokeMethod(editor, "SL_AddItem", Q_ARG(EditorItemId, EditorItem_State),
                                          Q_ARG(QPointF, QPointF(700, 300))));
        window.form()->act_Simulate->trigger();
        window.form()->act_Save->trigger();
        window.form()->act_Simulate->trigger();
        QCOMPARE(window.prompts.texts(),
                 (QStringList{"The state machine has been modified since last generation, cannot start simulation.",
                              "Cannot start simulation, the library is not up to date."}));
        QVERIFY(QFileInfo::exists(work));
    }
    // The library and its folder go with the window.
    QVERIFY(!QFileInfo::exists(work));
}

ORV_TEST_MAIN(TestEditorSimulation)
#include "tst_editorsimulation.moc"
