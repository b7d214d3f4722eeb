// The canvas menu, opened by a right click on the canvas, and the
// preferences and local data model dialogs behind it, answered as a user
// answers them.

#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/EditorPreferences.h"
#include "GraphicItems/StateItem.h"
#include "GraphicObjects/GraphicState.h"
#include "app/dialogs/LocalDataModelDlg.h"
#include "app/dialogs/PreferencesDialog.h"
#include "editor/FsmView.h"
#include "ui_LocalDataModelDlg.h"
#include "ui_PreferencesDialog.h"

#include "DialogTestSupport.h"
#include "EditorFixture.h"
#include "MachineBuilder.h"
#include "TestEnvironment.h"
#include "ViewMouse.h"
#include "XmlDocuments.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

using DialogTest::retype;
using DialogTest::ScriptedPrompts;

namespace {

// Clear of every item at both levels: the top-level states sit at y 150, and the opened o1's
// frame, 600 by 400, ends above y 450. A right click here therefore opens the canvas menu and not
// that of a state.
const QPointF EmptyCanvas(600, 450);

// An editor window's parts: the scene belongs to the window, as the
// dialogs need a parent. o1 holds r2; its local variable "count" is an
// INT16.
struct EditorWindow
{
    // Builds the machine, loads it and shows it in a view. The ids follow the order of the
    // description: o1 is 1, r2 inside it is 2 and r3 is 3. A QVERIFY in a constructor could not
    // end the test, so the result of loading is kept in loaded, which each test checks first.
    EditorWindow()
    {
        editor.scene.setParent(&window);
        OrvTest::MachineBuilder machine("o1{r2} r3");
        OrvTest::placeState(machine.state(1), 150, 150);
        OrvTest::placeState(machine.state(3), 400, 150);
        OrvTest::placeState(machine.state(2), 200, 150);
        machine.superState(1)->localDataModel()->variables.add(1, 1, "count");
        machine.superState(1)->superHmi().width = 600;
        machine.superState(1)->superHmi().height = 400;
        loaded = editor.loadMachine(machine.take());
        view.resize(800, 600);
        view.setFsmManager(&editor.manager);
        view.show();
    }

    // Looks the super state up in the manager at each call, so a test reads what the document
    // holds after the dialog has closed, not a copy taken earlier.
    const AttributeList &variables() const
    {
        return asSuperState(editor.manager.getGraphicState(1)->stateData())->localDataModel()->variables;
    }

    // Members are destroyed in reverse order, so the editor's scene goes first and leaves the
    // window's list of children. Declared after editor, the window would be destroyed first and
    // would delete a scene that is part of another object.
    QWidget window; // outlives the scene that it parents
    OrvTest::EditorFixture editor;
    FsmView view;
    OrvTest::ViewMouse mouse{&view};
    bool loaded = false;
};

// Column 0 holds the name editor. The row must already exist and the dialog must be a
// LocalDataModelDlg, as neither cast is checked.
void setVariableName(QDialog *dialog, int row, const QString &name)
{
    auto *form = static_cast<LocalDataModelDlg *>(dialog)->form();
    qobject_cast<QLineEdit *>(form->table->cellWidget(row, 0))->setText(name);
}

// The new row is expected at the end of the table: with "count" in row 0, the click makes two rows
// and the name goes into row 1.
void addVariable(QDialog *dialog, const QString &name)
{
    auto *form = static_cast<LocalDataModelDlg *>(dialog)->form();
    QTest::mouseClick(form->addBtn, Qt::LeftButton);
    setVariableName(dialog, form->table->rowCount() - 1, name);
}

// A real click on the button, so that everything wired to Ok runs; calling accept() directly would
// bypass it.
void clickOk(QDialog *dialog)
{
    auto *form = static_cast<LocalDataModelDlg *>(dialog)->form();
    QTest::mouseClick(form->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

} // namespace

// Each test builds its own EditorWindow, sets the menu choice and the dialog answers, and only
// then right-clicks: menu and dialogs run inside that click, and the results are read as soon as
// it returns. What the tests share is the EditorPreferences instance.
class TestCanvasMenu : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void entries_data();
    void entries();
    void pasteAtTheShownLevel();
    void preferencesSaved();
    void preferencesCancelled();
    void localDataModelRefusedThenCancelled();
    void localDataModelAccepted();
};

// Qt Test calls this before each test function and each data row. Without it the 360 wide states
// and the name "Pump" left by preferencesSaved would reach preferencesCancelled, which expects 144
// and "StateMachine".
void TestCanvasMenu::init()
{
    EditorPreferences::resetInstance();
}

// All four combinations of level and copied state. Copying changes no entry list, only whether
// "Paste" is enabled, which entries() derives from the copied column.
void TestCanvasMenu::entries_data()
{
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("copied");
    QTest::addColumn<QStringList>("entries");
    const QStringList top{"Paste", "-", "Preferences..."};
    const QStringList inside{"Paste", "-", "Local Data Model...", "Preferences..."};
    QTest::newRow("top level") << false << false << top;
    QTest::newRow("inside a super state") << true << false << inside;
    QTest::newRow("top level, state copied") << false << true << top;
    QTest::newRow("inside a super state, state copied") << true << true << inside;
}

void TestCanvasMenu::entries()
{
    QFETCH(bool, opened);
    QFETCH(bool, copied);
    QFETCH(QStringList, entries);
    EditorWindow window;
    QVERIFY(window.loaded);
    if (copied) {
        // Copied before the super state is opened, as r3 belongs to the top level.
        window.editor.manager.getGraphicState(3)->item()->setSelected(true);
        window.editor.manager.copy();
    }
    if (opened)
        window.editor.manager.openSuperState(1);
    window.mouse.click(EmptyCanvas, Qt::RightButton);
    // Comparing with a list of one string also checks that the click opened exactly one menu, for
    // example "Paste|-|Preferences...".
    QCOMPARE(window.editor.menus, QStringList{entries.join(QLatin1Char('|'))});
    QCOMPARE(window.editor.disabledEntries, copied ? QStringList() : QStringList{"Paste"});
}

// A state selected by a click and copied is pasted by the menu into the
// level shown, 50 to the right of and below the copied one.
void TestCanvasMenu::pasteAtTheShownLevel()
{
    EditorWindow window;
    QVERIFY(window.loaded);
    FsmManager &manager = window.editor.manager;
    window.mouse.click(QPointF(400, 150));
    QVERIFY(manager.getGraphicState(3)->isSelected());
    manager.copy();
    manager.openSuperState(1);
    window.editor.menuChoice = QStringLiteral("Paste");
    window.mouse.click(EmptyCanvas, Qt::RightButton);
    QCOMPARE(window.editor.menus.size(), 1);

    QCOMPARE(window.editor.history.count(), 1);
    // The ids 1 to 3 are taken, so the pasted state gets 4, while it keeps the name of the copied
    // one.
    const GraphicState *pasted = manager.getGraphicState(4);
    QVERIFY(pasted);
    QCOMPARE(pasted->stateData()->name(), std::string("S3"));
    // From (400, 150) to (450, 200): the place follows the copied state, not the click at (600,
    // 450).
    QCOMPARE(QPointF(pasted->stateData()->hmi().x, pasted->stateData()->hmi().y), QPointF(450, 200));
    // The state must have joined o1's own machine in the data, not merely be drawn while o1 is
    // shown.
    QVERIFY(asSuperState(manager.getGraphicState(1)->stateData())->stateMachine()->findState(StateId(4)));
    QCOMPARE(pasted->item()->scene(), &window.editor.scene);
}

// The state size is clamped, the machine name also renames the machine and
// counts as a change of the document; nothing enters the undo history.
void TestCanvasMenu::preferencesSaved()
{
    EditorWindow window;
    QVERIFY(window.loaded);
    // Created after loading, so only signals caused by the dialog are counted.
    QSignalSpy modified(&window.editor.manager, &FsmManager::modified);
    window.editor.menuChoice = QStringLiteral("Preferences...");
    window.editor.answerDialogs({[](QDialog *dialog) {
        Ui::PreferencesDialog *form = static_cast<PreferencesDialog *>(dialog)->form();
        retype(form->le_StateMachineName, QStringLiteral("Pump"));
        retype(form->le_StateWidth, QStringLiteral("1000"));
        retype(form->le_StateHeight, QStringLiteral("10"));
        retype(form->le_InitialStateRadius, QStringLiteral("4.5"));
        form->sbox_TransitionFontSize->setValue(9);
        QTest::mouseClick(form->btn_Save, Qt::LeftButton);
    }});
    window.mouse.click(EmptyCanvas, Qt::RightButton);
    QCOMPARE(window.editor.menus.size(), 1);

    const EditorPreferences *preferences = EditorPreferences::instance();
    // The width 1000 comes down to 360 and the height 10 goes up to 40; the radius 4.5 is kept as
    // typed.
    QCOMPARE(preferences->stateWidth_, 360.0);
    QCOMPARE(preferences->stateHeight_, 40.0);
    QCOMPARE(preferences->initialStateRadius(), 4.5);
    QCOMPARE(preferences->transitionFont_.pointSize(), 9);
    QCOMPARE(preferences->machineName_, QStringLiteral("Pump"));
    QCOMPARE(window.editor.manager.topState()->name(), std::string("Pump"));
    QCOMPARE(modified.count(), 1);
    QCOMPARE(window.editor.history.count(), 0);
    const QString saved = window.editor.savedDocument();
    // Only the first line is searched, and the space before name keeps longer attribute names that
    // end in "name" from matching.
    QVERIFY2(saved.section(QLatin1Char('\n'), 0, 0).contains(QStringLiteral(" name=\"Pump\"")), qPrintable(saved));
}

void TestCanvasMenu::preferencesCancelled()
{
    EditorWindow window;
    QVERIFY(window.loaded);
    const QString before = window.editor.savedDocument();
    QSignalSpy modified(&window.editor.manager, &FsmManager::modified);
    window.editor.menuChoice = QStringLiteral("Preferences...");
    // Everything else here expects no change, so without this flag the test would also pass if the
    // dialog never opened.
    bool shown = false;
    window.editor.answerDialogs({[&shown](QDialog *dialog) {
        shown = true;
        Ui::PreferencesDialog *form = static_cast<PreferencesDialog *>(dialog)->form();
        retype(form->le_StateMachineName, QStringLiteral("Pump"));
        retype(form->le_StateWidth, QStringLiteral("200"));
        QTest::mouseClick(form->btn_Cancel, Qt::LeftButton);
    }});
    window.mouse.click(EmptyCanvas, Qt::RightButton);
    QVERIFY(shown);
    QCOMPARE(EditorPreferences::instance()->machineName_, QStringLiteral("StateMachine"));
    QCOMPARE(EditorPreferences::instance()->stateWidth_, 144.0);
    QCOMPARE(modified.count(), 0);
    QCOMPARE(window.editor.savedDocument(), before);
}

// A duplicate name fails the check: the error box, then the dialog again
// with the user's rows; cancelling leaves the variables as they were.
void TestCanvasMenu::localDataModelRefusedThenCancelled()
{
    EditorWindow window;
    QVERIFY(window.loaded);
    window.editor.manager.openSuperState(1);
    const QString before = window.editor.savedDocument();
    QSignalSpy modified(&window.editor.manager, &FsmManager::modified);
    ScriptedPrompts prompts;
    // No table has -1 rows, so the comparison with 2 fails if the dialog is not shown a second
    // time.
    int rowsShownAgain = -1;
    QString title;
    window.editor.menuChoice = QStringLiteral("Local Data Model...");
    // The answers are used in order: the first adds a second "count" and presses Ok, the second
    // meets the dialog that returns after the error box.
    window.editor.answerDialogs({[&title](QDialog *dialog) {
                                     title = dialog->windowTitle();
                                     addVariable(dialog, QStringLiteral("count"));
                                     clickOk(dialog);
                                 },
                                 [&rowsShownAgain](QDialog *dialog) {
                                     rowsShownAgain =
                                         static_cast<LocalDataModelDlg *>(dialog)->form()->table->rowCount();
                                     dialog->reject();
                                 }});
    window.mouse.click(EmptyCanvas, Qt::RightButton);
    QCOMPARE(title, QStringLiteral("Local Data Model (S1)"));
    QCOMPARE(prompts.boxes.size(), 1);
    QCOMPARE(prompts.boxes.at(0).icon, QMessageBox::Critical);
    QCOMPARE(prompts.boxes.at(0).title, QStringLiteral("Local Data Model Error"));
    QVERIFY2(prompts.boxes.at(0).text.contains(QStringLiteral("count")), qPrintable(prompts.boxes.at(0).text));
    // The dialog still has the original row and the refused one, while the model below keeps its
    // single variable.
    QCOMPARE(rowsShownAgain, 2);
    QCOMPARE(window.variables().size(), 1);
    QCOMPARE(modified.count(), 0);
    QCOMPARE(window.editor.savedDocument(), before);
}

void TestCanvasMenu::localDataModelAccepted()
{
    EditorWindow window;
    QVERIFY(window.loaded);
    window.editor.manager.openSuperState(1);
    QSignalSpy modified(&window.editor.manager, &FsmManager::modified);
    // Here to show that no error box appears when the names differ.
    ScriptedPrompts prompts;
    window.editor.menuChoice = QStringLiteral("Local Data Model...");
    window.editor.answerDialogs({[](QDialog *dialog) {
        setVariableName(dialog, 0, QStringLiteral("counter"));
        addVariable(dialog, QStringLiteral("level"));
        clickOk(dialog);
    }});
    window.mouse.click(EmptyCanvas, Qt::RightButton);
    QCOMPARE(prompts.boxes.size(), 0);
    QCOMPARE(window.variables().size(), 2);
    QCOMPARE(window.variables().at(0).alias, std::string("counter"));
    // Renaming leaves the type as it was built.
    QCOMPARE(window.variables().at(0).type, 1);
    QCOMPARE(window.variables().at(1).alias, std::string("level"));
    // The rename and the added variable arrive together as one change, which, like the
    // preferences, stays out of the undo history.
    QCOMPARE(modified.count(), 1);
    QCOMPARE(window.editor.history.count(), 0);
    // The saved document carries them.
    QVERIFY(window.editor.savedDocument().contains(QStringLiteral("level")));
}

ORV_TEST_MAIN(TestCanvasMenu)
#include "tst_canvasmenu.moc"
