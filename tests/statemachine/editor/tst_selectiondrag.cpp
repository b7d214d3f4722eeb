// Drags of a selection that holds transition lines and labels besides
// states, by real mouse events on the canvas: what moves, which ends come
// loose, and the one "Move items" step that undoes it all.

#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/TransitionData.h"
#include "GraphicItems/LineItem.h"
#include "GraphicItems/StateItem.h"
#include "GraphicItems/TextItem.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "editor/Command.h"
#include "editor/TransitionCommands.h"

#include "CanvasView.h"
#include "MachineBuilder.h"
#include "TestEnvironment.h"
#include "TransitionMachine.h"

#include <QtTest>

#include <map>

namespace {

const QPointF Offset(30, 40);

// Where every movable thing of the fixture machine is.
struct Positions
{
    std::map<int, QPointF> states;
    std::map<int, std::vector<QPointF>> transitions; // start, middle, end, action label, guard label
    // Each label's place relative to its default place beside the line.
    std::map<int, std::vector<QPointF>> labelOffsets; // action, guard
};

// The transition machine on a canvas view (see TransitionMachine.h).
struct Canvas : OrvTest::CanvasView
{
    Canvas()
    {
        loaded = OrvTest::loadTransitionMachine(editor);
        show(QSize(1000, 700));
    }

    GraphicTransition *transition(int id) const { return editor.manager.getGraphicTransition(id); }

    // Items by name: "s2" state 2, "t1" the line of transition 1, "a1" and
    // "g1" its action and guard label.
    QGraphicsItem *item(const QString &name) const
    {
        const int id = name.mid(1).toInt();
        switch (name.at(0).toLatin1()) {
        case 's': return editor.manager.getGraphicState(id)->item();
        case 't': return transition(id)->lineItem();
        case 'a': return transition(id)->actionLabel();
        case 'g': return transition(id)->guardLabel();
        default: return nullptr;
        }
    }
    void select(const QString &names) const
    {
        for (const QString &name : names.split(QLatin1Char(' ')))
            item(name)->setSelected(true);
    }
    bool selected(const QString &name) const { return item(name)->isSelected(); }

    Positions positions() const
    {
        Positions p;
        for (int id : {2, 3, 4})
            p.states[id] = editor.manager.getGraphicState(id)->pos();
        for (int id : {1, 2, 3, 5, 6}) {
            const GraphicTransition *t = transition(id);
            p.transitions[id] = {t->startPoint(), t->middlePoint(), t->endPoint(), t->actionLabel()->pos(),
                                 t->guardLabel()->pos()};
            p.labelOffsets[id] = {t->actionLabel()->pos() - t->defaultActionPosition(),
                                  t->guardLabel()->pos() - t->defaultGuardPosition()};
        }
        return p;
    }

    // Each transition as "id:source>target" by state ids, -1 for a free end.
    QString ends() const
    {
        std::vector<const TransitionData *> transitions;
        static_cast<const StateMachineData *>(editor.manager.actualStateMachine())->getTransitions(transitions);
        QStringList text;
        for (const TransitionData *t : transitions) {
            text << QStringLiteral("%1:%2>%3")
                        .arg(t->id().value())
                        .arg(t->source() ? t->source()->id().value() : -1)
                        .arg(t->destination() ? t->destination()->id().value() : -1);
        }
        return text.join(QLatin1Char(' '));
    }
};

const QString Ends = QStringLiteral("1:2>3 2:2>4 3:2>5 4:5>6 5:1>2 6:3>4");
const QString Priorities = QStringLiteral("1:1 2:2 3:3 4:1 5:-1 6:1");

QPointF moved(const QPointF &p, bool moves)
{
    return moves ? p + Offset : p;
}

} // namespace

class TestSelectionDrag : public QObject
{
    Q_OBJECT
private slots:
    void dragMovesSelectionAsOneStep_data();
    void dragMovesSelectionAsOneStep();
    void rubberBandSelectionMovesTogether();
    void lineAloneMovesOnlyWhenFree();
    void undoReturnsToWhereTheDragStarted();
    void junctionsCarryTheLineBetweenThem();
    void junctionDragUndoesExactly_data();
    void junctionDragUndoesExactly();
    void labelsFollowDraggedStates_data();
    void labelsFollowDraggedStates();
    void itemGesturesLeaveTheSelection_data();
    void itemGesturesLeaveTheSelection();
};

void TestSelectionDrag::dragMovesSelectionAsOneStep_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QString>("ends");
    QTest::addColumn<QString>("priorities");
    QTest::addColumn<int>("children"); // with the moves of the labels that follow their lines

    // Transition 1 runs from state 2 (150, 150) to state 3 (450, 150); its
    // line passes (270, 140), its action label starts at (260, 90).
    QTest::newRow("source state and line: the target comes loose")
        << "s2 t1" << QPointF(150, 150) << "1:2>-1 2:2>4 3:2>5 4:5>6 5:1>2 6:3>4" << Priorities << 5;
    QTest::newRow("target state and line: the source comes loose, priorities close up")
        << "s3 t1" << QPointF(450, 150) << "1:-1>3 2:2>4 3:2>5 4:5>6 5:1>2 6:3>4"
        << "1:-1 2:1 3:2 4:1 5:-1 6:1" << 5;
    QTest::newRow("line with both of its states") << "s2 s3 t1" << QPointF(150, 150) << Ends << Priorities << 5;
    QTest::newRow("line and label without states: both ends come loose")
        << "t1 a1" << QPointF(265, 95) << "1:-1>-1 2:2>4 3:2>5 4:5>6 5:1>2 6:3>4"
        << "1:-1 2:1 3:2 4:1 5:-1 6:1" << 5;
    QTest::newRow("labels only") << "a1 g1" << QPointF(265, 95) << Ends << Priorities << 2;
    QTest::newRow("initial transition with its target")
        << "s2 t5" << QPointF(150, 150) << Ends << Priorities << 4;
}

void TestSelectionDrag::dragMovesSelectionAsOneStep()
{
    QFETCH(QString, selection);
    QFETCH(QPointF, from);
    QFETCH(QString, ends);
    QFETCH(QString, priorities);
    QFETCH(int, children);
    Canvas canvas;
    QVERIFY(canvas.loaded);
    QCOMPARE(canvas.ends(), Ends);
    canvas.select(selection);
    const QString before = canvas.editor.savedDocument();
    const Positions start = canvas.positions();

    canvas.mouse.drag(from, from + Offset, 3);

    QCOMPARE(canvas.editor.history.count(), 1);
    const auto *command = static_cast<const CompositeCommand *>(canvas.editor.history.command(0));
    QCOMPARE(command->text(), QStringLiteral("Move items"));
    QCOMPARE(command->count(), children);
    QCOMPARE(canvas.ends(), ends);
    QCOMPARE(QString::fromStdString(OrvTest::priorityText(canvas.editor.manager)), priorities);
    // The selection moved whole; an unselected transition's end moved with
    // its state when that was selected, and its shown labels that were not
    // selected followed their line.
    const Positions end = canvas.positions();
    for (const auto &state : start.states) {
        const bool moves = canvas.selected(QStringLiteral("s%1").arg(state.first));
        QCOMPARE(end.states.at(state.first), moved(state.second, moves));
    }
    for (const auto &transition : start.transitions) {
        const int id = transition.first;
        const std::vector<QPointF> &p = transition.second;
        const bool line = canvas.selected(QStringLiteral("t%1").arg(id));
        const GraphicState *source = canvas.transition(id)->getSourceState();
        const GraphicState *target = canvas.transition(id)->getTargetState();
        const bool sourceMoves = line || (source && source->isSelected());
        const bool targetMoves = line || (target && target->isSelected());
        const std::vector<QPointF> expected = {moved(p[0], sourceMoves), moved(p[1], line),
                                               moved(p[2], targetMoves)};
        QCOMPARE(std::vector<QPointF>(end.transitions.at(id).begin(), end.transitions.at(id).begin() + 3),
                 expected);
        for (int label : {0, 1}) {
            const QGraphicsItem *item = canvas.item(QStringLiteral("%1%2").arg(label == 0 ? 'a' : 'g').arg(id));
            if (item->isSelected() || !item->isVisible())
                QCOMPARE(end.transitions.at(id)[3 + label], moved(p[3 + label], item->isSelected()));
            else
                QCOMPARE(end.labelOffsets.at(id)[label], start.labelOffsets.at(id)[label]);
        }
    }

    const QString after = canvas.editor.savedDocument();
    QVERIFY(after != before);
    QVERIFY(canvas.editor.undoRedoGives(before, after));
    canvas.editor.history.undo();
    QCOMPARE(canvas.ends(), Ends);
    QCOMPARE(QString::fromStdString(OrvTest::priorityText(canvas.editor.manager)), Priorities);
}

// A rubber band over two states takes the line between them and its
// labels along; the drag moves the five of them as one step.
void TestSelectionDrag::rubberBandSelectionMovesTogether()
{
    Canvas canvas;
    QVERIFY(canvas.loaded);
    const QString before = canvas.editor.savedDocument();
    canvas.mouse.drag(QPointF(540, 205), QPointF(60, 60));
    QList<QGraphicsItem *> band;
    for (const char *name : {"s2", "s3", "t1", "a1", "g1"})
        band << canvas.item(name);
    QCOMPARE(canvas.editor.scene.selectedItems().size(), band.size());
    for (QGraphicsItem *item : band)
        QVERIFY(item->isSelected());

    canvas.mouse.drag(QPointF(450, 150), QPointF(450, 150) + Offset, 4);
    QCOMPARE(canvas.editor.history.count(), 1);
    QCOMPARE(static_cast<const CompositeCommand *>(canvas.editor.history.command(0))->count(), 5);
    QCOMPARE(canvas.ends(), Ends);
    QCOMPARE(canvas.transition(1)->startPoint(), QPointF(222, 140) + Offset);
    QCOMPARE(canvas.transition(1)->actionLabel()->pos(), QPointF(260, 90) + Offset);
    const QString after = canvas.editor.savedDocument();
    QVERIFY(canvas.editor.undoRedoGives(before, after));
}

// A lone line attached to a state does not move; once both of its ends
// are free it moves with its handles.
void TestSelectionDrag::lineAloneMovesOnlyWhenFree()
{
    Canvas canvas;
    QVERIFY(canvas.loaded);
    const QString attached = canvas.editor.savedDocument();
    canvas.select(QStringLiteral("t1"));
    canvas.mouse.drag(QPointF(270, 140), QPointF(270, 140) + Offset, 3);
    QCOMPARE(canvas.editor.history.count(), 0);
    QCOMPARE(canvas.editor.savedDocument(), attached);

    canvas.editor.manager.disconnectTransitionSource(1);
    canvas.editor.manager.disconnectTransitionDestination(1);
    const QString before = canvas.editor.savedDocument();
    canvas.mouse.drag(QPointF(270, 140), QPointF(270, 140) + Offset, 3);
    QCOMPARE(canvas.editor.history.count(), 1);
    // The line and its two labels.
    QCOMPARE(static_cast<const CompositeCommand *>(canvas.editor.history.command(0))->count(), 3);
    QCOMPARE(canvas.transition(1)->startPoint(), QPointF(222, 140) + Offset);
    QCOMPARE(canvas.transition(1)->middlePoint(), QPointF(300, 140) + Offset);
    QCOMPARE(canvas.transition(1)->endPoint(), QPointF(378, 140) + Offset);
    QVERIFY(canvas.editor.undoRedoGives(before, canvas.editor.savedDocument()));
}

// The middle handle of a selected line dragged on its own first: undoing
// the drag of the selection puts the line back where the handle left it.
void TestSelectionDrag::undoReturnsToWhereTheDragStarted()
{
    Canvas canvas;
    QVERIFY(canvas.loaded);
    canvas.select(QStringLiteral("s2 s3 t1"));
    canvas.mouse.drag(QPointF(300, 140), QPointF(300, 100), 2);
    QCOMPARE(canvas.transition(1)->middlePoint(), QPointF(300, 100));
    QCOMPARE(canvas.editor.history.count(), 1);
    const QString before = canvas.editor.savedDocument();

    canvas.mouse.drag(QPointF(150, 150), QPointF(150, 150) + Offset, 3);
    QCOMPARE(canvas.editor.history.count(), 2);
    QCOMPARE(canvas.transition(1)->middlePoint(), QPointF(300, 100) + Offset);
    QVERIFY(canvas.editor.undoRedoGives(before, canvas.editor.savedDocument()));
}

// A junction puts the ends of its transitions onto its circle (radius 10)
// where it stands: the line between two dragged junctions keeps its ends on
// them.
void TestSelectionDrag::junctionsCarryTheLineBetweenThem()
{
    Canvas canvas;
    QVERIFY(canvas.loaded);
    canvas.select(QStringLiteral("s5 s6 t4"));
    const GraphicTransition *t = canvas.transition(4);
    // Its middle handle moved first puts both ends onto the circles.
    canvas.mouse.drag(t->middlePoint(), t->middlePoint() + QPointF(0, -10), 2);
    const QString before = canvas.editor.savedDocument();
    const QPointF middle = t->middlePoint();

    canvas.mouse.drag(QPointF(150, 400), QPointF(150, 400) + Offset, 3);
    QCOMPARE(canvas.editor.history.count(), 2);
    QCOMPARE(canvas.ends(), Ends);
    QCOMPARE(t->middlePoint(), middle + Offset);
    const auto onCircle = [](const QPointF &point, const QPointF &centre) {
        return qAbs(QLineF(point, centre).length() - 10.0) < 1e-6;
    };
    QVERIFY(onCircle(t->startPoint(), QPointF(150, 400) + Offset));
    QVERIFY(onCircle(t->endPoint(), QPointF(300, 520) + Offset));
    QVERIFY(canvas.editor.undoRedoGives(before, canvas.editor.savedDocument()));
}

void TestSelectionDrag::junctionDragUndoesExactly_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QPointF>("from");
    QTest::newRow("junction") << "s2" << QPointF(500, 100);
    QTest::newRow("junction with its line") << "s2 t2" << QPointF(500, 100);
    QTest::newRow("middle handle of a line") << "t1" << QPointF(400, 40);
}

// Ends that a document placed on a junction's circle, though not where the
// junction would put them, come back exactly where they were on undo.
void TestSelectionDrag::junctionDragUndoesExactly()
{
    QFETCH(QString, selection);
    QFETCH(QPointF, from);
    OrvTest::CanvasView canvas;
    OrvTest::MachineBuilder machine("r1 j2 j3");
    OrvTest::placeState(machine.state(1), 200, 100);
    OrvTest::placeState(machine.state(2), 500, 100, 20, 20, 10);
    OrvTest::placeState(machine.state(3), 500, 300, 20, 20, 10);
    TransitionData *bent = machine.addTransition(-1, 1, 1, 2, 1);
    OrvTest::drawLine(bent, QPointF(272, 100), QPointF(490, 100));
    bent->hmi().controlPoint = QPointF(400, 40);
    TransitionData *down = machine.addTransition(-1, 2, 2, 3, 1);
    OrvTest::drawLine(down, QPointF(500, 110), QPointF(500, 290));
    down->hmi().controlPoint = QPointF(560, 200);
    QVERIFY(canvas.editor.loadMachine(machine.take()));
    canvas.show(QSize(900, 500));
    FsmManager &manager = canvas.editor.manager;
    for (const QString &name : selection.split(QLatin1Char(' '))) {
        const int id = name.mid(1).toInt();
        QGraphicsItem *item = name.startsWith(QLatin1Char('s'))
                                  ? static_cast<QGraphicsItem *>(manager.getGraphicState(id)->item())
                                  : manager.getGraphicTransition(id)->lineItem();
        item->setSelected(true);
    }
    const QString before = canvas.editor.savedDocument();

    canvas.mouse.drag(from, from + Offset, 3);
    QCOMPARE(canvas.editor.history.count(), 1);
    const QString after = canvas.editor.savedDocument();
    QVERIFY(after != before);
    QVERIFY(canvas.editor.undoRedoGives(before, after));
}

void TestSelectionDrag::labelsFollowDraggedStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("transition"); // ends at the state, its labels shown
    QTest::newRow("regular state") << 3 << 1;
    QTest::newRow("junction") << 5 << 3;
}

// A dragged state takes the ends of its transitions along and their labels
// follow; one undo puts the state, the ends and the labels back.
void TestSelectionDrag::labelsFollowDraggedStates()
{
    QFETCH(int, state);
    QFETCH(int, transition);
    Canvas canvas;
    QVERIFY(canvas.loaded);
    GraphicTransition *t = canvas.transition(transition);
    TransitionPreferences shown(t->getTransitionData());
    shown.labelsVisible = true;
    canvas.editor.manager.setTransitionPreferences(shown);
    // The junction's other line gets its ends onto the circles first.
    canvas.select(QStringLiteral("t4"));
    canvas.mouse.drag(canvas.transition(4)->middlePoint(), canvas.transition(4)->middlePoint() + QPointF(0, -10), 2);
    canvas.editor.scene.clearSelection();
    canvas.editor.history.clear();
    const Positions start = canvas.positions();
    const QString before = canvas.editor.savedDocument();

    canvas.select(QStringLiteral("s%1").arg(state));
    const QPointF from = canvas.position(state);
    canvas.mouse.drag(from, from + Offset, 3);
    QCOMPARE(canvas.editor.history.count(), 1);
    const Positions end = canvas.positions();
    QVERIFY(end.transitions.at(transition)[2] != start.transitions.at(transition)[2]);
    QVERIFY(end.transitions.at(transition)[4] != start.transitions.at(transition)[4]);
    QCOMPARE(end.labelOffsets.at(transition), start.labelOffsets.at(transition));

    QVERIFY(canvas.editor.undoRedoGives(before, canvas.editor.savedDocument()));
}

// A resize by a corner and a new transition drawn from an edge of a
// selected state are that state's own gestures: the selected line's middle
// stays where it is, and its labels keep their places beside it.
void TestSelectionDrag::itemGesturesLeaveTheSelection_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QString>("step");
    // State 2 spans (78, 110) to (222, 190).
    QTest::newRow("resize by a corner") << QPointF(81, 187) << QPointF(50, 220) << "Resize state";
    QTest::newRow("new transition from an edge") << QPointF(221, 165) << QPointF(300, 260) << "Add transition";
}

void TestSelectionDrag::itemGesturesLeaveTheSelection()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QString, step);
    Canvas canvas;
    QVERIFY(canvas.loaded);
    canvas.select(QStringLiteral("s2 t1 a1 g1"));
    const Positions kept = canvas.positions();

    canvas.mouse.drag(from, to, 4);
    QCOMPARE(canvas.editor.history.count(), 1);
    QCOMPARE(canvas.editor.history.command(0)->text(), step);
    const Positions now = canvas.positions();
    QCOMPARE(now.transitions.at(1)[1], kept.transitions.at(1)[1]); // middle
    QCOMPARE(now.labelOffsets.at(1), kept.labelOffsets.at(1));
}

ORV_TEST_MAIN(TestSelectionDrag)
#include "tst_selectiondrag.moc"
