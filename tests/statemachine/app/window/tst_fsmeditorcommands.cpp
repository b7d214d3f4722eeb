// The editing, check and export commands of the editor window: palette
// items, undo and redo, levels, the data model and external files, the check
// before a generation with its report leading to the faulty state or
// transition, the generation dialog and the marks of generation errors and
// simulation steps, Simulate's refusals, and the export of the shown level
// to an image. (tst_editorsimulation builds and simulates for real.)
#include "WindowTestSupport.h"

#include "app/window/CheckReportWdg.h"
#include "app/window/DiagramExport.h"

#include "simulation/CodeGenerationDlg.h"
#include "simulation/SimulationDlg.h"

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
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

#include <climits>

using WindowTest::EditorWindow;
using WindowTest::stateTypes;

// Lets a QVariant carry the pointer, which the spy on SI_FsmEditor needs. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(const DataModel *)

namespace {

// Calls the slot by name through the meta-object, as a palette signal would reach it. A misspelt
// name or a wrong argument type shows up only at run time, as a false result. A failed QVERIFY
// leaves just this helper, not the calling test.
void addItem(FsmEditor *editor, EditorItemId item, QPointF point = QPointF(200, 150))
{
    QVERIFY(QMetaObject::invokeMethod(editor, "SL_AddItem", Q_ARG(EditorItemId, item), Q_ARG(QPointF, point)));
}

// The id must exist in the open document, since the graphic state is used without a null check.
// The same holds for the three helpers below.
bool hasErrorMark(FsmEditor *editor, int stateId)
{
    return editor->fsmManager()->getGraphicState(stateId)->item()->isError();
}

// Transitions carry their marks on the line item and are numbered apart from the states, so state
// 3 and transition 3 can both exist.
bool transitionHasErrorMark(FsmEditor *editor, int transitionId)
{
    return editor->fsmManager()->getGraphicTransition(transitionId)->lineItem()->isError();
}

// The current mark comes from simulation steps and is separate from the error mark.
bool isCurrentState(FsmEditor *editor, int stateId)
{
    return editor->fsmManager()->getGraphicState(stateId)->item()->isCurrent();
}

bool isCurrentTransition(FsmEditor *editor, int transitionId)
{
    return editor->fsmManager()->getGraphicTransition(transitionId)->lineItem()->isCurrent();
}

// "Pump": the initial state 1, Idle 2 and Running 3, transitions 1 (1 -> 2),
// 2 (2 -> 3) and 3 (3 -> 2).
TopStateData *pumpMachine()
{
    // In the description a letter gives the kind of state and the number its id. In addTransition
    // the level comes first, -1 being the top one, then the id, the source and the destination.
    OrvTest::MachineBuilder builder("i1 r2 r3", "Pump");
    builder.addTransition(-1, 1, 1, 2);
    builder.addTransition(-1, 2, 2, 3);
    builder.addTransition(-1, 3, 3, 2);
    return builder.take();
}

// A transition of the top level from source that ends nowhere.
void addLooseTransition(OrvTest::MachineBuilder &builder, int id, int source)
{
    // Built by hand to leave out the destination. The transition is added to the level before its
    // source is connected, because connectSource finds it by id.
    auto *transition = new TransitionData;
    transition->setId(id);
    QVERIFY(builder.level(-1)->addTransition(transition));
    QVERIFY(builder.level(-1)->connectSource(id, source));
}

// Two faults: transition 3 has no destination, states 2 and 5 share a name
// (5 inside the OR super state 3).
TopStateData *faultyMachine()
{
    // Braces nest a level: states 4 and 5 belong to super state 3, so transition 2 between them is
    // added to level 3 and not to -1.
    OrvTest::MachineBuilder builder("i1 r2 o3{i4 r5}");
    builder.addTransition(-1, 1, 1, 2);
    builder.addTransition(3, 2, 4, 5);
    addLooseTransition(builder, 3, 2);
    builder.state(2)->setName("Same");
    builder.state(5)->setName("Same");
    // x grows before each use, so the states stand at 250, 400 and 550 on one row.
    int x = 100;
    for (int id : {1, 2, 3})
        OrvTest::placeState(builder.state(id), x += 150, 150);
    return builder.take();
}

} // namespace

// Tests that need an editor make their own EditorWindow, so the document, the queued answers and
// the recorded messages do not pass from one to the next. Only the settings and the registered
// types are shared.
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
    void unnamedStateIsReported();
    void checkPassesThenTheGenerationDialogOpens();
    void multiplicityBelowOneStopsAtTheCheck_data();
    void multiplicityBelowOneStopsAtTheCheck();
    void generationErrorsAreMarked_data();
    void generationErrorsAreMarked();
    void simulationStepsAreMarked();
    void simulateNeedsAnUpToDateLibrary();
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
    // Registered under the spelling used in the signal, because the spy looks up parameter types
    // by name.
    qRegisterMetaType<const DataModel *>("const DataModel*");
}

// An empty list of types means that the item must add nothing, leave the document unmodified and
// record no undo step.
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
    // One item is one undo step. A command that adds nothing must not leave an empty step, which
    // Undo would then seem to ignore.
    QCOMPARE(window->fsmManager()->history()->count(), types.isEmpty() ? 0 : 1);
}

void TestFsmEditorCommands::undoAndRedoFollowTheHistory()
{
    EditorWindow window;
    // Documents are compared as text, so undo and redo have to restore the whole content and not
    // just the number of states.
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
    // At the top level there is no state to close, so the command emits this signal instead and
    // records nothing. Inside a super state it goes up a level and the count stays at 1.
    QSignalSpy toFront(window.editor.get(), &FsmEditor::SI_BringToBack);
    window.form()->act_CloseState->trigger();
    QCOMPARE(toFront.count(), 1);
    QCOMPARE(window->fsmManager()->history()->count(), 0);

    window->fsmManager()->openSuperState(1);
    QCOMPARE(window->fsmManager()->getOpenSuperStateId(), 1);
    window.form()->act_CloseState->trigger();
    QCOMPARE(window->fsmManager()->getOpenSuperStateId(), -1);
    QCOMPARE(toFront.count(), 1);
    // Closing a level is an undo step though it changes no content: Undo opens super state 1 again
    // and the document stays unmodified.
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
    // The state to return to. It is compared after the undone paste and again after the last three
    // undos.
    const QString loaded = window.shownDocument();
    Ui_FsmEditor *form = window.form();

    manager->getGraphicState(1)->item()->setSelected(true);
    form->act_Copy->trigger();
    QVERIFY(!window->isModified());
    form->act_Paste->trigger();
    // The copy takes the next free id, 3, as 1 and 2 are in use.
    QVERIFY(manager->getGraphicState(3));
    QVERIFY(window->isModified());
    form->act_Undo->trigger();
    QCOMPARE(window.shownDocument(), loaded);

    // Nothing is selected anew here: state 1 has to be selected still after the undo for Cut to
    // take it.
    form->act_Cut->trigger();
    QVERIFY(!manager->getGraphicState(1));
    // Cutting a state keeps its transitions: transition 1 stays in the document and only loses its
    // source.
    QVERIFY(!manager->getGraphicTransition(1)->getSourceState());
    form->act_Paste->trigger();
    // Id 1 is free after the cut, so the pasted state gets it back, and it lands at its old x of
    // 150.
    QCOMPARE(manager->getGraphicState(1)->stateData()->hmi().x, 150.0);

    manager->getGraphicTransition(1)->lineItem()->setSelected(true);
    // act_Cancel is the delete command: it removes the selected transition.
    form->act_Cancel->trigger();
    QVERIFY(!manager->getGraphicTransition(1));
    // Cut, paste and delete make three. The paste undone earlier no longer counts, since the cut
    // recorded after it took its place.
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
        // Set up before the command, because trigger() returns only once the modal dialog is
        // closed. The braces end this script before the next one starts.
        DialogTest::ModalScript script({[](QDialog *dialog) { dialog->reject(); }});
        window.form()->act_DataModel->trigger();
        QVERIFY(script.finished());
    }
    QVERIFY(!window->isModified());
    QCOMPARE(shown.count(), 0);
    // Kept only to compare addresses. Once a dialog is accepted the manager holds another model,
    // so this pointer must not be read through.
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
    // Accepting puts a new object in place of the old model. Whoever keeps a pointer to it has to
    // take the new one from SI_FsmEditor, emitted once with that address.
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
    // One step for each dialog, in order: the first is rejected and leaves the document alone, the
    // second is accepted. Accepting marks the document modified even though nothing was edited in
    // the dialog.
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
    // Raised directly on the manager, without drawing a connection: what counts is that the editor
    // turns the notice into one warning.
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
    // The report belongs to the window and is not modal, so the command has already returned while
    // the report is open.
    CheckReportWdg *report = window->checkReport();
    QVERIFY(report->isVisible());
    auto *rows = report->findChild<QListWidget *>(QStringLiteral("itemsLw"));
    QCOMPARE(rows->count(), 2);
    QCOMPARE(rows->item(0)->text(), QStringLiteral("The transition 3 has no destination state"));
    QCOMPARE(rows->item(1)->text(), QStringLiteral("The state name Same is duplicated"));

    // The number 3 names both a transition and a super state here. Selecting the row must mark the
    // transition alone, which shows that the id is not taken for a state's.
    rows->setCurrentRow(0);
    QVERIFY(transitionHasErrorMark(editor, 3));
    QVERIFY(!hasErrorMark(editor, 3));
    rows->setCurrentRow(1);
    // Each selection first clears the marks of the row before.
    QVERIFY(!transitionHasErrorMark(editor, 3));
    QVERIFY(hasErrorMark(editor, 5)); // inside the super state 3, which leads to it
    QVERIFY(hasErrorMark(editor, 3));
    // State 2 has the same name, but the duplicate is reported for state 5 only, so the first
    // holder of the name stays unmarked.
    QVERIFY(!hasErrorMark(editor, 2));

    // The marks live as long as the report: closing it clears them, also inside the super state.
    report->close();
    QVERIFY(!hasErrorMark(editor, 5) && !hasErrorMark(editor, 3));
    QVERIFY(window.prompts.boxes.isEmpty()); // the generation dialog was not reached
}

// A state without a name stops at the check, with the state and its super
// state marked, before any code is generated.
void TestFsmEditorCommands::unnamedStateIsReported()
{
    // The transitions join up all the states on both levels, so the empty name of state 6 is left
    // as the only fault and the report has one row.
    OrvTest::MachineBuilder builder("i1 r2 o3{i4 r5 r6}");
    builder.addTransition(-1, 1, 1, 2);
    builder.addTransition(-1, 2, 2, 3);
    builder.addTransition(3, 3, 4, 5);
    builder.addTransition(3, 4, 5, 6);
    builder.addTransition(3, 5, 6, 5);
    builder.state(6)->setName("");
    int x = 100;
    for (int id : {1, 2, 3})
        OrvTest::placeState(builder.state(id), x += 150, 150);
    EditorWindow window;
    window->openFile(window.writeMachine(builder.take(), QStringLiteral("unnamed.xml")));
    FsmEditor *editor = window.editor.get();
    // A script without steps: no modal dialog is expected while the command runs.
    const DialogTest::ModalScript noGeneration({});
    window.form()->act_GenerateBuildCode->trigger();
    QVERIFY(window.prompts.boxes.isEmpty());
    CheckReportWdg *report = window->checkReport();
    QVERIFY(report->isVisible());
    auto *rows = report->findChild<QListWidget *>(QStringLiteral("itemsLw"));
    QCOMPARE(rows->count(), 1);
    QCOMPARE(rows->item(0)->text(), QStringLiteral("Invalid name \"\""));
    rows->setCurrentRow(0);
    QVERIFY(hasErrorMark(editor, 6));
    // State 6 is not visible from the top level, so super state 3 is marked too and shows where to
    // look. Its neighbour 5 stays clear.
    QVERIFY(hasErrorMark(editor, 3));
    QVERIFY(!hasErrorMark(editor, 5));
}

// A machine that passes the check goes to the generation dialog, titled with
// the machine's name; closing the dialog without a build ends the command silently.
void TestFsmEditorCommands::checkPassesThenTheGenerationDialogOpens()
{
    EditorWindow window;
    window->openFile(window.writeMachine(pumpMachine(), QStringLiteral("pump.xml")));
    // A leftover mark, set by hand, that the command has to remove before the dialog opens.
    window->fsmManager()->setStateError(2, true);
    QString shown;
    QString destination;
    // The results are copied out and compared after the command returns, since a failed check
    // inside the lambda would leave only the lambda.
    DialogTest::ModalScript script({[&](QDialog *dialog) {
        shown = QString::fromLatin1(dialog->metaObject()->className()) + ": " + dialog->windowTitle();
        QVERIFY(!hasErrorMark(window.editor.get(), 2)); // marks cleared before the run
        // The destination is chosen through the window's prompts.
        window.prompts.folders.enqueue(window.path(QStringLiteral("generated")));
        // The folder has to be in the queue before the click, because the button asks for it at
        // once.
        dialog->findChild<QAbstractButton *>(QStringLiteral("openDstFolderBtn"))->click();
        destination = dialog->findChild<QLineEdit *>(QStringLiteral("dstFolderLe"))->text();
        dialog->findChild<QPushButton *>(QStringLiteral("closeBtn"))->click();
    }});
    window.form()->act_GenerateBuildCode->trigger();
    QVERIFY(script.finished());
    QCOMPARE(shown, "CodeGenerationDlg: " + QString::fromStdString(window->fsmManager()->topState()->name()));
    QCOMPARE(window.prompts.folderRequests.size(), 1);
    QCOMPARE(destination, window.path(QStringLiteral("generated")));
    // Stays hidden as there was no error to list.
    QVERIFY(!window->checkReport()->isVisible());
    QVERIFY(window.prompts.boxes.isEmpty());
}

void TestFsmEditorCommands::multiplicityBelowOneStopsAtTheCheck_data()
{
    QTest::addColumn<int>("multiplicity");
    QTest::addColumn<QString>("report"); // empty: the generation dialog opens
    // Zero, a negative number and the smallest int. For 0 the expected row reads: Output
    // multiplicity 0 of "flow" is below 1.
    for (int multiplicity : {0, -1, INT_MIN}) {
        QTest::addRow("%d", multiplicity)
            << multiplicity << QStringLiteral("Output multiplicity %1 of \"flow\" is below 1").arg(multiplicity);
    }
    // A valid value above 1, to show that the check does not refuse every output entry.
    QTest::newRow("2") << 2 << QString();
}

// The editor's check before a generation refuses an entry that the
// generators would size apart, as they do themselves.
void TestFsmEditorCommands::multiplicityBelowOneStopsAtTheCheck()
{
    QFETCH(int, multiplicity);
    QFETCH(QString, report);
    TopStateData *machine = pumpMachine();
    // Added to the otherwise valid pump, so the multiplicity alone decides between the report and
    // the dialog.
    machine->dataModel()->outputs_.add(multiplicity, 6, "flow");
    EditorWindow window;
    window->openFile(window.writeMachine(machine, QStringLiteral("pump.xml")));
    QStringList shown;
    // Runs only if a dialog opens. For the refused values it must stay unused, which the empty
    // list of names proves.
    DialogTest::ModalScript script({[&](QDialog *dialog) {
        shown << QString::fromLatin1(dialog->metaObject()->className());
        dialog->findChild<QPushButton *>(QStringLiteral("closeBtn"))->click();
    }});
    window.form()->act_GenerateBuildCode->trigger();
    QVERIFY(window.prompts.boxes.isEmpty());
    CheckReportWdg *checkReport = window->checkReport();
    // The valid case ends here: the dialog came up and the report did not.
    if (report.isEmpty()) {
        QCOMPARE(shown, QStringList{"CodeGenerationDlg"});
        QVERIFY(!checkReport->isVisible());
        return;
    }
    QVERIFY(shown.isEmpty());
    QVERIFY(checkReport->isVisible());
    auto *rows = checkReport->findChild<QListWidget *>(QStringLiteral("itemsLw"));
    QCOMPARE(rows->count(), 1);
    QCOMPARE(rows->item(0)->text(), report);
}

// The error carries id 2 for both a state and a transition, so the kind alone settles which is
// marked; a general error marks neither.
void TestFsmEditorCommands::generationErrorsAreMarked_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("stateMarked");
    QTest::addColumn<bool>("transitionMarked");
    QTest::newRow("state") << int(OrvError::State) << true << false;
    QTest::newRow("transition") << int(OrvError::Transition) << false << true;
    QTest::newRow("general") << int(OrvError::General) << false << false;
}

// A generation error names its state or transition by kind; the mark adds to
// those already shown.
void TestFsmEditorCommands::generationErrorsAreMarked()
{
    QFETCH(int, kind);
    QFETCH(bool, stateMarked);
    QFETCH(bool, transitionMarked);
    EditorWindow window;
    window->openFile(window.writeMachine(pumpMachine(), QStringLiteral("pump.xml")));
    FsmEditor *editor = window.editor.get();
    // Marked beforehand to show that a new error does not wipe earlier marks, unlike a selection
    // in the check report.
    window->fsmManager()->setStateError(3, true);
    // The dialog exists as a child from the time the window is made, so its signal can be emitted
    // without opening it or running a build.
    emit window->findChild<CodeGenerationDlg *>()->error(OrvError("fault", kind, 2, 2));
    QCOMPARE(hasErrorMark(editor, 2), stateMarked);
    QCOMPARE(transitionHasErrorMark(editor, 2), transitionMarked);
    QVERIFY(hasErrorMark(editor, 3));
}

// Each step replaces the current marks; a step without ids only clears.
void TestFsmEditorCommands::simulationStepsAreMarked()
{
    EditorWindow window;
    window->openFile(window.writeMachine(pumpMachine(), QStringLiteral("pump.xml")));
    FsmEditor *editor = window.editor.get();
    auto *simulation = window->findChild<SimulationDlg *>();
    // The signals carry an array and its length, here one id each.
    const int first[] = {2};
    const int second[] = {3};
    const int fired[] = {2};
    emit simulation->currentState(first, 1);
    emit simulation->currentState(second, 1);
    emit simulation->currentTransition(fired, 1);
    // State 2 lost its mark when the second step named 3. Transition 2 is current at the same
    // time, so state and transition marks are kept apart.
    QVERIFY(!isCurrentState(editor, 2) && isCurrentState(editor, 3));
    QVERIFY(isCurrentTransition(editor, 2) && !isCurrentTransition(editor, 3));
    // A null array goes with a length of 0: nothing is current any more, and the old marks must
    // go.
    emit simulation->currentState(nullptr, 0);
    emit simulation->currentTransition(nullptr, 0);
    QVERIFY(!isCurrentState(editor, 3) && !isCurrentTransition(editor, 2));
}

// Without a library built from the saved document there is nothing to run:
// an untitled document, or a saved one never generated.
void TestFsmEditorCommands::simulateNeedsAnUpToDateLibrary()
{
    EditorWindow window;
    // The first refusal is for the untitled document, the second for the saved one; both give the
    // same message.
    window.form()->act_Simulate->trigger();
    window->openFile(window.writeMachine(pumpMachine(), QStringLiteral("pump.xml")));
    window.form()->act_Simulate->trigger();
    const QString refusal = QStringLiteral("Cannot start simulation, the library is not up to date.");
    QCOMPARE(window.prompts.texts(), (QStringList{refusal, refusal}));
    for (const auto &box : window.prompts.boxes) {
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.title, QStringLiteral("ERROR"));
    }
    QVERIFY(!window->findChild<SimulationDlg *>()->isVisible());
}

void TestFsmEditorCommands::generateAsksToSaveFirst()
{
    EditorWindow window;
    const QString path = window.writeMachine(faultyMachine(), QStringLiteral("faulty.xml"));
    window->openFile(path);
    // The edit after opening is what brings up the question; an unmodified document goes straight
    // to the check.
    addItem(window.editor.get(), EditorItem_State, QPointF(700, 400));
    // No ends the command before the check. The machine is faulty, so a check that ran anyway
    // would show the report.
    window.prompts.answers.enqueue(QMessageBox::No);
    window.form()->act_GenerateBuildCode->trigger();
    QCOMPARE(window.prompts.boxes.size(), 1);
    QCOMPARE(window.prompts.boxes.first().icon, QMessageBox::Question);
    QVERIFY(window.prompts.boxes.first().title.isEmpty());
    QCOMPARE(window.prompts.boxes.first().text, QStringLiteral("The state machine must be saved prior to start the "
                                                               "generation.\nDo you want to save it now?"));
    QVERIFY(!window->checkReport()->isVisible());
    window.prompts.answers.enqueue(QMessageBox::Yes);
    // After Yes the same command saves and carries on to the check, without a second click. The
    // file then matches the document shown.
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
    // The proposed image name is cut at the first dot: lift.old.xml gives lift.png, not
    // lift.old.png.
    const QString path = window.writeMachine(builder.take(), QStringLiteral("lift.old.xml"));
    window->openFile(path);
    const QString image = window.path(QStringLiteral("lift.png"));
    window.prompts.saveFiles.enqueue(image);
    window.form()->act_ExportToPng->trigger();
    QCOMPARE(window.prompts.saveRequests.first(),
             (QStringList{"Export to PNG", window.path(QStringLiteral("lift.png")), "*.png"}));
    QVERIFY2(window.prompts.boxes.isEmpty(), qPrintable(window.prompts.texts().join('\n')));
    QImage top(image);
    // For this level the least accepted size is 382 by 250, counted from the top left state at
    // 100, 100 to the bottom right one plus the margin.
    QVERIFY(!top.isNull());
    // The level's items and the margin of 10 on the right and at the bottom.
    QVERIFY(top.width() >= 400 + 72 + 10 - 100 && top.height() >= 300 + 40 + 10 - 100);
    // The last pixel lies in the margin, so it shows the background, which must be white and not
    // transparent or black.
    QCOMPARE(top.pixelColor(top.width() - 1, top.height() - 1), QColor(Qt::white));

    // Inside the super state the picture is of its content.
    window->fsmManager()->openSuperState(2);
    const QString inner = window.path(QStringLiteral("inner.bmp"));
    window.prompts.saveFiles.enqueue(inner);
    window.form()->act_ExportToBmp->trigger();
    // The proposal still comes from the document's name, not from the open super state or the
    // image written before.
    QCOMPARE(window.prompts.saveRequests.last().at(1), window.path(QStringLiteral("lift.bmp")));
    QImage content(inner);
    QVERIFY(!content.isNull());
    // Both are brought to one format first. Otherwise the images could differ just because PNG and
    // BMP load with different pixel formats, whatever they show.
    QVERIFY(content.convertToFormat(QImage::Format_RGB32) != top.convertToFormat(QImage::Format_RGB32));
    // The window's own diagram is untouched.
    QCOMPARE(window->fsmManager()->getOpenSuperStateId(), 2);
    // Zero covers opening the super state as well as the two exports: going down a level records
    // no undo step, while closing one does.
    QCOMPARE(window->fsmManager()->history()->count(), 0);
}

// The answer is the file name picked in the save dialog, and an empty one stands for cancelling.
// The messages column lists the texts expected, in order.
void TestFsmEditorCommands::exportRefusals_data()
{
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("messages");
    // x.jpg exists already, so an export that went on would also ask about replacing it. The
    // single message shows that the refusal comes first.
    QTest::newRow("untitled") << false << false << "x.jpg" << QStringList{"Save the state machine first."};
    QTest::newRow("modified") << true << true << "x.jpg" << QStringList{"Save the state machine first."};
    // Cancelling or keeping the image ends the export without a word.
    QTest::newRow("dialog cancelled") << true << false << "" << QStringList();
    // The suffix is added before the test for an existing file: "x" becomes x.jpg, which is there,
    // so the question appears.
    QTest::newRow("replace declined") << true << false << "x"
                                      << QStringList{"x.jpg already exists.\nDo you want to replace it?"};
}

void TestFsmEditorCommands::exportRefusals()
{
    QFETCH(bool, saved);
    QFETCH(bool, modified);
    QFETCH(QString, answer);
    QFETCH(QStringList, messages);
    EditorWindow window;
    const QString image = window.path(QStringLiteral("x.jpg"));
    QVERIFY(OrvTest::writeFile(image, "an older image"));
    if (saved)
        window->openFile(window.writeMachine(OrvTest::MachineBuilder("r1").take(), QStringLiteral("m.xml")));
    if (modified)
        addItem(window.editor.get(), EditorItem_State);
    // With nothing queued the save dialog counts as cancelled.
    if (!answer.isEmpty())
        window.prompts.saveFiles.enqueue(window.path(answer));
    // Queued in every row but used only by the one that asks about replacing the image.
    window.prompts.answers.enqueue(QMessageBox::No);
    window.form()->act_ExportToJpg->trigger();
    QCOMPARE(window.prompts.texts(), messages);
    // Whatever the reason for stopping, the older image must keep its bytes.
    QCOMPARE(OrvTest::readFile(image), QByteArray("an older image"));
}

// An image that cannot be written is reported; an older image stays whole.
void TestFsmEditorCommands::exportFailureIsReported()
{
    EditorWindow window;
    window->openFile(window.writeMachine(OrvTest::MachineBuilder("r1").take(), QStringLiteral("m.xml")));
    // The folder does not exist, so the path can be chosen but not written.
    const QString image = window.path(QStringLiteral("missing-folder/m.png"));
    window.prompts.saveFiles.enqueue(image);
    window.form()->act_ExportToPng->trigger();
    QCOMPARE(window.prompts.boxes.size(), 1);
    // Only the start is compared, because the reason in brackets depends on the system.
    QVERIFY2(window.prompts.texts().first().startsWith("Cannot write the image " + image + " ("),
             qPrintable(window.prompts.texts().first()));
}

void TestFsmEditorCommands::exportSizeIsCapped_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QSize>("size");
    // Only the width and height count, not the negative origin. Fractions are cut off: 300.7 by
    // 200.2 gives 300 by 200.
    QTest::newRow("as it is, truncated") << QRectF(-20, 5, 300.7, 200.2) << QSize(300, 200);
    // An empty level still yields one pixel, since an image of size 0 would be null.
    QTest::newRow("empty") << QRectF(0, 0, 0, 0) << QSize(1, 1);
    // The width is cut to the limit and the height shrinks by the same factor, from 100 to 10, so
    // the proportions hold.
    QTest::newRow("too wide") << QRectF(0, 0, 81920, 100) << QSize(DiagramExport::MaxImageSide, 10);
    // Scaled by area: 64,000,000 pixels shrink to 5792 x 5792, which is 33,547,264.
    QTest::newRow("too many pixels") << QRectF(0, 0, 8000, 8000) << QSize(5792, 5792);
}

void TestFsmEditorCommands::exportSizeIsCapped()
{
    QFETCH(QRectF, rect);
    QFETCH(QSize, size);
    const QSize result = DiagramExport::imageSize(rect);
    QCOMPARE(result, size);
    // Widened before multiplying, so the product cannot overflow an int and pass by accident.
    QVERIFY(qint64(result.width()) * result.height() <= DiagramExport::MaxImagePixels);
}

ORV_TEST_MAIN(TestFsmEditorCommands)
#include "tst_fsmeditorcommands.moc"
