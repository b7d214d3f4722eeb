// A state's context menu, opened by a right click on its item, and the
// preferences dialog behind it, answered as a user answers them.

#include "Common/DataStructures/StateData.h"
#include "GraphicItems/StateItem.h"
#include "GraphicObjects/GraphicState.h"
#include "app/dialogs/StatePreferencesDialog.h"
#include "ui_StatePreferencesDialog.h"

#include "EditorFixture.h"
#include "MachineBuilder.h"
#include "SceneMouse.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

#include <functional>

namespace {

// Lies inside r1, the top-level state with id 1, so a click here hits that state's item.
const QPointF Regular(150, 150); // r1
// A spot clear of the three top-level items; a left click here clears the selection.
const QPointF Canvas(700, 500);

// r1 and r2 on the top level; the AND super state a3 holds the regions o4
// (priority 1) and o5 (priority 2).
bool loadMenuMachine(OrvTest::EditorFixture &editor)
{
    // The digits are the ids used in the lookups below. The regions' coordinates belong to the
    // level inside a3, so o4 at (100, 150) does not collide with r1 at (150, 150).
    OrvTest::MachineBuilder machine("r1 r2 a3{o4 o5}");
    OrvTest::placeState(machine.state(1), Regular.x(), Regular.y());
    OrvTest::placeState(machine.state(2), 450, 150);
    OrvTest::placeState(machine.state(3), 300, 400);
    OrvTest::placeState(machine.state(4), 100, 150);
    OrvTest::placeState(machine.state(5), 300, 150);
    machine.state(4)->setPriority(StatePriority(1));
    machine.state(5)->setPriority(StatePriority(2));
    return editor.loadMachine(machine.take());
}

// Answers each menu with the entry of that text (when it is enabled) and
// records the entries and the disabled ones.
struct MenuAnswer
{
    // The installed function captures this object, so it must stay alive and in place for as long
    // as the manager may open a menu.
    explicit MenuAnswer(FsmManager &manager)
    {
        manager.setMenuFunction([this](QMenu *menu, const QPoint &) -> QAction * {
            ++shown;
            // The lists describe the latest menu, while the counter runs on over all of them.
            entries.clear();
            disabled.clear();
            QAction *chosen = nullptr;
            // A separator has a text too and so appears among the entries, but it is never chosen,
            // even when its text equals the choice.
            for (QAction *action : menu->actions()) {
                entries << action->text();
                if (!action->isEnabled())
                    disabled << action->text();
                else if (action->text() == choice && !action->isSeparator())
                    chosen = action;
            }
            // Null means that nothing was chosen: no entry has that text, or the entry is
            // disabled.
            return chosen;
        });
    }

    QString choice;
    int shown = 0;
    QStringList entries;
    QStringList disabled;
};

// The filling runs before the answer is given, with Rejected as well, so a cancelled dialog really
// holds edits that have to be dropped. Both arguments are captured by value because the dialog
// opens after this function has returned.
void answerDialog(FsmManager &manager, const std::function<void(Ui::StatePreferencesDialog *)> &fill,
                  QDialog::DialogCode answer = QDialog::Accepted)
{
    manager.setDialogFunction([fill, answer](QDialog *dialog) {
        auto *preferences = qobject_cast<StatePreferencesDialog *>(dialog);
        // Some other dialog has no such form to fill, so it is turned down.
        if (!preferences)
            return int(QDialog::Rejected);
        fill(preferences->form());
        return int(answer);
    });
}

} // namespace

// Each test builds its own editor, so nothing carries over between tests or rows. Qt Test runs a
// slot once for each row of the slot with the same name plus "_data".
class TestStateMenu : public QObject
{
    Q_OBJECT
private slots:
    void entries_data();
    void entries();
    void copyPasteAndCut();
    void preferencesAsOneStep_data();
    void preferencesAsOneStep();
    void regionPriority();
};

void TestStateMenu::entries_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("copied");
    QTest::addColumn<QStringList>("disabled");
    // Cut and Copy depend on the selection, Paste on something having been copied.
    QTest::newRow("not selected") << false << false << QStringList{"Cut", "Copy", "Paste"};
    QTest::newRow("selected") << true << false << QStringList{"Paste"};
    QTest::newRow("not selected, something copied") << false << true << QStringList{"Cut", "Copy"};
}

void TestStateMenu::entries()
{
    QFETCH(bool, selected);
    QFETCH(bool, copied);
    QFETCH(QStringList, disabled);
    OrvTest::EditorFixture editor;
    QVERIFY(loadMenuMachine(editor));
    OrvTest::SceneMouse mouse(&editor.scene);
    MenuAnswer menu(editor.manager);
    if (copied) {
        // r2 is copied, not r1, and the canvas click then clears the selection, so r1 is
        // unselected when its menu opens.
        editor.manager.getGraphicState(2)->item()->setSelected(true);
        editor.manager.copy();
        mouse.click(Canvas);
    }
    if (selected)
        mouse.click(Regular);
    mouse.click(Regular, Qt::RightButton);
    QCOMPARE(menu.shown, 1);
    QCOMPARE(menu.entries, (QStringList{"Cut", "Copy", "Paste", "", "Edit preferences"}));
    QCOMPARE(menu.disabled, disabled);
    // The right click itself must neither select r1 nor clear its selection.
    QCOMPARE(editor.manager.getGraphicState(1)->isSelected(), selected);

    // Locked for a simulation: no menu.
    editor.manager.disableSelection();
    mouse.click(Regular, Qt::RightButton);
    QCOMPARE(menu.shown, 1);
}

void TestStateMenu::copyPasteAndCut()
{
    OrvTest::EditorFixture editor;
    QVERIFY(loadMenuMachine(editor));
    OrvTest::SceneMouse mouse(&editor.scene);
    MenuAnswer menu(editor.manager);
    const QString loaded = editor.savedDocument();
    mouse.click(Regular);
    // Paste is enabled only after the copy, so the order of the two entries matters.
    for (const char *entry : {"Copy", "Paste"}) {
        menu.choice = QLatin1String(entry);
        mouse.click(Regular, Qt::RightButton);
    }
    // The machine uses the ids 1 to 5, so the pasted state gets 6.
    const GraphicState *pasted = editor.manager.getGraphicState(6);
    QVERIFY(pasted);
    // The copy is shifted by 50: 150 becomes 200.
    QCOMPARE(pasted->stateData()->hmi().x, Regular.x() + 50);

    menu.choice = QStringLiteral("Cut");
    mouse.click(Regular, Qt::RightButton);
    QVERIFY(!editor.manager.getGraphicState(1));
    // Paste and cut are one step each; copying leaves no step, so two undos lead back to the
    // loaded document.
    QCOMPARE(editor.history.count(), 2);
    editor.history.undo();
    editor.history.undo();
    QCOMPARE(editor.savedDocument(), loaded);
}

void TestStateMenu::preferencesAsOneStep_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

// The edited name, trimmed actions and size become one undo step; a
// cancelled dialog changes nothing.
void TestStateMenu::preferencesAsOneStep()
{
    QFETCH(bool, accepted);
    OrvTest::EditorFixture editor;
    QVERIFY(loadMenuMachine(editor));
    OrvTest::SceneMouse mouse(&editor.scene);
    MenuAnswer menu(editor.manager);
    menu.choice = QStringLiteral("Edit preferences");
    answerDialog(
        editor.manager,
        [](Ui::StatePreferencesDialog *form) {
            form->le_Name->setText(QStringLiteral("Heater"));
            // The surrounding blanks and the line break must be gone from the stored action.
            form->te_EntryAction->setPlainText(QStringLiteral("  on();\n"));
            form->le_Width->setText(QStringLiteral("200"));
        },
        accepted ? QDialog::Accepted : QDialog::Rejected);
    const QString before = editor.savedDocument();
    mouse.click(Regular, Qt::RightButton);

    const StateData *data = editor.manager.getGraphicState(1)->stateData();
    if (!accepted) {
        QCOMPARE(editor.history.count(), 0);
        QCOMPARE(editor.savedDocument(), before);
        return;
    }
    QCOMPARE(data->name(), std::string("Heater"));
    QCOMPARE(data->entryAction(), std::string("on();"));
    QCOMPARE(data->hmi().width, 200.0);
    QCOMPARE(editor.history.count(), 1);
    // The second argument is evaluated before the call, so it is the document as it stands after
    // the edit.
    QVERIFY(editor.undoRedoGives(before, editor.savedDocument()));
}

// A region's priority chosen in the dialog rearranges the regions in one
// undo step.
void TestStateMenu::regionPriority()
{
    OrvTest::EditorFixture editor;
    QVERIFY(loadMenuMachine(editor));
    // The regions can be clicked only on the level inside a3. Opening it through the manager adds
    // no history entry, so the single step counted below is the dialog's.
    editor.manager.openSuperState(3);
    OrvTest::SceneMouse mouse(&editor.scene);
    MenuAnswer menu(editor.manager);
    menu.choice = QStringLiteral("Edit preferences");
    answerDialog(editor.manager, [](Ui::StatePreferencesDialog *form) {
        // One choice per region. A failing check here leaves only the lambda, not the test.
        QCOMPARE(form->cmb_StatePriority->count(), 2);
        form->cmb_StatePriority->setCurrentIndex(1);
    });
    const QString before = editor.savedDocument();
    GraphicState *first = editor.manager.getGraphicState(4);
    // The item is asked for its place, so the test does not depend on how the regions are
    // arranged.
    mouse.click(first->item()->scenePos(), Qt::RightButton);
    QCOMPARE(menu.shown, 1);

    // Raising o4 from 1 to 2 pushes o5 from 2 to 1, so no priority occurs twice.
    QCOMPARE(editor.manager.getGraphicState(4)->stateData()->priority().value(), 2);
    QCOMPARE(editor.manager.getGraphicState(5)->stateData()->priority().value(), 1);
    QCOMPARE(editor.history.count(), 1);
    QVERIFY(editor.undoRedoGives(before, editor.savedDocument()));
}

ORV_TEST_MAIN(TestStateMenu)
#include "tst_statemenu.moc"
