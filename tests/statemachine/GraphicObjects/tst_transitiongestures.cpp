/*
 * Checks what a user can do to transitions: draw them, drag their ends, middle and labels, and use
 * their menu and preferences dialog. Before each test, init() loads a machine with six transitions
 * and starts counting the warnings about illegal connections. The gestures are mouse events sent
 * to the scene, while menus and dialogs are answered by functions installed in the manager
 * beforehand. An edit should leave one history entry, a refused reconnection none, and undo and
 * redo should restore the saved document. The handles can be dragged only while their line is
 * selected, so those tests call selectLine() first.
 */
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "GraphicItems/ConnectionPointItem.h"
#include "GraphicItems/LineItem.h"
#include "GraphicItems/StateItem.h"
#include "GraphicItems/TextItem.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "app/dialogs/TransitionPreferencesDialog.h"
#include "editor/TransitionCommands.h"
#include "ui_TransitionPreferencesDialog.h"

#include "EditorFixture.h"
#include "MachineBuilder.h"
#include "SceneMouse.h"
#include "TransitionMachine.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

#include <memory>

namespace {

// The user's edits of the fixture machine.
enum Edit {
    // Three transitions leave state 2 already, so the drawn one has to queue behind them.
    DrawFromState2,
    DeletePriority1,
    // Made with transition 2, the other three start edits with 1 or 3; prioritiesAfterEdits() has
    // to look at the same transition as edit().
    StartToState3,
    StartBackOnOwnSource,
    StartOnCanvas,
    StartOnRefusingJunction,
    DialogPriority3To1,
    DialogPriority1To2
};

// A free spot of the canvas.
const QPointF Canvas(300, 60);

} // namespace

// The slots share the machine of init(), in which the transitions 1, 2 and 3 leave state 2 with
// the priorities 1, 2 and 3. The expected coordinates and ids depend on that machine.
class TestTransitionGestures : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void drawNewTransition_data();
    void drawNewTransition();
    void endHandleDrops_data();
    void endHandleDrops();
    void prioritiesAfterEdits_data();
    void prioritiesAfterEdits();
    void middleHandleDrag();
    void initialStartOnlyMoves();
    void handleStopsAtCanvasCorner();
    void pressInPlaceReportsNothing();
    void labelsFollowTheirLine_data();
    void labelsFollowTheirLine();
    void labelSelectionMarksTransition();
    void rightClickOpensMenuWithoutSelecting();
    void menuCopiesPastesAndCuts();
    void dialogEditsAsOneStep();
    void highlightSurvivesDeletedState();
    void startEndPassesOverHistoryState();

private:
    GraphicTransition *transition(int id) const { return editor_->manager.getGraphicTransition(id); }
    // The state must exist, so callers test for -1 before they ask for an item.
    StateItem *stateItem(int id) const { return editor_->manager.getGraphicState(id)->item(); }
    // Clicks the middle of a straight line, which selects it and shows its
    // handles.
    void selectLine(int id);
    // The handle has to be visible and lie at the first point, so select the line beforehand.
    void dragHandle(const QPointF &from, const QPointF &to);
    void edit(Edit edit);
    // Answers the next dialog: a new priority, then OK.
    void answerPriority(int priority);

    std::unique_ptr<OrvTest::EditorFixture> editor_;
    // Mouse and spy refer to the editor, so the editor is created first and destroyed last.
    std::unique_ptr<OrvTest::SceneMouse> mouse_;
    std::unique_ptr<QSignalSpy> illegal_;
};

void TestTransitionGestures::init()
{
    editor_ = std::make_unique<OrvTest::EditorFixture>();
    QVERIFY(OrvTest::loadTransitionMachine(*editor_));
    mouse_ = std::make_unique<OrvTest::SceneMouse>(&editor_->scene);
    // Created after the machine is loaded, so only signals sent during the test are counted.
    illegal_ = std::make_unique<QSignalSpy>(&editor_->manager, &FsmManager::illegalTransition);
}

void TestTransitionGestures::cleanup()
{
    // The reverse of the order in init(): what refers to the editor goes before it.
    illegal_.reset();
    mouse_.reset();
    editor_.reset();
}

// Works for straight lines only, as a bent line does not pass through the middle between its ends.
// Transition 1 is hit at (300, 140), halfway between (222, 140) and (378, 140). A failing check
// leaves this helper but not the test that called it.
void TestTransitionGestures::selectLine(int id)
{
    const GraphicTransition *t = transition(id);
    mouse_->click((t->startPoint() + t->endPoint()) / 2);
    QVERIFY(t->isSelected());
    QVERIFY(t->handlesVisible());
}

void TestTransitionGestures::dragHandle(const QPointF &from, const QPointF &to)
{
    mouse_->drag(from, to);
}

void TestTransitionGestures::answerPriority(int priority)
{
    // The priority is captured by value, because the function runs later, when the dialog opens.
    // The cast is not checked, so only a transition's dialog may open after this call.
    editor_->manager.setDialogFunction([priority](QDialog *dialog) {
        auto *preferences = qobject_cast<TransitionPreferencesDialog *>(dialog);
        preferences->form()->cmb_Priority->setCurrentText(QString::number(priority));
        return int(QDialog::Accepted);
    });
}

// Carries out one edit the way the editor does; the caller checks the priorities and the history
// afterwards.
void TestTransitionGestures::edit(Edit edit)
{
    switch (edit) {
    case DrawFromState2:
        // From the left edge of state 2 to state 4.
        mouse_->press(QPointF(80, 170));
        // The first move leads out of the state's edge and begins the drawing, the next ones carry
        // the end to state 4.
        mouse_->move(QPointF(70, 170));
        mouse_->move(QPointF(300, 300));
        mouse_->move(QPointF(470, 410));
        mouse_->release(QPointF(470, 410));
        break;
    case DeletePriority1: {
        // As the delete action builds it: give the priority up, then remove.
        auto *removal = new CompositeCommand(&editor_->manager);
        auto *release = new CompositeCommand(&editor_->manager);
        // Fills the composite with the changes to the priorities. They run before the removal,
        // while transition 1 still exists.
        editor_->manager.getGraphicState(2)->releaseOutgoingPriority(1, release);
        release->execute();
        removal->addCommand(release);
        auto *remove = new RemoveTransitionCommand(&editor_->manager);
        remove->setTransition(transition(1)->getTransitionData());
        remove->execute();
        removal->addCommand(remove);
        // Both parts have been executed by now and go into the history together, so one undo
        // brings back the transition and the priorities.
        editor_->history.push(removal);
        break;
    }
    case StartToState3:
        selectLine(2);
        // The start leaves state 2 at its right edge and is dropped inside state 3.
        dragHandle(QPointF(222, 180), QPointF(480, 170));
        break;
    case StartBackOnOwnSource:
        selectLine(1);
        // The drop is inside state 2, the state the transition comes from.
        dragHandle(QPointF(222, 140), QPointF(120, 150));
        break;
    case StartOnCanvas:
        selectLine(1);
        dragHandle(QPointF(222, 140), Canvas);
        break;
    case StartOnRefusingJunction:
        // Transition 3 ends at a junction: its start cannot go to another.
        selectLine(3);
        dragHandle(QPointF(150, 190), QPointF(300, 520));
        break;
    case DialogPriority3To1:
        // The answer has to be installed first, since the dialog is answered within the call
        // below.
        answerPriority(1);
        transition(3)->editPreferences();
        break;
    case DialogPriority1To2:
        answerPriority(2);
        transition(1)->editPreferences();
        break;
    }
}

void TestTransitionGestures::drawNewTransition_data()
{
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<QPointF>("drop");
    QTest::addColumn<int>("highlighted"); // the state under the drop, lit while dragging
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("warnings");

    // Out of the left edge of state 4, or off the ring of junction 6.
    QTest::newRow("onto a state") << QPointF(380, 420) << QPointF(150, 150) << 2 << 2 << 0;
    // Dropping on nothing is allowed and gives no warning; the transition stays, with an open end.
    QTest::newRow("onto empty canvas") << QPointF(380, 420) << Canvas << -1 << -1 << 0;
    // Junction 5 is lit although it refuses the end, so the light shows what lies under the
    // pointer and not that the drop will succeed. The refused transition is kept with an open end.
    QTest::newRow("junction onto junction") << QPointF(300, 527) << QPointF(150, 400) << 5 << -1 << 1;
}

void TestTransitionGestures::drawNewTransition()
{
    QFETCH(QPointF, press);
    QFETCH(QPointF, drop);
    QFETCH(int, highlighted);
    QFETCH(int, target);
    QFETCH(int, warnings);
    const QString before = editor_->savedDocument();

    mouse_->press(press);
    // A single unit is enough to begin the drawing. The six loaded transitions use the ids 1 to 6,
    // so the new one is 7.
    mouse_->move(press + QPointF(-1, 0));
    GraphicTransition *drawn = transition(7);
    QVERIFY(drawn);
    QVERIFY(drawn->isCreating());
    // The new end handle has taken over the mouse, so the following moves drag the end although
    // the press hit the state.
    QCOMPARE(editor_->scene.mouseGrabberItem(), static_cast<QGraphicsItem *>(drawn->endHandle()));
    mouse_->move((press + drop) / 2);
    mouse_->move(drop);
    // Drawn straight (a junction keeps the start on its circle); the state
    // that would take the end is lit.
    QVERIFY(QLineF(drawn->middlePoint(), (drawn->startPoint() + drawn->endPoint()) / 2).length() < 1.0);
    // -1 is a drop on the free canvas, where there is no item to ask.
    if (highlighted != -1)
        QVERIFY(stateItem(highlighted)->isCurrent());
    mouse_->release(drop);

    QVERIFY(!drawn->isCreating());
    // The handle must let go of the mouse, or the next click would still go to it.
    QVERIFY(!editor_->scene.mouseGrabberItem());
    QVERIFY(!drawn->handlesVisible());
    QCOMPARE(illegal_->count(), warnings);
    // -1 stands for an open end, for which both sides have to be null.
    GraphicState *state = editor_->manager.getGraphicState(target);
    QCOMPARE(drawn->getTargetState(), state);
    QCOMPARE(drawn->isIncomplete(), target == -1);
    if (highlighted != -1)
        QVERIFY(!stateItem(highlighted)->isCurrent());
    // No other transition leaves the source, so counting starts at 1.
    QCOMPARE(drawn->getPriority(), TransitionPriority(1));
    // A drawn transition's labels start at their default places.
    QCOMPARE(drawn->actionLabel()->pos(), drawn->defaultActionPosition());
    // Here the stored point is compared, so the data must have received the place and not just the
    // label.
    QCOMPARE(drawn->getTransitionData()->hmi().guardPoint, drawn->defaultGuardPosition());
    // Also for the refused junction: the transition itself was added, and one undo takes it away.
    QCOMPARE(editor_->history.count(), 1);
    QCOMPARE(editor_->history.command(0)->text(), QStringLiteral("Add transition"));
    const QString after = editor_->savedDocument();

    QVERIFY(editor_->undoRedoGives(before, after));
}

void TestTransitionGestures::endHandleDrops_data()
{
    QTest::addColumn<int>("transition");
    QTest::addColumn<QPointF>("drop");
    QTest::addColumn<int>("target");   // after the drop
    QTest::addColumn<QPointF>("end");  // after the drop
    QTest::addColumn<int>("commands"); // children of the one history entry; -1: no entry

    // The guard label follows the end.
    QTest::newRow("onto another state") << 1 << QPointF(470, 410) << 4 << QPointF(470, 440) << 4;
    // The target does not change, but the end still moves to the left edge of state 3, at x = 378
    // and the height of the drop. That is an edit with as many commands as a new target.
    QTest::newRow("onto its own target") << 1 << QPointF(400, 150) << 3 << QPointF(378, 150) << 4;
    // The end stays exactly where it was dropped, and the entry has one command fewer than with a
    // state under the drop.
    QTest::newRow("onto empty canvas") << 1 << Canvas << -1 << Canvas << 3;
    // From a junction onto a junction: refused, springs back.
    QTest::newRow("refused") << 4 << QPointF(150, 400) << 6 << QPointF(294, 512) << -1;
}

void TestTransitionGestures::endHandleDrops()
{
    QFETCH(int, transition);
    QFETCH(QPointF, drop);
    QFETCH(int, target);
    QFETCH(QPointF, end);
    QFETCH(int, commands);
    // The column variable hides the method of the same name, hence the explicit this.
    GraphicTransition *t = this->transition(transition);
    // Kept from before the drag, as undo has to return to exactly these values.
    const QPointF oldEnd = t->endPoint();
    const GraphicState *oldTarget = t->getTargetState();
    const QString before = editor_->savedDocument();

    selectLine(transition);
    mouse_->press(oldEnd);
    mouse_->move((oldEnd + drop) / 2);
    mouse_->move(drop);
    // The handle tells which state would take its end at the drop, and that state has to be lit
    // until the release.
    const int under = t->endHandle()->stateIdAt(drop);
    if (under != -1)
        QVERIFY(stateItem(under)->isCurrent());
    mouse_->release(drop);

    QCOMPARE(t->getTargetState(), editor_->manager.getGraphicState(target));
    QCOMPARE(t->endPoint(), end);
    // The stored end must agree with the drawn one, or the saved document would show another line.
    QCOMPARE(t->getTransitionData()->hmi().endPoint, end);
    if (under != -1)
        QVERIFY(!stateItem(under)->isCurrent());
    // A refused end springs back: one warning, no history entry and an unchanged document.
    if (commands == -1) {
        QCOMPARE(editor_->history.count(), 0);
        QCOMPARE(illegal_->count(), 1);
        QCOMPARE(editor_->savedDocument(), before);
        return;
    }
    QCOMPARE(illegal_->count(), 0);
    QCOMPARE(editor_->history.count(), 1);
    QCOMPARE(static_cast<const CompositeCommand *>(editor_->history.command(0))->count(), commands);
    const QString after = editor_->savedDocument();

    // The same transition object is used on both sides of the undo, which changes its values and
    // does not replace it.
    editor_->history.undo();
    QCOMPARE(t->getTargetState(), oldTarget);
    QCOMPARE(t->endPoint(), oldEnd);
    QCOMPARE(editor_->savedDocument(), before);
    editor_->history.redo();
    QCOMPARE(editor_->savedDocument(), after);
}

void TestTransitionGestures::prioritiesAfterEdits_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("priorities"); // transition:priority after the edit
    QTest::addColumn<int>("source");         // of the edited transition afterwards; 0 when not checked
    QTest::addColumn<int>("entries");        // history entries

    // 5 is the initial transition and has no priority, written as -1.
    const QString start = "1:1 2:2 3:3 4:1 5:-1 6:1";
    // The fourth transition out of state 2 gets 4, and the others keep theirs.
    QTest::newRow("add") << int(DrawFromState2) << "1:1 2:2 3:3 4:1 5:-1 6:1 7:4" << 0 << 1;
    // The gap closes: 2 moves up to 1 and 3 to 2.
    QTest::newRow("delete priority 1 of 3") << int(DeletePriority1) << "2:1 3:2 4:1 5:-1 6:1" << 0 << 1;
    // Transition 2 leaves the count of state 2, so 3 moves up to 2. At state 3, where 1 is taken,
    // it becomes the second.
    QTest::newRow("reconnect start to a state with 1") << int(StartToState3) << "1:1 2:2 3:2 4:1 5:-1 6:1" << 3 << 1;
    // Taken off and put back, transition 1 goes to the end of the queue: 2 and 3 move up to 1 and
    // 2, and it gets 3 itself.
    QTest::newRow("reconnect start to own source") << int(StartBackOnOwnSource) << "1:3 2:1 3:2 4:1 5:-1 6:1"
                                                   << 2 << 1;
    // Without a source there is nothing to rank against, so transition 1 loses its priority while
    // 2 and 3 move up.
    QTest::newRow("start dropped on canvas") << int(StartOnCanvas) << "1:-1 2:1 3:2 4:1 5:-1 6:1" << -1 << 1;
    QTest::newRow("refused start reconnection") << int(StartOnRefusingJunction) << start << 2 << 0;
    // 3 takes the first place and the two before it move down by one: 1 to 2 and 2 to 3.
    QTest::newRow("priority edit 3 to 1") << int(DialogPriority3To1) << "1:2 2:3 3:1 4:1 5:-1 6:1" << 0 << 1;
    // Only the places between the old and the new priority shift, so transition 3 keeps its 3.
    QTest::newRow("priority edit 1 to 2") << int(DialogPriority1To2) << "1:2 2:1 3:3 4:1 5:-1 6:1" << 0 << 1;
}

void TestTransitionGestures::prioritiesAfterEdits()
{
    QFETCH(int, edit);
    QFETCH(QString, priorities);
    QFETCH(int, source);
    QFETCH(int, entries);
    // Read from the machine before the edit; undo has to give this text again.
    const std::string start = OrvTest::priorityText(editor_->manager);
    const QString before = editor_->savedDocument();

    this->edit(Edit(edit));
    QCOMPARE(QString::fromStdString(OrvTest::priorityText(editor_->manager)), priorities);
    QCOMPARE(editor_->history.count(), entries);
    if (source != 0) {
        // These are the transitions that edit() works on; change both places together.
        const int edited = edit == StartToState3 ? 2 : edit == StartOnRefusingJunction ? 3 : 1;
        QCOMPARE(transition(edited)->getSourceState(), editor_->manager.getGraphicState(source));
    }
    // The row without an entry is the refused one, so it must have warned once and there is
    // nothing to undo.
    if (entries == 0) {
        QCOMPARE(illegal_->count(), 1);
        QCOMPARE(editor_->savedDocument(), before);
        return;
    }
    const QString after = editor_->savedDocument();

    editor_->history.undo();
    QCOMPARE(OrvTest::priorityText(editor_->manager), start);
    QCOMPARE(editor_->savedDocument(), before);
    editor_->history.redo();
    QCOMPARE(QString::fromStdString(OrvTest::priorityText(editor_->manager)), priorities);
    QCOMPARE(editor_->savedDocument(), after);
}

void TestTransitionGestures::middleHandleDrag()
{
    const QString before = editor_->savedDocument();
    selectLine(1);
    // The middle handle of the straight line lies at (300, 140) and is pulled up by 80.
    dragHandle(QPointF(300, 140), QPointF(300, 60));
    GraphicTransition *t = transition(1);
    QCOMPARE(t->middlePoint(), QPointF(300, 60));
    // The line has to bend through the handle's new place.
    QCOMPARE(t->lineItem()->controlPoint(), QPointF(300, 60));
    QCOMPARE(editor_->history.count(), 1);
    // The drag is a composite even for one handle, since the labels may move with the line.
    const auto *step = static_cast<const CompositeCommand *>(editor_->history.command(0));
    QCOMPARE(step->command(0)->text(), QStringLiteral("Move transition item"));
    const QString after = editor_->savedDocument();

    editor_->history.undo();
    QCOMPARE(t->middlePoint(), QPointF(300, 140));
    QCOMPARE(editor_->savedDocument(), before);
    editor_->history.redo();
    QCOMPARE(editor_->savedDocument(), after);
}

void TestTransitionGestures::initialStartOnlyMoves()
{
    GraphicTransition *initial = transition(5);
    selectLine(5);
    // Over state 2 nothing lights up; dropped there the start stays free.
    mouse_->press(QPointF(40, 40));
    mouse_->move(QPointF(100, 100));
    mouse_->move(QPointF(120, 150));
    // An initial transition has no source state, so its start must not offer to connect to one.
    QVERIFY(!stateItem(2)->isCurrent());
    mouse_->release(QPointF(120, 150));
    QCOMPARE(initial->startPoint(), QPointF(120, 150));
    QVERIFY(!initial->getSourceState());
    QVERIFY(initial->isInitial());
    // The missing source is normal for an initial transition and does not make it incomplete.
    QVERIFY(!initial->isIncomplete());
    // Moving the free start is still an edit of its own that can be undone.
    QCOMPARE(editor_->history.count(), 1);
    editor_->history.undo();
    QCOMPARE(initial->startPoint(), QPointF(40, 40));
}

void TestTransitionGestures::handleStopsAtCanvasCorner()
{
    selectLine(5);
    dragHandle(QPointF(40, 40), QPointF(-50, -50));
    // Dragged to -50 on both axes, the handle stops at 4 on both, and the stored point below has
    // to stop there too.
    QCOMPARE(transition(5)->startPoint(), QPointF(4, 4));
    QCOMPARE(transition(5)->getTransitionData()->hmi().startPoint, QPointF(4, 4));
}

void TestTransitionGestures::pressInPlaceReportsNothing()
{
    selectLine(1);
    // A press and release without a move must not leave an empty step in the history.
    mouse_->click(QPointF(300, 140)); // the middle handle, not moved
    // Nor may a right click on the end handle loosen the end from its state.
    mouse_->click(QPointF(378, 140), Qt::RightButton);
    QCOMPARE(editor_->history.count(), 0);
    QVERIFY(transition(1)->getTargetState());
}

void TestTransitionGestures::labelsFollowTheirLine_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    // Transition 1 runs from (222, 140) over (300, 140) to (378, 140).
    QTest::newRow("end onto another state") << QPointF(378, 140) << QPointF(470, 410);
    // The end comes off its state here, so the labels have to follow a free end as well.
    QTest::newRow("end onto empty canvas") << QPointF(378, 140) << QPointF(420, 60);
    QTest::newRow("start onto another state") << QPointF(222, 140) << QPointF(430, 380);
    // Bends the line, while the rows above move one of its ends.
    QTest::newRow("middle point") << QPointF(300, 140) << QPointF(280, 220);
}

// Whatever moves the line, its labels keep their places beside it, and one
// undo puts line and labels back where they were.
void TestTransitionGestures::labelsFollowTheirLine()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    GraphicTransition *t = transition(1);
    const QPointF action = t->actionLabel()->pos();
    const QPointF guard = t->guardLabel()->pos();
    // The default places are worked out from the line, so the distance to them is what has to stay
    // the same while the line moves.
    const QPointF actionOffset = action - t->defaultActionPosition();
    const QPointF guardOffset = guard - t->defaultGuardPosition();
    const QString before = editor_->savedDocument();

    selectLine(1);
    dragHandle(from, to);
    QCOMPARE(editor_->history.count(), 1);
    // Without this the test could pass with labels that never moved.
    QVERIFY(t->actionLabel()->pos() != action || t->guardLabel()->pos() != guard);
    QCOMPARE(t->actionLabel()->pos() - t->defaultActionPosition(), actionOffset);
    QCOMPARE(t->guardLabel()->pos() - t->defaultGuardPosition(), guardOffset);
    const QString after = editor_->savedDocument();

    editor_->history.undo();
    QCOMPARE(t->actionLabel()->pos(), action);
    QCOMPARE(t->guardLabel()->pos(), guard);
    QCOMPARE(editor_->savedDocument(), before);
    editor_->history.redo();
    QCOMPARE(editor_->savedDocument(), after);
}

void TestTransitionGestures::labelSelectionMarksTransition()
{
    GraphicTransition *t = transition(1);
    TextItem *label = t->guardLabel();
    // A little inside the label's corner, so that the click hits its text item and not the line.
    mouse_->click(label->pos() + QPointF(3, 3));
    QVERIFY(label->isSelected());
    // Selecting one label marks the line, the three handles and both labels, so the user sees what
    // belongs together.
    for (FsmItem *item : std::initializer_list<FsmItem *>{t->lineItem(), t->startHandle(), t->middleHandle(),
                                                          t->endHandle(), t->actionLabel(), label})
        QVERIFY(item->isCurrent());
    mouse_->click(Canvas);
    QVERIFY(!label->isSelected());
    QVERIFY(!t->lineItem()->isCurrent());
    QVERIFY(!t->actionLabel()->isCurrent());

    // A moved label carries the transition's label point along.
    label->setPos(QPointF(330, 70));
    // The stored point follows at once, while the saved position checked below still holds the
    // place from before the move.
    QCOMPARE(t->getTransitionData()->hmi().guardPoint, QPointF(330, 70));
    QCOMPARE(t->savedItemPosition(TransitionItem_GuardLabel), QPointF(320, 90));
}

void TestTransitionGestures::rightClickOpensMenuWithoutSelecting()
{
    QStringList entries;
    QStringList disabled;
    QPoint shownAt;
    // The lists are not cleared between menus, so their length also tells how many menus were
    // shown. Returning null closes the menu without a choice.
    editor_->manager.setMenuFunction([&](QMenu *menu, const QPoint &screenPos) -> QAction * {
        for (const QAction *action : menu->actions()) {
            entries << action->text();
            if (!action->isEnabled())
                disabled << action->text();
        }
        shownAt = screenPos;
        return nullptr;
    });
    GraphicTransition *t = transition(1);
    mouse_->click(t->actionLabel()->pos() + QPointF(3, 3), Qt::RightButton);
    QVERIFY(!t->actionLabel()->isSelected());
    // Nothing selected, nothing copied: only the preferences can be chosen.
    QCOMPARE(entries, (QStringList{"Cut", "Copy", "Paste", "", "Edit preferences"}));
    QCOMPARE(disabled, (QStringList{"Cut", "Copy", "Paste"}));
    // The menu must open at the pointer; the point is rounded because screen positions are whole
    // numbers.
    QCOMPARE(shownAt, (t->actionLabel()->pos() + QPointF(3, 3)).toPoint());
    mouse_->click(QPointF(300, 140), Qt::RightButton);
    QVERIFY(!t->isSelected());
    // Two menus of five entries each, the separator included.
    QCOMPARE(entries.size(), 10);

    // Locked for a simulation: no menu.
    t->disableSelection();
    mouse_->click(QPointF(300, 140), Qt::RightButton);
    // The count has not grown, so the locked transition opened no third menu.
    QCOMPARE(entries.size(), 10);

    // "Edit preferences" opens the dialog.
    t->enableSelection();
    // The last entry is "Edit preferences", as the list compared above shows.
    editor_->manager.setMenuFunction([](QMenu *menu, const QPoint &) { return menu->actions().last(); });
    bool edited = false;
    editor_->manager.setDialogFunction([&edited](QDialog *) {
        edited = true;
        return int(QDialog::Rejected);
    });
    mouse_->click(QPointF(300, 140), Qt::RightButton);
    QVERIFY(edited);
}

// Copy and cut take the selection of the level; paste adds the copy 50
// further, its ends free as its states were not copied.
void TestTransitionGestures::menuCopiesPastesAndCuts()
{
    QString choice;
    // The choice is captured by reference, so the same function answers the later menus with
    // whatever the test has set by then.
    editor_->manager.setMenuFunction([&choice](QMenu *menu, const QPoint &) -> QAction * {
        for (QAction *action : menu->actions()) {
            // A disabled entry is not chosen, so the paste works only if the copy before it did.
            if (action->text() == choice && action->isEnabled())
                return action;
        }
        return nullptr;
    });
    selectLine(1);
    const QString before = editor_->savedDocument();
    // Off the middle handle, which lies at (300, 140), so the menu is opened by the line itself.
    const QPointF line(250, 140); // beside the middle handle
    for (const char *entry : {"Copy", "Paste"}) {
        choice = QLatin1String(entry);
        mouse_->click(line, Qt::RightButton);
    }
    // Only the paste changes the document, so copying adds no entry.
    QCOMPARE(editor_->history.count(), 1);
    // The ids 1 to 6 are taken, so the copy gets 7.
    const GraphicTransition *pasted = transition(7);
    QVERIFY(pasted && !pasted->getSourceState() && !pasted->getTargetState());
    QCOMPARE(pasted->startPoint(), transition(1)->startPoint() + QPointF(50, 50));

    choice = QStringLiteral("Cut");
    mouse_->click(line, Qt::RightButton);
    QVERIFY(!editor_->manager.getGraphicTransition(1));
    // Cutting transition 1 moves 2 and 3 up. The pasted 7 has no source and stands outside that
    // count, so it keeps the 1 it was copied with.
    QCOMPARE(OrvTest::priorityText(editor_->manager), std::string("2:1 3:2 4:1 5:-1 6:1 7:1"));
    // The first undo takes back the cut, the second the paste.
    editor_->history.undo();
    editor_->history.undo();
    QCOMPARE(editor_->savedDocument(), before);
}

void TestTransitionGestures::dialogEditsAsOneStep()
{
    const QString before = editor_->savedDocument();
    GraphicTransition *t = transition(2); // labels hidden
    // Shown again, the labels go to their default places for the texts of
    // before the edit.
    const QPointF actionPlace = t->defaultActionPosition();
    editor_->manager.setDialogFunction([&](QDialog *dialog) {
        auto *preferences = qobject_cast<TransitionPreferencesDialog *>(dialog);
        Ui::TransitionPreferencesDialog *form = preferences->form();
        // The blanks around the event must be gone from the stored text.
        form->te_Events->setPlainText("  tick ");
        form->te_Guard->setPlainText("In(1) > 2");
        form->te_Action->setPlainText("count++;");
        form->cbox_Visible->setChecked(true);
        return int(QDialog::Accepted);
    });
    t->editPreferences();
    const TransitionData *data = t->getTransitionData();
    QCOMPARE(data->events(), std::string("tick"));
    QCOMPARE(data->guard(), std::string("In(1) > 2"));
    QCOMPARE(data->action(), std::string("count++;"));
    QVERIFY(data->hmi().visible);
    // The label joins the events and the guard, with the guard in square brackets.
    QCOMPARE(t->guardLabel()->text(), QStringLiteral("tick [In(1) > 2]"));
    QVERIFY(t->guardLabel()->isVisible());
    // Labels shown again start at their default places.
    QCOMPARE(t->actionLabel()->pos(), actionPlace);
    // Three texts, the visibility and the labels' places make one step together.
    QCOMPARE(editor_->history.count(), 1);
    const QString after = editor_->savedDocument();

    editor_->history.undo();
    QCOMPARE(editor_->savedDocument(), before);
    // Undo has to hide the labels again as well as restore the texts.
    QVERIFY(!t->guardLabel()->isVisible());
    editor_->history.redo();
    QCOMPARE(editor_->savedDocument(), after);

    // Cancelled: nothing changes.
    editor_->manager.setDialogFunction([](QDialog *) { return int(QDialog::Rejected); });
    // The rejected dialog must add no step, so the count stays at 1 and the document is that of
    // the redo.
    t->editPreferences();
    QCOMPARE(editor_->history.count(), 1);
    QCOMPARE(editor_->savedDocument(), after);
}

void TestTransitionGestures::highlightSurvivesDeletedState()
{
    // The end handle remembers the lit state by id: once that state is gone
    // the handle neither touches it nor lights anything else.
    selectLine(1);
    mouse_->press(QPointF(378, 140));
    mouse_->move(QPointF(470, 410));
    QVERIFY(stateItem(4)->isCurrent());
    EndPointItem *end = transition(1)->endHandle();
    QCOMPARE(end->highlightedItem(), stateItem(4));
    // The state disappears in the middle of the drag, while the mouse button is still down.
    editor_->manager.deleteState(4);
    QVERIFY(!end->highlightedItem());
    // Moving on would normally take the light off the former state, whose item no longer exists.
    mouse_->move(QPointF(600, 300));
    mouse_->release(QPointF(600, 300));
    // The drop at (600, 300) hits no state, so the end stays open.
    QVERIFY(!transition(1)->getTargetState());
}

void TestTransitionGestures::startEndPassesOverHistoryState()
{
    // Inside an OR super state: regular 2 -> regular 3, history 4 between.
    OrvTest::MachineBuilder machine("o1{r2 r3 h4}");
    // Replaces the machine of init() in the same editor, so the mouse and the spy remain usable.
    machine.superState(1)->superHmi().width = 600;
    machine.superState(1)->superHmi().height = 400;
    OrvTest::placeState(machine.state(2), 150, 150);
    OrvTest::placeState(machine.state(3), 450, 150);
    OrvTest::placeState(machine.state(4), 300, 300, 40, 40, 20);
    // The line runs from the right edge of state 2, 150 + 72, to the left edge of state 3, 450 -
    // 72.
    OrvTest::drawLine(machine.addTransition(1, 5, 2, 3, 1), QPointF(222, 150), QPointF(378, 150));
    QVERIFY(editor_->loadMachine(machine.take()));
    editor_->manager.openSuperState(1);
    GraphicTransition *t = transition(5);
    selectLine(5);
    mouse_->press(QPointF(222, 150));
    mouse_->move(QPointF(260, 250));
    mouse_->move(QPointF(300, 300));
    QVERIFY(!stateItem(4)->isCurrent());
    // The two ends disagree about the same point: a history state can be entered by a transition
    // but cannot be the source of one.
    QCOMPARE(t->startHandle()->stateIdAt(QPointF(300, 300)), -1);
    QCOMPARE(t->endHandle()->stateIdAt(QPointF(300, 300)), 4);
    mouse_->release(QPointF(300, 300));
    // The start has left state 2 without finding another source, and it stays free where it was
    // dropped.
    QVERIFY(!t->getSourceState());
    QCOMPARE(t->startPoint(), QPointF(300, 300));
}

QTEST_MAIN(TestTransitionGestures)
#include "tst_transitiongestures.moc"
