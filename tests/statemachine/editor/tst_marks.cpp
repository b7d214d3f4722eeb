// Current and error marks and the simulation lock, seen on the canvas items
// and driven through the editing model and the canvas view.

#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "GraphicItems/LineItem.h"
#include "GraphicItems/StateItem.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "editor/FsmView.h"
#include "editor/PaletteButton.h"

#include "EditorFixture.h"
#include "MachineBuilder.h"
#include "TestEnvironment.h"
#include "ViewMouse.h"

#include <QSignalSpy>

namespace {

// Three levels: r1 and r7 on top with transition 1 between them; o2 holds
// r3 and o4, which holds r5 with transition 2 to itself and the initial
// state 6 with transition 3 to r5.
bool loadNestedMachine(OrvTest::EditorFixture &editor)
{
    // The numbers in the text are the state ids, and braces hold the content of a super state.
    // Positions are centres, counted within the level a state belongs to, so states 1 and 3 can
    // share one position.
    OrvTest::MachineBuilder machine("r1 o2{r3 o4{r5 i6}} r7");
    OrvTest::placeState(machine.state(1), 150, 150);
    OrvTest::placeState(machine.state(2), 400, 150);
    OrvTest::placeState(machine.state(7), 150, 400);
    OrvTest::placeState(machine.state(3), 150, 150);
    OrvTest::placeState(machine.state(4), 400, 150);
    OrvTest::placeState(machine.state(5), 300, 300);
    OrvTest::placeState(machine.state(6), 100, 100, 12, 12, 6);
    // The line runs from border to border: state 1 is centred at y 150 and ends 40 below, at 190,
    // and state 7 is centred at 400 and begins at 360. The click on this line in
    // lockRefusesEveryEdit() relies on these points.
    OrvTest::drawLine(machine.addTransition(-1, 1, 1, 7, 1), QPointF(150, 190), QPointF(150, 360));
    // The first argument is the super state that owns the transition, -1 for the top level, and
    // the second is the transition's id.
    OrvTest::drawLine(machine.addTransition(4, 2, 5, 5, 1), QPointF(372, 300), QPointF(300, 340));
    OrvTest::drawLine(machine.addTransition(4, 3, 6, 5), QPointF(100, 100), QPointF(228, 300));
    return editor.loadMachine(machine.take());
}

// The mark is passed as a member function, so one helper serves both isError and isCurrent. State
// 6 is left out because an initial state has no item to ask. Ids come back in ascending order,
// whatever order the marks were set in.
QList<int> statesMarked(const FsmManager &manager, bool (FsmItem::*mark)() const)
{
    QList<int> ids;
    for (int id : {1, 2, 3, 4, 5, 7}) {
        if ((manager.getGraphicState(id)->item()->*mark)())
            ids << id;
    }
    return ids;
}

QList<int> transitionsMarked(const FsmManager &manager, bool (FsmItem::*mark)() const)
{
    // Covers all three transitions of the nested machine, also those on levels that are not open,
    // since their line items can be asked as well.
    QList<int> ids;
    for (int id : {1, 2, 3}) {
        if ((manager.getGraphicTransition(id)->lineItem()->*mark)())
            ids << id;
    }
    return ids;
}

} // namespace

// Each test loads a machine into an editor of its own, so no mark, selection or lock passes from
// one test to the next.
class TestMarks : public QObject
{
    Q_OBJECT
private slots:
    void stateErrorMarksEnclosingSuperStates();
    void transitionError_data();
    void transitionError();
    void currentMarks();
    void lockRefusesEveryEdit();
    void lockHoldsEveryKindOfState_data();
    void lockHoldsEveryKindOfState();
};

void TestMarks::stateErrorMarksEnclosingSuperStates()
{
    OrvTest::EditorFixture editor;
    QVERIFY(loadNestedMachine(editor));
    // State 5 lies in 4, which lies in 2, so the error climbs to both; the sibling 3 and the top
    // states 1 and 7 stay unmarked.
    editor.manager.setStateError(5, true);
    QCOMPARE(statesMarked(editor.manager, &FsmItem::isError), (QList<int>{2, 4, 5}));
    // A mark set on a hidden level shows when the level is opened.
    editor.manager.openSuperState(2);
    editor.manager.openSuperState(4);
    QVERIFY(editor.scene.items().contains(editor.manager.getGraphicState(5)->item()));
    QVERIFY(editor.manager.getGraphicState(5)->item()->isError());

    // Taking the error back from state 5 must also take it from 4 and 2, which were marked only on
    // its account.
    editor.manager.setStateError(5, false);
    QCOMPARE(statesMarked(editor.manager, &FsmItem::isError), QList<int>());
    // An unknown id is ignored. The initial state 6 passes nothing on either: its enclosing states
    // 2 and 4 stay unmarked.
    editor.manager.setStateError(99, true);
    editor.manager.setStateError(6, true); // the initial state has no item
    QCOMPARE(statesMarked(editor.manager, &FsmItem::isError), QList<int>());
}

void TestMarks::transitionError_data()
{
    QTest::addColumn<int>("transition");
    QTest::addColumn<QList<int>>("states");
    // The expected states are the super states around the transition, not the states it connects:
    // transition 2 runs from state 5 to itself, yet only 2 and 4 are marked.
    QTest::newRow("top level") << 1 << QList<int>();
    QTest::newRow("two levels down") << 2 << QList<int>{2, 4};
    QTest::newRow("initial, two levels down") << 3 << QList<int>{2, 4};
}

void TestMarks::transitionError()
{
    QFETCH(int, transition);
    QFETCH(QList<int>, states);
    OrvTest::EditorFixture editor;
    QVERIFY(loadNestedMachine(editor));
    editor.manager.setTransitionError(transition, true);
    QCOMPARE(transitionsMarked(editor.manager, &FsmItem::isError), QList<int>{transition});
    QCOMPARE(statesMarked(editor.manager, &FsmItem::isError), states);

    // Adds an error on a state outside the others, so that clearAllErrors() has to remove state
    // and transition errors at once, on open and hidden levels alike.
    editor.manager.setStateError(7, true);
    editor.manager.clearAllErrors();
    QCOMPARE(transitionsMarked(editor.manager, &FsmItem::isError), QList<int>());
    QCOMPARE(statesMarked(editor.manager, &FsmItem::isError), QList<int>());
}

void TestMarks::currentMarks()
{
    OrvTest::EditorFixture editor;
    QVERIFY(loadNestedMachine(editor));
    editor.manager.setCurrentState(6, true); // initial: nothing to mark
    // No state or transition has the id 42; both calls must pass without leaving a mark, as the
    // lists below show.
    editor.manager.setCurrentState(42, true);
    editor.manager.setCurrentTransition(42, true);
    editor.manager.setCurrentState(5, true);
    editor.manager.setCurrentState(2, true);
    editor.manager.setCurrentTransition(2, true);
    // Current marks stay where they are set: no enclosing states.
    QCOMPARE(statesMarked(editor.manager, &FsmItem::isCurrent), (QList<int>{2, 5}));
    QCOMPARE(transitionsMarked(editor.manager, &FsmItem::isCurrent), QList<int>{2});
    QCOMPARE(statesMarked(editor.manager, &FsmItem::isError), QList<int>());

    editor.manager.setCurrentState(5, false);
    QCOMPARE(statesMarked(editor.manager, &FsmItem::isCurrent), QList<int>{2});
    // States and transitions are cleared separately: transition 2 keeps its mark until its own
    // clear call.
    editor.manager.clearCurrentStates();
    QCOMPARE(statesMarked(editor.manager, &FsmItem::isCurrent), QList<int>());
    QCOMPARE(transitionsMarked(editor.manager, &FsmItem::isCurrent), QList<int>{2});
    editor.manager.clearCurrentTransitions();
    QCOMPARE(transitionsMarked(editor.manager, &FsmItem::isCurrent), QList<int>());
}

// While a simulation runs, nothing a user does on the canvas changes the
// machine or selects anything; afterwards editing works again.
void TestMarks::lockRefusesEveryEdit()
{
    OrvTest::EditorFixture editor;
    QVERIFY(loadNestedMachine(editor));
    FsmView view;
    view.resize(800, 600);
    view.setFsmManager(&editor.manager);
    view.show();
    QSignalSpy added(&view, &FsmView::SI_AddItem);
    OrvTest::ViewMouse mouse(&view);
    // Taken before any mark is set. The later comparison therefore also shows that marks do not
    // get into the saved document.
    const QString before = editor.savedDocument();

    editor.manager.setCurrentState(1, true);
    editor.manager.setStateError(7, true);
    // Locking removes the current marks set earlier, here the one on state 1, so that a simulation
    // starts from a clean canvas. The error on state 7 stays.
    editor.manager.disableSelection();
    QVERIFY(editor.manager.isLocked());
    QCOMPARE(statesMarked(editor.manager, &FsmItem::isCurrent), QList<int>());
    editor.manager.setCurrentState(1, true); // the simulation marks

    mouse.click(QPointF(150, 150));                   // select a state
    mouse.drag(QPointF(150, 150), QPointF(250, 300)); // drag it
    // State 1 is centred at (150, 150) and reaches 72 to each side and 40 up and down, so (78,
    // 110) is its top left corner and (222, 150) the middle of its right edge.
    mouse.drag(QPointF(78, 110), QPointF(40, 80));    // resize it by a corner
    mouse.drag(QPointF(222, 150), QPointF(300, 150)); // draw a transition from an edge
    // Transition 1 runs down x = 150 from y 190 to 360, so this point lies on the line and clear
    // of both states.
    mouse.click(QPointF(150, 250));                   // select a transition
    mouse.drag(QPointF(10, 10), QPointF(700, 550));   // rubber band over everything
    QVERIFY(editor.scene.selectedItems().isEmpty());
    mouse.click(QPointF(600, 500), Qt::RightButton); // the canvas menu
    QVERIFY(editor.menus.isEmpty());
    // A drop from the palette does not pass through the canvas mouse events tried above, so it has
    // to be refused separately.
    PaletteButton state(QIcon(), QStringLiteral("State"), EditorItem_State);
    QVERIFY(!view.dropItem(&state, QPoint(300, 300)));

    // Three views of the same rule: no item was requested, no command was recorded and the
    // document is unchanged.
    QCOMPARE(added.count(), 0);
    QCOMPARE(editor.history.count(), 0);
    QCOMPARE(editor.savedDocument(), before);

    // Unlocking drops the current marks once more, including the one set on state 1 during the
    // lock.
    editor.manager.enableSelection();
    QVERIFY(!editor.manager.isLocked());
    QCOMPARE(statesMarked(editor.manager, &FsmItem::isCurrent), QList<int>());
    // Error marks are the check's: the lock leaves them.
    QCOMPARE(statesMarked(editor.manager, &FsmItem::isError), QList<int>{7});
    // The same gestures as before the unlock, now with effect. The click only selects, so the drag
    // accounts for the single history entry.
    mouse.click(QPointF(150, 150));
    QVERIFY(editor.manager.getGraphicState(1)->isSelected());
    mouse.drag(QPointF(150, 150), QPointF(250, 300));
    QCOMPARE(editor.history.count(), 1);
}

void TestMarks::lockHoldsEveryKindOfState_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QPointF>("centre");
    // Each centre must match the position given to the same id in the test below, or the mouse
    // would miss the state.
    QTest::newRow("history") << 2 << QPointF(100, 100);
    QTest::newRow("junction") << 3 << QPointF(250, 100);
    QTest::newRow("regular") << 4 << QPointF(150, 250);
}

// No kind of state can be selected or dragged during a simulation.
void TestMarks::lockHoldsEveryKindOfState()
{
    QFETCH(int, id);
    QFETCH(QPointF, centre);
    OrvTest::EditorFixture editor;
    OrvTest::MachineBuilder machine("o1{h2 j3 r4}");
    OrvTest::placeState(machine.state(1), 300, 200);
    // The content of state 1 is made 600 by 400, large enough for the three states placed in it.
    machine.superState(1)->superHmi().width = 600;
    machine.superState(1)->superHmi().height = 400;
    OrvTest::placeState(machine.state(2), 100, 100, 40, 40, 20);
    OrvTest::placeState(machine.state(3), 250, 100, 20, 20, 10);
    OrvTest::placeState(machine.state(4), 150, 250);
    QVERIFY(editor.loadMachine(machine.take()));
    // The states under test are on the inner level, so it is opened before the lock. Opening it
    // this way adds no history entry, as the count of 0 below confirms.
    editor.manager.openSuperState(1);
    FsmView view;
    view.resize(800, 600);
    view.setFsmManager(&editor.manager);
    view.show();
    OrvTest::ViewMouse mouse(&view);
    const QString before = editor.savedDocument();

    editor.manager.disableSelection();
    mouse.click(centre);
    QVERIFY(editor.scene.selectedItems().isEmpty());
    mouse.drag(centre, centre + QPointF(60, 40));
    QVERIFY(editor.scene.selectedItems().isEmpty());
    QCOMPARE(editor.history.count(), 0);
    QCOMPARE(editor.savedDocument(), before);

    editor.manager.enableSelection();
    // Shows that the point really hits the state; without this, a click that missed would pass the
    // checks made under the lock.
    mouse.click(centre);
    QVERIFY(editor.manager.getGraphicState(id)->isSelected());
}

ORV_TEST_MAIN(TestMarks)
#include "tst_marks.moc"
