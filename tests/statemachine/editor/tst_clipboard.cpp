// Copy, cut, paste and delete of a selection, across the levels of super
// states, compared by the saved documents before and after.

#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "GraphicItems/LineItem.h"
#include "GraphicItems/StateItem.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "editor/ClipboardCommands.h"

#include "EditorFixture.h"
#include "MachineBuilder.h"
#include "TestEnvironment.h"
#include "TransitionMachine.h"

#include <QtTest>

#include <vector>

using OrvTest::drawLine;
using OrvTest::placeState;

namespace {

using Ids = std::vector<int>;

// Top level: r1 -> r2 (1, priority 1), r1 -> o3 (2, priority 2),
// r1 -> r8 (3, priority 3), r2 -> r1 (4), o3 -> r8 (9, priority 1) and
// o3 -> r2 (10, priority 2). Inside o3: i4 -> r5 (5), r5 -> r6 (6) and
// r6 -> r7 (7). The AND super state a11 has the regions o12 {r13} and o14.
bool loadClipboardMachine(OrvTest::EditorFixture &editor)
{
    OrvTest::MachineBuilder machine("r1 r2 o3{i4 r5 r6 r7} r8 a11{o12{r13} o14}");
    placeState(machine.state(1), 150, 150);
    placeState(machine.state(2), 450, 150);
    placeState(machine.state(3), 300, 400);
    placeState(machine.state(8), 650, 400);
    placeState(machine.state(11), 300, 650);
    // The initial state as the editor makes it, at the start of its line.
    machine.state(4)->setName("");
    placeState(machine.state(4), 40, 40, 12, 12, 6);
    placeState(machine.state(5), 150, 150);
    placeState(machine.state(6), 400, 150);
    placeState(machine.state(7), 300, 350);
    placeState(machine.state(12), 100, 150);
    placeState(machine.state(13), 100, 100);
    placeState(machine.state(14), 300, 150);
    for (int id : {3, 12, 14}) {
        machine.superState(id)->superHmi().width = 600;
        machine.superState(id)->superHmi().height = 450;
    }
    machine.state(12)->setPriority(StatePriority(1));
    machine.state(14)->setPriority(StatePriority(2));

    drawLine(machine.addTransition(-1, 1, 1, 2, 1, "ready", "go();", "start"), QPointF(222, 140),
             QPointF(378, 140));
    drawLine(machine.addTransition(-1, 2, 1, 3, 2), QPointF(180, 190), QPointF(260, 360));
    drawLine(machine.addTransition(-1, 3, 1, 8, 3), QPointF(222, 170), QPointF(578, 390));
    drawLine(machine.addTransition(-1, 4, 2, 1, 1), QPointF(378, 170), QPointF(222, 180));
    drawLine(machine.addTransition(-1, 9, 3, 8, 1), QPointF(372, 400), QPointF(578, 400));
    drawLine(machine.addTransition(-1, 10, 3, 2, 2), QPointF(340, 360), QPointF(450, 190));
    drawLine(machine.addTransition(3, 5, 4, 5), QPointF(40, 40), QPointF(78, 120));
    drawLine(machine.addTransition(3, 6, 5, 6, 1), QPointF(222, 150), QPointF(328, 150));
    drawLine(machine.addTransition(3, 7, 6, 7, 1, "", "", ""), QPointF(400, 190), QPointF(320, 310));
    return editor.loadMachine(machine.take());
}

void select(FsmManager &manager, const Ids &states, const Ids &transitions = {})
{
    for (int id : states)
        manager.getGraphicState(id)->item()->setSelected(true);
    for (int id : transitions)
        manager.getGraphicTransition(id)->lineItem()->setSelected(true);
}

QPointF position(const FsmManager &manager, int id)
{
    const StateHmi &hmi = manager.getGraphicState(id)->stateData()->hmi();
    return QPointF(hmi.x, hmi.y);
}

// Source and target id of a transition; -1 for a free end.
QPair<int, int> ends(const FsmManager &manager, int transitionId)
{
    const TransitionData *data = manager.getGraphicTransition(transitionId)->getTransitionData();
    return {data->source() ? data->source()->id().rawValue() : -1,
            data->destination() ? data->destination()->id().rawValue() : -1};
}

} // namespace

class TestClipboard : public QObject
{
    Q_OBJECT
private slots:
    void pasteOffsetsAndIds_data();
    void pasteOffsetsAndIds();
    void pastedTransitionEnds_data();
    void pastedTransitionEnds();
    void pastedPrioritiesCountFromOne_data();
    void pastedPrioritiesCountFromOne();
    void pastedFramePrioritiesCountApart();
    void pasteSuperStateWithContent();
    void pasteChangesNothing_data();
    void pasteChangesNothing();
    void pasteKeepsOneInitialState();
    void pastedHistoryStateLeavesEndsFree();
    void removeSelectionUndoRedo_data();
    void removeSelectionUndoRedo();
    void removedTransitionReleasesPriority();
    void removedRegionLeavesItsPlace();
    void frameTransitionsGoWithTheirSuperState();
};

// Copy: each paste 50 further than the last; cut: the first paste lands
// where the state was. Each takes the lowest free id.
void TestClipboard::pasteOffsetsAndIds_data()
{
    QTest::addColumn<bool>("cut");
    QTest::addColumn<Ids>("ids");
    QTest::addColumn<double>("firstOffset");
    QTest::newRow("copy") << false << Ids{9, 10} << 50.0;
    QTest::newRow("cut") << true << Ids{2, 9} << 0.0;
}

void TestClipboard::pasteOffsetsAndIds()
{
    QFETCH(bool, cut);
    QFETCH(Ids, ids);
    QFETCH(double, firstOffset);
    OrvTest::EditorFixture editor;
    QVERIFY(loadClipboardMachine(editor));
    FsmManager &manager = editor.manager;
    const QPointF copied = position(manager, 2);
    select(manager, {2});
    cut ? manager.cut() : manager.copy();
    QCOMPARE(manager.getGraphicState(2) == nullptr, cut);
    const int entries = editor.history.count();

    for (int i = 0; i < 2; ++i) {
        manager.paste();
        QCOMPARE(editor.history.count(), entries + i + 1);
        QCOMPARE(editor.history.command(editor.history.count() - 1)->text(), QStringLiteral("Paste"));
        const GraphicState *pasted = manager.getGraphicState(ids[std::size_t(i)]);
        QVERIFY(pasted);
        QCOMPARE(pasted->stateData()->name(), std::string("S2"));
        const double offset = firstOffset + 50.0 * i;
        QCOMPARE(position(manager, pasted->id()), copied + QPointF(offset, offset));
        QCOMPARE(pasted->item()->scene(), &editor.scene);
    }
}

void TestClipboard::pastedTransitionEnds_data()
{
    QTest::addColumn<Ids>("states");
    QTest::addColumn<int>("source"); // -1: a free end
    QTest::addColumn<int>("target");
    // State ids 9 and 10 are free.
    QTest::newRow("both ends copied") << Ids{1, 2} << 9 << 10;
    QTest::newRow("source copied") << Ids{1} << 9 << -1;
    QTest::newRow("target copied") << Ids{2} << -1 << 9;
    QTest::newRow("no end copied") << Ids{} << -1 << -1;
}

void TestClipboard::pastedTransitionEnds()
{
    QFETCH(Ids, states);
    QFETCH(int, source);
    QFETCH(int, target);
    OrvTest::EditorFixture editor;
    QVERIFY(loadClipboardMachine(editor));
    FsmManager &manager = editor.manager;
    select(manager, states, {1});
    manager.copy();
    manager.paste();

    // Transition ids 1 to 7, 9 and 10 are taken.
    QCOMPARE(manager.firstFreeTransitionId(), 11);
    QCOMPARE(ends(manager, 8), qMakePair(source, target));
    const TransitionData *pasted = manager.getGraphicTransition(8)->getTransitionData();
    QCOMPARE(pasted->guard(), std::string("ready"));
    QCOMPARE(pasted->priority().value(), 1);
    QCOMPARE(pasted->hmi().startPoint, QPointF(272, 190));
}

void TestClipboard::pastedPrioritiesCountFromOne_data()
{
    QTest::addColumn<Ids>("copied");   // transitions copied with r1 and r2
    QTest::addColumn<QString>("pasted"); // the pasted ones, id:priority
    // r1 -> r2: 1 with priority 3, 2 with 1, 3 with 2.
    QTest::newRow("the second alone") << Ids{3} << "4:1";
    QTest::newRow("the last two") << Ids{1, 3} << "4:2 5:1";
    QTest::newRow("all three") << Ids{1, 2, 3} << "4:3 5:1 6:2";
}

// Pasted transitions are numbered 1..n at their new source in the order of
// their old priorities, so that a transition drawn next from it takes n + 1.
void TestClipboard::pastedPrioritiesCountFromOne()
{
    QFETCH(Ids, copied);
    QFETCH(QString, pasted);
    OrvTest::EditorFixture editor;
    OrvTest::MachineBuilder machine("r1 r2");
    placeState(machine.state(1), 150, 150);
    placeState(machine.state(2), 450, 150);
    drawLine(machine.addTransition(-1, 1, 1, 2, 3), QPointF(222, 130), QPointF(378, 130));
    drawLine(machine.addTransition(-1, 2, 1, 2, 1), QPointF(222, 150), QPointF(378, 150));
    drawLine(machine.addTransition(-1, 3, 1, 2, 2), QPointF(222, 170), QPointF(378, 170));
    QVERIFY(editor.loadMachine(machine.take()));
    FsmManager &manager = editor.manager;
    select(manager, {1, 2}, copied);
    manager.copy();
    const QString before = editor.savedDocument();
    manager.paste();
    const QString after = editor.savedDocument();

    QStringList priorities;
    for (const auto &entry : OrvTest::priorities(manager)) {
        if (entry.first > 3)
            priorities << QStringLiteral("%1:%2").arg(entry.first).arg(entry.second);
    }
    QCOMPARE(priorities.join(QLatin1Char(' ')), pasted);
    QVERIFY(editor.undoRedoGives(before, after));
}

// A super state's transitions on its own level and those from the frame of
// its content are numbered apart: each pasted source keeps 1..n.
void TestClipboard::pastedFramePrioritiesCountApart()
{
    OrvTest::EditorFixture editor;
    OrvTest::MachineBuilder machine("r1 o2{r3}");
    placeState(machine.state(1), 150, 150);
    placeState(machine.state(2), 450, 150);
    placeState(machine.state(3), 200, 150);
    machine.superState(2)->superHmi().width = 600;
    machine.superState(2)->superHmi().height = 400;
    drawLine(machine.addTransition(-1, 1, 2, 1, 1, "", "", "halt"), QPointF(378, 150), QPointF(222, 150));
    drawLine(machine.addTransition(2, 2, 2, 3, 1), QPointF(0, 130), QPointF(128, 130));
    drawLine(machine.addTransition(2, 3, 2, 3, 2), QPointF(0, 170), QPointF(128, 170));
    QVERIFY(editor.loadMachine(machine.take()));
    FsmManager &manager = editor.manager;
    select(manager, {1, 2}, {1});
    manager.copy();
    const QString before = editor.savedDocument();
    manager.paste();
    const QString after = editor.savedDocument();

    // States 1 -> 4, 2 -> 5 with 3 -> 6; the frame's transitions 2 and 3
    // become 4 and 5, halt becomes 6.
    QCOMPARE(ends(manager, 6), qMakePair(5, 4));
    QCOMPARE(OrvTest::priorityText(manager), std::string("1:1 6:1"));
    manager.openSuperState(5);
    QCOMPARE(OrvTest::priorityText(manager), std::string("4:1 5:2"));
    manager.closeSuperState();
    QVERIFY(editor.undoRedoGives(before, after));
}

// The super state and all of its content get fresh ids; only the super
// state moves. One undo removes it all; redo brings back the same ids.
void TestClipboard::pasteSuperStateWithContent()
{
    OrvTest::EditorFixture editor;
    QVERIFY(loadClipboardMachine(editor));
    FsmManager &manager = editor.manager;
    select(manager, {3, 8}, {9});
    manager.copy();
    const QString before = editor.savedDocument();
    manager.paste();
    const QString after = editor.savedDocument();

    // 3 -> 9, its content r5, r6, r7 -> 10, 15, 16 and a new initial
    // state 17 with the initial transition, then 8 -> 18.
    QCOMPARE(position(manager, 9), position(manager, 3) + QPointF(50, 50));
    QCOMPARE(position(manager, 18), position(manager, 8) + QPointF(50, 50));
    QCOMPARE(manager.getStateType(17), int(StateData::Initial));
    const StateMachineData *level = asSuperState(manager.getGraphicState(9)->stateData())->stateMachine();
    const std::pair<int, int> inner[] = {{5, 10}, {6, 15}, {7, 16}};
    for (const auto &pair : inner) {
        QVERIFY(level->findState(StateId(pair.second)));
        QCOMPARE(position(manager, pair.second), position(manager, pair.first));
    }
    QCOMPARE(ends(manager, 8), qMakePair(17, 10)); // the initial transition
    QCOMPARE(ends(manager, 11), qMakePair(10, 15));
    QCOMPARE(ends(manager, 12), qMakePair(15, 16));
    QCOMPARE(ends(manager, 13), qMakePair(9, 18)); // o3 -> r8
    QCOMPARE(manager.getGraphicTransition(11)->getTransitionData()->hmi().startPoint, QPointF(222, 150));
    // The inner level stays off the canvas; the actual level is back.
    QVERIFY(!manager.getGraphicState(10)->item()->scene());
    QCOMPARE(manager.getOpenSuperStateId(), -1);
    QVERIFY(editor.undoRedoGives(before, after));

    // The same clipboard again, 100 away.
    manager.paste();
    QCOMPARE(position(manager, 19), position(manager, 3) + QPointF(100, 100));
}

void TestClipboard::pasteChangesNothing_data()
{
    QTest::addColumn<bool>("copyFirst");
    QTest::addColumn<int>("opened"); // -1: the top level
    QTest::newRow("empty clipboard") << false << -1;
    QTest::newRow("nothing was selected") << true << -1;
    QTest::newRow("AND super state shown") << true << 11;
}

void TestClipboard::pasteChangesNothing()
{
    QFETCH(bool, copyFirst);
    QFETCH(int, opened);
    OrvTest::EditorFixture editor;
    QVERIFY(loadClipboardMachine(editor));
    FsmManager &manager = editor.manager;
    if (copyFirst && opened != -1)
        select(manager, {2});
    if (copyFirst)
        manager.copy();
    QCOMPARE(manager.canPaste(), copyFirst && opened != -1);
    if (opened != -1)
        manager.openSuperState(opened);
    const QString before = editor.savedDocument();
    const int entries = editor.history.count();
    manager.paste();
    QCOMPARE(editor.history.count(), entries);
    QCOMPARE(editor.savedDocument(), before);
}

// A level takes one initial state: a pasted initial transition where there
// is one already is left out with its initial state, the rest is pasted.
void TestClipboard::pasteKeepsOneInitialState()
{
    OrvTest::EditorFixture editor;
    QVERIFY(loadClipboardMachine(editor));
    FsmManager &manager = editor.manager;
    manager.openSuperState(3);
    select(manager, {5}, {5});
    manager.copy();
    manager.paste();
    const StateMachineData *level = manager.actualStateMachine();
    QCOMPARE(level->findState(StateId(9))->name(), std::string("S5"));
    QVERIFY(!manager.getGraphicTransition(8));
    QCOMPARE(manager.firstFreeTransitionId(), 8);

    // The top level has none: there the initial state comes along.
    manager.closeSuperState();
    manager.paste();
    QCOMPARE(ends(manager, 8), qMakePair(15, 10));
    QCOMPARE(manager.getStateType(15), int(StateData::Initial));
    QCOMPARE(position(manager, 10), position(manager, 5) + QPointF(100, 100));
}

// The top level takes no history state: the pasted transition to it keeps
// a free end rather than one on another pasted state.
void TestClipboard::pastedHistoryStateLeavesEndsFree()
{
    OrvTest::EditorFixture editor;
    OrvTest::MachineBuilder machine("o1{h2 r3}");
    placeState(machine.state(1), 200, 200);
    placeState(machine.state(2), 60, 60, 20, 20, 10);
    placeState(machine.state(3), 250, 150);
    drawLine(machine.addTransition(1, 1, 3, 2, 1), QPointF(178, 150), QPointF(70, 60));
    QVERIFY(editor.loadMachine(machine.take()));
    FsmManager &manager = editor.manager;
    manager.openSuperState(1);
    select(manager, {2, 3}, {1});
    manager.copy();
    manager.closeSuperState();
    manager.paste();

    QCOMPARE(manager.getStateType(4), int(StateData::Regular));
    QVERIFY(!manager.getGraphicState(5));
    QCOMPARE(ends(manager, 2), qMakePair(4, -1));
    const QString after = editor.savedDocument();
    editor.history.undo();
    QVERIFY(!manager.getGraphicState(4) && !manager.getGraphicTransition(2));
    editor.history.redo();
    QCOMPARE(editor.savedDocument(), after);
}

void TestClipboard::removeSelectionUndoRedo_data()
{
    QTest::addColumn<bool>("cut");
    QTest::addColumn<int>("opened"); // -1: the top level
    QTest::addColumn<Ids>("states");
    QTest::addColumn<Ids>("transitions");
    QTest::addColumn<Ids>("removed"); // states that must be gone
    QTest::newRow("super state with content") << false << -1 << Ids{3} << Ids{} << Ids{3, 4, 5, 6, 7};
    QTest::newRow("cut of states and transitions") << true << -1 << Ids{1, 3} << Ids{4, 1} << Ids{1, 3, 5};
    QTest::newRow("inside an opened super state") << false << 3 << Ids{6} << Ids{5} << Ids{4, 6};
    QTest::newRow("region of an AND super state") << true << 11 << Ids{12} << Ids{} << Ids{12, 13};
    QTest::newRow("nothing selected") << false << -1 << Ids{} << Ids{} << Ids{};
}

// Undo gives back the document as it was, ids, content, transition ends and
// priorities included; redo removes it all again.
void TestClipboard::removeSelectionUndoRedo()
{
    QFETCH(bool, cut);
    QFETCH(int, opened);
    QFETCH(Ids, states);
    QFETCH(Ids, transitions);
    QFETCH(Ids, removed);
    OrvTest::EditorFixture editor;
    QVERIFY(loadClipboardMachine(editor));
    FsmManager &manager = editor.manager;
    if (opened != -1)
        manager.openSuperState(opened);
    select(manager, states, transitions);
    const int entries = editor.history.count();
    const QString before = editor.savedDocument();
    cut ? manager.cut() : manager.deleteSelection();

    const bool changed = !states.empty() || !transitions.empty();
    QCOMPARE(editor.history.count(), entries + (changed ? 1 : 0));
    for (int id : removed)
        QCOMPARE(manager.getStateType(id), int(StateData::SuperOr)); // no such state
    if (!changed) {
        QCOMPARE(editor.savedDocument(), before);
        return;
    }
    QCOMPARE(manager.getOpenSuperStateId(), opened);
    QVERIFY(editor.undoRedoGives(before, editor.savedDocument()));
}

// The source's other transitions move down; undo gives the old numbers back.
void TestClipboard::removedTransitionReleasesPriority()
{
    OrvTest::EditorFixture editor;
    QVERIFY(loadClipboardMachine(editor));
    FsmManager &manager = editor.manager;
    const std::string before = OrvTest::priorityText(manager);
    QCOMPARE(before, std::string("1:1 2:2 3:3 4:1 9:1 10:2"));
    select(manager, {}, {1});
    manager.deleteSelection();
    QCOMPARE(OrvTest::priorityText(manager), std::string("2:1 3:2 4:1 9:1 10:2"));
    editor.history.undo();
    QCOMPARE(OrvTest::priorityText(manager), before);

    // A removed state releases the priorities of what left it.
    select(manager, {3});
    manager.deleteSelection();
    QCOMPARE(OrvTest::priorityText(manager), std::string("1:1 2:2 3:3 4:1 9:-1 10:-1"));
    QCOMPARE(ends(manager, 9), qMakePair(-1, 8));
    editor.history.undo();
    QCOMPARE(OrvTest::priorityText(manager), before);
    QCOMPARE(ends(manager, 9), qMakePair(3, 8));
}

// The regions after a removed one move up in priority; undo puts them back.
void TestClipboard::removedRegionLeavesItsPlace()
{
    OrvTest::EditorFixture editor;
    QVERIFY(loadClipboardMachine(editor));
    FsmManager &manager = editor.manager;
    manager.openSuperState(11);
    select(manager, {12});
    manager.deleteSelection();
    QCOMPARE(manager.getGraphicState(14)->stateData()->priority().value(), 1);
    editor.history.undo();
    QCOMPARE(manager.getGraphicState(12)->stateData()->priority().value(), 1);
    QCOMPARE(manager.getGraphicState(14)->stateData()->priority().value(), 2);
}

// Transitions of a super state's content that start or end on its frame:
// a pasted copy attaches them to the new super state, a removal and its
// undo take them along, and one removed alone gives up its priority on the
// frame.
void TestClipboard::frameTransitionsGoWithTheirSuperState()
{
    OrvTest::EditorFixture editor;
    OrvTest::MachineBuilder machine("r1 o2{r3 r4}");
    placeState(machine.state(1), 150, 150);
    placeState(machine.state(2), 450, 150);
    placeState(machine.state(3), 150, 150);
    placeState(machine.state(4), 400, 150);
    machine.superState(2)->superHmi().width = 600;
    machine.superState(2)->superHmi().height = 400;
    drawLine(machine.addTransition(-1, 1, 1, 2, 1), QPointF(222, 150), QPointF(378, 150));
    drawLine(machine.addTransition(2, 2, 2, 3, 1), QPointF(0, 150), QPointF(78, 150));
    drawLine(machine.addTransition(2, 3, 2, 4, 2), QPointF(300, 0), QPointF(400, 110));
    drawLine(machine.addTransition(2, 4, 4, 2, 1), QPointF(472, 150), QPointF(600, 150));
    QVERIFY(editor.loadMachine(machine.take()));
    FsmManager &manager = editor.manager;
    const QString loaded = editor.savedDocument();

    select(manager, {1, 2}, {1});
    manager.copy();
    manager.paste();
    // States 1 -> 5, 2 -> 6 with 3 -> 7 and 4 -> 8; transitions 2, 3, 4
    // of the content come first (5, 6, 7), then 1 (8).
    QCOMPARE(ends(manager, 5), qMakePair(6, 7));
    QCOMPARE(ends(manager, 6), qMakePair(6, 8));
    QCOMPARE(ends(manager, 7), qMakePair(8, 6));
    QCOMPARE(ends(manager, 8), qMakePair(5, 6));
    QVERIFY(editor.undoRedoGives(loaded, editor.savedDocument()));
    editor.history.undo();

    manager.deleteSelection();
    QVERIFY(!manager.getGraphicTransition(4));
    QVERIFY(editor.undoRedoGives(loaded, editor.savedDocument()));
    editor.history.undo();

    manager.openSuperState(2);
    select(manager, {}, {2});
    manager.deleteSelection();
    QCOMPARE(OrvTest::priorityText(manager), std::string("3:1 4:1"));
    QVERIFY(editor.undoRedoGives(loaded, editor.savedDocument()));
}

ORV_TEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
