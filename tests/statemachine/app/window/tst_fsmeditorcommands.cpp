// The editing, check and export commands of the editor window: palette
// items, undo and redo, levels, the data model and external files, the check
// before a generation with its report leading to the faulty state or
// transition, and the export of the shown level to an image.
#include "WindowTestSupport.h"

#include "app/window/CheckReportWdg.h"
#include "app/window/DiagramExport.h"

#include "EditorFixture.h"
#include "MachineBuilder.h"

#include "Common/DataModel.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "GraphicItems/LineItem.h"
#include "GraphicItems/StateItem.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"

#include "ui_FsmEditor.h"

#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

using WindowTest::EditorWindow;

Q_DECLARE_METATYPE(const DataModel *)

namespace {

void addItem(FsmEditor *editor, EditorItemId item, QPointF point = QPointF(200, 150))
{
    QVERIFY(QMetaObject::invokeMethod(editor, "SL_AddItem", Q_ARG(EditorItemId, item), Q_ARG(QPointF, point)));
}

QVector<int> stateTypes(FsmEditor *editor)
{
    std::vector<const StateData *> states;
    editor->fsmManager()->actualStateMachine()->getStates(states);
    QVector<int> types;
    for (const StateData *state : states)
        types.push_back(state->type());
    return types;
}

bool hasErrorMark(FsmEditor *editor, int stateId)
{
    return editor->fsmManager()->getGraphicState(stateId)->item()->isError();
}

bool transitionHasErrorMark(FsmEditor *editor, int transitionId)
{
    return editor->fsmManager()->getGraphicTransition(transitionId)->lineItem()->isError();
}

// A transition of the top level from source that ends nowhere.
void addLooseTransition(OrvTest::MachineBuilder &builder, int id, int source)
{
    auto *transition = new TransitionData;
    transition->setId(id);
    QVERIFY(builder.level(-1)->addTransition(transition));
    QVERIFY(builder.level(-1)->connectSource(id, source));
}

// Two faults: transition 3 has no destination, states 2 and 5 share a name
// (5 inside the OR super state 3).
TopStateData *faultyMachine()
{
    OrvTest::MachineBuilder builder("i1 r2 o3{i4 r5}");
    builder.addTransition(-1, 1, 1, 2);
    builder.addTransition(3, 2, 4, 5);
    addLooseTransition(builder, 3, 2);
    builder.state(2)->setName("Same");
    builder.state(5)->setName("Same");
    int x = 100;
    for (int id : {1, 2, 3})
        OrvTest::placeState(builder.state(id), x += 150, 150);
    return builder.take();
}

} // namespace

class TestFsmEditorCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void paletteItems_data();
    void paletteItems();
    void undoAndRedoFollowTheHistory();
    void closeSuperState();
    void clipboardAndDelete();
    void dataModelReplacedOnlyWhenAccepted();
    void externalFilesMarkTheDocumentModified();
    void illegalTransitionIsShown();
    void checkReportLeadsToTheFault();
    void checkPassesThenGenerationIsNotAvailable();
    void generateAsksToSaveFirst();
    void exportWritesTheShownLevel();
    void exportRefusals_data();
    void exportRefusals();
    void exportFailureIsReported();
    void exportSizeIsCapped_data();
    void exportSizeIsCapped();
};

void TestFsmEditorCommands::initTestCase()
{
    WindowTest::initialiseSettings();
    qRegisterMetaType<const DataModel *>("const DataModel*");
}

void TestFsmEditorCommands::paletteItems_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QVector<int>>("types");
    QTest::newRow("initial") << int(EditorItem_InitialState) << QVector<int>{StateData::Initial};
    QTest::newRow("state") << int(EditorItem_State) << QVector<int>{StateData::Regular};
    QTest::newRow("OR") << int(EditorItem_SuperStateOr) << QVector<int>{StateData::SuperOr};
    QTest::newRow("AND") << int(EditorItem_SuperStateAnd) << QVector<int>{StateData::SuperAnd};
    QTest::newRow("junction") << int(EditorItem_JunctionState) << QVector<int>{StateData::Junction};
    QTest::newRow("machine: nothing") << int(EditorItem_StateMachine) << QVector<int>{};
    QTest::newRow("unknown: nothing") << 7 << QVector<int>{};
}

void TestFsmEditorCommands::paletteItems()
{
    QFETCH(int, item);
    QFETCH(QVector<int>, types);
    EditorWindow window;
    addItem(window.editor.get(), EditorItemId(item));
    QCOMPARE(stateTypes(window.editor.get()), types);
    QCOMPARE(window->isModified(), !types.isEmpty());
    QCOMPARE(window->fsmManager()->history()->count(), types.isEmpty() ? 0 : 1);
}

void TestFsmEditorCommands::undoAndRedoFollowTheHistory()
{
    EditorWindow window;
    const QString empty = window.shownDocument();
    addItem(window.editor.get(), EditorItem_State);
    const QString one = window.shownDocument();
    QVERIFY(window.form()->act_Undo->isEnabled());
    QVERIFY(!window.form()->act_Redo->isEnabled());
    QCOMPARE(window->windowTitle(), QStringLiteral("Orvane editor - [Untitled.xml*]"));
    window.form()->act_Undo->trigger();
    QCOMPARE(window.shownDocument(), empty);
    QVERIFY(!window.form()->act_Undo->isEnabled());
    QVERIFY(window.form()->act_Redo->isEnabled());
    window.form()->act_Redo->trigger();
    QCOMPARE(window.shownDocument(), one);
    QVERIFY(window->isModified()); // undoing an edit is an edit too
}

void TestFsmEditorCommands::closeSuperState()
{
    EditorWindow window;
    OrvTest::MachineBuilder builder("o1{r2}");
    window->openFile(window.writeMachine(builder.take(), QStringLiteral("m.xml")));
    QSignalSpy toFront(window.editor.get(), &FsmEditor::SI_BringToBack);
    window.form()->act_CloseState->trigger();
    QCOMPARE(toFront.count(), 1);
    QCOMPARE(window->fsmManager()->history()->count(), 0);

    window->fsmManager()->openSuperState(1);
    QCOMPARE(window->fsmManager()->getOpenSuperStateId(), 1);
    window.form()->act_CloseState->trigger();
    QCOMPARE(window->fsmManager()->getOpenSuperStateId(), -1);
    QCOMPARE(toFront.count(), 1);
    QVERIFY(window.form()->act_Undo->isEnabled());
    window.form()->act_Undo->trigger();
    QCOMPARE(window->fsmManager()->getOpenSuperStateId(), 1);
    QVERIFY(!window->isModified());
}

// Copy, Paste, Cut and Delete act on the selection of the level shown, each
// edit one undo step that marks the document modified.
void TestFsmEditorCommands::clipboardAndDelete()
{
    EditorWindow window;
    OrvTest::MachineBuilder builder("r1 r2");
    OrvTest::placeState(builder.state(1), 150, 150);
    OrvTest::placeState(builder.state(2), 450, 150);
    builder.addTransition(-1, 1, 1, 2, 1);
    window->openFile(window.writeMachine(builder.take(), QStringLiteral("m.xml")));
    FsmManager *manager = window->fsmManager();
    const QString loaded = window.shownDocument();
    Ui_FsmEditor *form = window.form();

    manager->getGraphicState(1)->item()->setSelected(true);
    form->act_Copy->trigger();
    QVERIFY(!window->isModified());
    form->act_Paste->trigger();
    QVERIFY(manager->getGraphicState(3));
    QVERIFY(window->isModified());
    form->act_Undo->trigger();
    QCOMPARE(window.shownDocument(), loaded);

    form->act_Cut->trigger();
    QVERIFY(!manager->getGraphicState(1));
    QVERIFY(!manager->getGraphicTransition(1)->getSourceState());
    form->act_Paste->trigger();
    QCOMPARE(manager->getGraphicState(1)->stateData()->hmi().x, 150.0);

    manager->getGraphicTransition(1)->lineItem()->setSelected(true);
    form->act_Cancel->trigger();
    QVERIFY(!manager->getGraphicTransition(1));
    QCOMPARE(manager->history()->count(), 3);
    for (int i = 0; i < 3; ++i)
        form->act_Undo->trigger();
    QCOMPARE(window.shownDocument(), loaded);
}

void TestFsmEditorCommands::dataModelReplacedOnlyWhenAccepted()
{
    EditorWindow window;
    QSignalSpy shown(window.editor.get(), &FsmEditor::SI_FsmEditor);
    {
        DialogTest::ModalScript script({[](QDialog *dialog) { dialog->reject(); }});
        window.form()->act_DataModel->trigger();
        QVERIFY(script.finished());
    }
    QVERIFY(!window->isModified());
    QCOMPARE(shown.count(), 0);
    const DataModel *old = window->fsmManager()->dataModel();
    {
        DialogTest::ModalScript script({[](QDialog *dialog) {
            auto *add = dialog->findChild<QPushButton *>(QStringLiteral("inputAddBtn"));
            QVERIFY(add);
            add->click();
            dialog->accept();
        }});
        window.form()->act_DataModel->trigger();
        QVERIFY(script.finished());
    }
    const DataModel *model = window->fsmManager()->dataModel();
    QVERIFY(model != old);
    QCOMPARE(int(model->inputs_.size()), 1);
    QVERIFY(window->isModified());
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first().first().value<const DataModel *>(), model);
    QCOMPARE(window->fsmManager()->history()->count(), 0); // not undoable
}

void TestFsmEditorCommands::externalFilesMarkTheDocumentModified()
{
    EditorWindow window;
    DialogTest::ModalScript script({[](QDialog *dialog) { dialog->reject(); }, [](QDialog *dialog) {
                                        dialog->accept();
                                    }});
    window.form()->act_ExtFiles->trigger();
    QVERIFY(!window->isModified());
    window.form()->act_ExtFiles->trigger();
    QVERIFY(script.finished());
    QVERIFY(window->isModified());
    QCOMPARE(window->windowTitle(), QStringLiteral("Orvane editor - [Untitled.xml*]"));
}

void TestFsmEditorCommands::illegalTransitionIsShown()
{
    EditorWindow window;
    window->fsmManager()->notifyIllegalTransition();
    QCOMPARE(window.prompts.boxes.size(), 1);
    QCOMPARE(window.prompts.boxes.first().icon, QMessageBox::Warning);
    QCOMPARE(window.prompts.boxes.first().title, QStringLiteral("Illegal Transition"));
    QCOMPARE(window.prompts.boxes.first().text, QStringLiteral("This connection cannot be done."));
}

void TestFsmEditorCommands::checkReportLeadsToTheFault()
{
    EditorWindow window;
    window->openFile(window.writeMachine(faultyMachine(), QStringLiteral("faulty.xml")));
    FsmEditor *editor = window.editor.get();
    window.form()->act_GenerateBuildCode->trigger(); // clean: no question
    QVERIFY(window.prompts.boxes.isEmpty());
    CheckReportWdg *report = window->checkReport();
    QVERIFY(report->isVisible());
    auto *rows = report->findChild<QListWidget *>(QStringLiteral("itemsLw"));
    QCOMPARE(rows->count(), 2);
    QCOMPARE(rows->item(0)->text(), QStringLiteral("The transition 3 has no destination state"));
    QCOMPARE(rows->item(1)->text(), QStringLiteral("The state name Same is duplicated"));

    rows->setCurrentRow(0);
    QVERIFY(transitionHasErrorMark(editor, 3));
    QVERIFY(!hasErrorMark(editor, 3));
    rows->setCurrentRow(1);
    QVERIFY(!transitionHasErrorMark(editor, 3));
    QVERIFY(hasErrorMark(editor, 5)); // inside the super state 3, which leads to it
    QVERIFY(hasErrorMark(editor, 3));
    QVERIFY(!hasErrorMark(editor, 2));

    report->close();
    QVERIFY(!hasErrorMark(editor, 5) && !hasErrorMark(editor, 3));
    QVERIFY(window.prompts.boxes.isEmpty()); // the generation dialog was not reached
}

void TestFsmEditorCommands::checkPassesThenGenerationIsNotAvailable()
{
    EditorWindow window;
    OrvTest::MachineBuilder builder("i1 r2");
    builder.addTransition(-1, 1, 1, 2);
    window->openFile(window.writeMachine(builder.take(), QStringLiteral("good.xml")));
    window.form()->act_GenerateBuildCode->trigger();
    QVERIFY(!window->checkReport()->isVisible());
    QCOMPARE(window.prompts.texts(), QStringList{"Generating and building the simulation library is not available "
                                                 "in this version of Orvane."});
}

void TestFsmEditorCommands::generateAsksToSaveFirst()
{
    EditorWindow window;
    const QString path = window.writeMachine(faultyMachine(), QStringLiteral("faulty.xml"));
    window->openFile(path);
    addItem(window.editor.get(), EditorItem_State, QPointF(700, 400));
    window.prompts.answers.enqueue(QMessageBox::No);
    window.form()->act_GenerateBuildCode->trigger();
    QCOMPARE(window.prompts.boxes.size(), 1);
    QCOMPARE(window.prompts.boxes.first().icon, QMessageBox::Question);
    QVERIFY(window.prompts.boxes.first().title.isEmpty());
    QCOMPARE(window.prompts.boxes.first().text, QStringLiteral("The state machine must be saved prior to start the "
                                                               "generation.\nDo you want to save it now?"));
    QVERIFY(!window->checkReport()->isVisible());
    window.prompts.answers.enqueue(QMessageBox::Yes);
    window.form()->act_GenerateBuildCode->trigger();
    QVERIFY(!window->isModified());
    QCOMPARE(EditorWindow::documentAt(path), window.shownDocument());
    QVERIFY(window->checkReport()->isVisible());
}

void TestFsmEditorCommands::exportWritesTheShownLevel()
{
    EditorWindow window;
    OrvTest::MachineBuilder builder("r1 o2{r3}");
    OrvTest::placeState(builder.state(1), 100, 100);
    OrvTest::placeState(builder.state(2), 400, 300);
    OrvTest::placeState(builder.state(3), 200, 150, 100, 60);
    builder.superState(2)->superHmi().width = 600;
    builder.superState(2)->superHmi().height = 400;
    const QString path = window.writeMachine(builder.take(), QStringLiteral("lift.old.xml"));
    window->openFile(path);
    const QString image = window.path(QStringLiteral("lift.png"));
    window.prompts.saveFiles.enqueue(image);
    window.form()->act_ExportToPng->trigger();
    QCOMPARE(window.prompts.saveRequests.first(),
             (QStringList{"Export to PNG", window.path(QStringLiteral("lift.png")), "*.png"}));
    QVERIFY2(window.prompts.boxes.isEmpty(), qPrintable(window.prompts.texts().join('\n')));
    QImage top(image);
    QVERIFY(!top.isNull());
    // The level's items and the margin of 10 on the right and at the bottom.
    QVERIFY(top.width() >= 400 + 72 + 10 - 100 && top.height() >= 300 + 40 + 10 - 100);
    QCOMPARE(top.pixelColor(top.width() - 1, top.height() - 1), QColor(Qt::white));

    // Inside the super state the picture is of its content.
    window->fsmManager()->openSuperState(2);
    const QString inner = window.path(QStringLiteral("inner.bmp"));
    window.prompts.saveFiles.enqueue(inner);
    window.form()->act_ExportToBmp->trigger();
    QCOMPARE(window.prompts.saveRequests.last().at(1), window.path(QStringLiteral("lift.bmp")));
    QImage content(inner);
    QVERIFY(!content.isNull());
    QVERIFY(content.convertToFormat(QImage::Format_RGB32) != top.convertToFormat(QImage::Format_RGB32));
    // The window's own diagram is untouched.
    QCOMPARE(window->fsmManager()->getOpenSuperStateId(), 2);
    QCOMPARE(window->fsmManager()->history()->count(), 0);
}

void TestFsmEditorCommands::exportRefusals_data()
{
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    QTest::newRow("untitled") << false << false << "x.png" << "Save the state machine first.";
    QTest::newRow("modified") << true << true << "x.png" << "Save the state machine first.";
    QTest::newRow("dialog cancelled") << true << false << "" << "Image name is empty.";
}

void TestFsmEditorCommands::exportRefusals()
{
    QFETCH(bool, saved);
    QFETCH(bool, modified);
    QFETCH(QString, answer);
    QFETCH(QString, message);
    EditorWindow window;
    if (saved)
        window->openFile(window.writeMachine(OrvTest::MachineBuilder("r1").take(), QStringLiteral("m.xml")));
    if (modified)
        addItem(window.editor.get(), EditorItem_State);
    if (!answer.isEmpty())
        window.prompts.saveFiles.enqueue(window.path(answer));
    window.form()->act_ExportToJpg->trigger();
    QCOMPARE(window.prompts.boxes.size(), 1);
    QCOMPARE(window.prompts.boxes.first().title, QStringLiteral("Warning"));
    QCOMPARE(window.prompts.boxes.first().text, message);
    QVERIFY(!QFile::exists(window.path(QStringLiteral("x.png"))));
}

// An image that cannot be written is reported; an older image stays whole.
void TestFsmEditorCommands::exportFailureIsReported()
{
    EditorWindow window;
    window->openFile(window.writeMachine(OrvTest::MachineBuilder("r1").take(), QStringLiteral("m.xml")));
    const QString image = window.path(QStringLiteral("missing-folder/m.png"));
    window.prompts.saveFiles.enqueue(image);
    window.form()->act_ExportToPng->trigger();
    QCOMPARE(window.prompts.boxes.size(), 1);
    QVERIFY2(window.prompts.texts().first().startsWith("Cannot write the image " + image + " ("),
             qPrintable(window.prompts.texts().first()));
}

void TestFsmEditorCommands::exportSizeIsCapped_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QSize>("size");
    QTest::newRow("as it is, truncated") << QRectF(-20, 5, 300.7, 200.2) << QSize(300, 200);
    QTest::newRow("empty") << QRectF(0, 0, 0, 0) << QSize(1, 1);
    QTest::newRow("too wide") << QRectF(0, 0, 81920, 100) << QSize(DiagramExport::MaxImageSide, 10);
    QTest::newRow("too many pixels") << QRectF(0, 0, 8000, 8000) << QSize(5792, 5792);
}

void TestFsmEditorCommands::exportSizeIsCapped()
{
    QFETCH(QRectF, rect);
    QFETCH(QSize, size);
    const QSize result = DiagramExport::imageSize(rect);
    QCOMPARE(result, size);
    QVERIFY(qint64(result.width()) * result.height() <= DiagramExport::MaxImagePixels);
}

ORV_TEST_MAIN(TestFsmEditorCommands)
#include "tst_fsmeditorcommands.moc"
