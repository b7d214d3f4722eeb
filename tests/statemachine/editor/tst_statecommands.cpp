/*
 * Tests the undoable edits of states: adding, moving, resizing, changing preferences, removing,
 * dragging with the mouse, and cut, copy and paste. Each test fills its own editor fixture, so no
 * state is shared between tests. The central check compares saved documents: a snapshot before the
 * edit, one after it, then undo has to give the first text back and redo the second. Some commands
 * are built by hand, executed and then pushed on the history, while others are created by the
 * manager or by a mouse drag. Because the expected ids and coordinates are worked out from the
 * machines built at the top, changing those machines changes the expectations further down.
 */
#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "GraphicItems/LineItem.h"
#include "GraphicItems/StateItem.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "editor/SelectionDrag.h"
#include "editor/StateCommands.h"

#include "EditorFixture.h"
#include "MachineBuilder.h"
#include "SceneMouse.h"

#include <QtTest>

#include <memory>

using OrvTest::drawLine;

namespace {

// The edits of one state that the commands carry.
enum Edit { Move, ResizeBottomRight, ResizeTopLeft, Preferences, Remove, RemoveSuperState };

// r2 at (200, 150) has three incoming transitions (from the initial state,
// from r3 and from the junction) and one outgoing; o7 is an empty super
// state with its own inner area.
bool loadEditedMachine(OrvTest::EditorFixture &editor)
{
    // States 1 to 7 are taken here and transitions 1 to 4 below, so the tests expect 8 as the next
    // state id and 5 as the next transition id.
    OrvTest::MachineBuilder machine("i1 r2 r3 o4{r5} j6 o7");
    OrvTest::placeState(machine.state(2), 200, 150);
    OrvTest::placeState(machine.state(3), 500, 150);
    OrvTest::placeState(machine.state(4), 300, 400);
    machine.superState(4)->superHmi().width = 600;
    machine.superState(4)->superHmi().height = 300;
    // The junction is a circle of radius 10 in a 20 by 20 box, so its top is at (120, 290), where
    // transition 4 starts.
    OrvTest::placeState(machine.state(6), 120, 300, 20, 20, 10);
    OrvTest::placeState(machine.state(7), 600, 400);
    machine.superState(7)->superHmi().width = 600;
    machine.superState(7)->superHmi().height = 300;
    // Ends on the borders, as drawn ones are.
    drawLine(machine.addTransition(-1, 1, 1, 2), QPointF(60, 60), QPointF(128, 130));
    // The states are 144 by 80 and placed by their centres: the right border of r2 is 200 + 72 =
    // 272 and the left border of r3 is 500 - 72 = 428.
    drawLine(machine.addTransition(-1, 2, 2, 3, 1, "ready", "start()"), QPointF(272, 140), QPointF(428, 140));
    drawLine(machine.addTransition(-1, 3, 3, 2, 1), QPointF(428, 170), QPointF(272, 170));
    drawLine(machine.addTransition(-1, 4, 6, 2, 1), QPointF(120, 290), QPointF(160, 190));
    return editor.loadMachine(machine.take());
}

// Builds the command for one edit without executing it. The caller executes it and then pushes it
// on the history. State 2, and state 7 for RemoveSuperState, must exist in the loaded machine.
Command *makeEdit(Edit edit, FsmManager *manager)
{
    const StateData *data = manager->getGraphicState(2)->stateData();
    switch (edit) {
    case Move: {
        auto *move = new MoveStateCommand(manager);
        // The point is an offset, not a target: the centre goes from (200, 150) to (230, 130).
        move->setMove(2, QPointF(30, -20));
        return move;
    }
    case ResizeBottomRight:
    case ResizeTopLeft: {
        auto *resize = new ResizeStateCommand(manager);
        resize->stateResize().id = 2;
        resize->stateResize().corner = edit == ResizeTopLeft ? ResizePoint_TopLeft : ResizePoint_BottomRight;
        // The change counts as growth at the dragged corner, whichever corner that is. Both edits
        // make the state 160 by 88: the bottom right corner moves by (16, 8), the top left one by
        // (-16, -8).
        resize->stateResize().change = QPointF(16, 8);
        return resize;
    }
    case Preferences: {
        auto *preferences = new StatePreferencesCommand(manager);
        preferences->setOldPreferences(data);
        // This local object is gone before the command is executed, so the command can't depend on
        // its address later.
        StateData values;
        values.setId(data->id());
        values.setName("Heater");
        values.setEntryAction("on();");
        values.setExitAction("off();");
        values.setWhileAction("count++;");
        // Only the size is given, no position. The top left corner is expected to stay at (128,
        // 110), which moves the centre from (200, 150) to (228, 160).
        values.hmi().width = 200;
        values.hmi().height = 100;
        values.hmi().fontFamily = "DejaVu Serif";
        values.hmi().fontSize = 14;
        preferences->setNewPreferences(&values);
        return preferences;
    }
    case Remove:
    case RemoveSuperState: {
        auto *remove = new RemoveStateCommand(manager);
        // State 7 has no content and no transitions, so removing it leaves state 2 as it was.
        remove->setState(edit == Remove ? data : manager->getGraphicState(7)->stateData());
        return remove;
    }
    }
    // Every enumerator returns above. This is reached only for an int from the test data that
    // matches none of them.
    return nullptr;
}

// The super state o2 with its local variable "travel" and its content,
// between r4 and r5.
bool loadSuperStateWithVariable(OrvTest::EditorFixture &editor)
{
    // The ids are deliberately not in nesting order: the super state is 2, while its content has 1
    // and 3.
    OrvTest::MachineBuilder machine("r4 o2{r1 r3} r5");
    OrvTest::placeState(machine.state(4), 120, 150);
    OrvTest::placeState(machine.state(2), 400, 150);
    OrvTest::placeState(machine.state(5), 400, 400);
    // States 1 and 3 are placed in the inner area of o2, which has its own 600 by 300 coordinates,
    // so they don't collide with the outer states at similar positions.
    OrvTest::placeState(machine.state(1), 100, 200);
    OrvTest::placeState(machine.state(3), 200, 100);
    machine.superState(2)->superHmi().width = 600;
    machine.superState(2)->superHmi().height = 300;
    // The name given here is what the test later searches for in the saved text, so the two must
    // be changed together.
    machine.superState(2)->localDataModel()->variables.add(1, 2, "travel");
    drawLine(machine.addTransition(-1, 1, 4, 2, 1), QPointF(192, 150), QPointF(328, 150));
    drawLine(machine.addTransition(-1, 2, 2, 5, 1), QPointF(400, 190), QPointF(400, 360));
    // The first argument is the level that holds the transition: 2 for the inside of o2, -1 for
    // the top level.
    drawLine(machine.addTransition(2, 3, 1, 3, 1), QPointF(100, 160), QPointF(200, 140));
    return editor.loadMachine(machine.take());
}

// A state stores its centre, while the expected rectangles are given by their corner. With centre
// (200, 150) and size 144 by 80 the corner is (200 - 72, 150 - 40) = (128, 110).
QRectF stateRect(const StateData *data)
{
    const StateHmi &hmi = data->hmi();
    return QRectF(hmi.x - hmi.width / 2, hmi.y - hmi.height / 2, hmi.width, hmi.height);
}

} // namespace

// Qt Test calls the private slots as tests and takes the rows for a test from the slot of the same
// name ending in _data. A new test must therefore be declared here as a private slot to run at
// all.
class TestStateCommands : public QObject
{
    Q_OBJECT
private slots:
    void addStateOfEveryKind_data();
    void addStateOfEveryKind();
    void addInitialStateWithItsTransition();
    void newStateTakesFirstFreeId();
    void editUndoRedo_data();
    void editUndoRedo();
    void removalSnapshot();
    void dragMovesAsOneCommand();
    void dragWithoutMovementPushesNothing();
    void dragStopsAtCanvasEdge();
    void localVariablesTravelWithTheState_data();
    void localVariablesTravelWithTheState();
};

// Level -1 stays at the top level; 4 opens the super state o4 first. The inner area is compared
// only for super states, so the other rows leave it as an empty size.
void TestStateCommands::addStateOfEveryKind_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("radius");
    QTest::addColumn<QSizeF>("innerArea");

    const QSizeF state(144, 80);
    const QSizeF inner(576, 320);
    // The default name is built from the id, and 8 is the first one free after the seven loaded
    // states.
    QTest::newRow("regular") << -1 << int(StateData::Regular) << "State_8" << state << 8.0 << QSizeF();
    QTest::newRow("OR") << -1 << int(StateData::SuperOr) << "State_8" << state << 8.0 << inner;
    QTest::newRow("AND") << -1 << int(StateData::SuperAnd) << "State_8" << state << 8.0 << inner;
    // History and junction states are nameless circles: the radius is half the box, 20 of 40 here
    // and 10 of 20 for the junction.
    QTest::newRow("history") << 4 << int(StateData::History) << "" << QSizeF(40, 40) << 20.0 << QSizeF();
    QTest::newRow("junction") << -1 << int(StateData::Junction) << "" << QSizeF(20, 20) << 10.0 << QSizeF();
    QTest::newRow("regular in OR") << 4 << int(StateData::Regular) << "State_8" << state << 8.0 << QSizeF();
}

void TestStateCommands::addStateOfEveryKind()
{
    QFETCH(int, level);
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QSizeF, size);
    QFETCH(double, radius);
    QFETCH(QSizeF, innerArea);

    OrvTest::EditorFixture editor;
    QVERIFY(loadEditedMachine(editor));
    if (level != -1)
        editor.manager.openSuperState(level);
    // Taken after the level has been opened, so the comparison after undo concerns the added state
    // alone.
    const QString before = editor.savedDocument();

    // The manager creates the command, executes it and pushes it, which is why the history already
    // holds one entry on the next line.
    editor.manager.addState(type, QPointF(100, 60));
    QCOMPARE(editor.history.count(), 1);
    QCOMPARE(editor.history.command(0)->text(), QStringLiteral("Add state"));
    GraphicState *state = editor.manager.getGraphicState(8);
    QVERIFY(state);
    QCOMPARE(state->item()->scene(), &editor.scene);
    const StateData *data = state->stateData();
    QCOMPARE(data->type(), type);
    QCOMPARE(QString::fromStdString(data->name()), name);
    QCOMPARE(QSizeF(data->hmi().width, data->hmi().height), size);
    QCOMPARE(data->hmi().radius, radius);
    QCOMPARE(state->pos(), QPointF(100, 60));
    if (data->isSuperState()) {
        // The cast is valid only under the isSuperState() check, as the other kinds have no inner
        // area.
        const SuperStateHmi &inner = static_cast<const SuperStateData *>(data)->superHmi();
        QCOMPARE(QSizeF(inner.width, inner.height), innerArea);
    }
    const QString after = editor.savedDocument();

    // From here on state and data are no longer used: undo takes the state away, and after redo it
    // is looked up again by its id.
    editor.history.undo();
    QVERIFY(!editor.manager.getGraphicState(8));
    QCOMPARE(editor.savedDocument(), before);
    editor.history.redo();
    QCOMPARE(editor.savedDocument(), after);
    QCOMPARE(editor.manager.getGraphicState(8)->pos(), QPointF(100, 60));
}

void TestStateCommands::addInitialStateWithItsTransition()
{
    OrvTest::EditorFixture editor;
    QVERIFY(loadEditedMachine(editor));
    editor.manager.openSuperState(4);
    const QString before = editor.savedDocument();

    editor.manager.addState(StateData::Initial, QPointF(10, 10));
    QCOMPARE(editor.history.count(), 1);
    // An initial state comes together with its transition, which takes the first free transition
    // id, 5.
    GraphicTransition *transition = editor.manager.getGraphicTransition(5);
    QVERIFY(transition);
    QVERIFY(transition->isInitial());
    QCOMPARE(transition->lineItem()->scene(), &editor.scene);
    // The line starts at the state's position and ends 50 further right and down. The control
    // point checked below is halfway: (10 + 60) / 2 = 35 on both axes.
    QCOMPARE(transition->startPoint(), QPointF(10, 10));
    QCOMPARE(transition->endPoint(), QPointF(60, 60));
    QVERIFY(!transition->getTargetState());
    const TransitionData *data = transition->getTransitionData();
    QCOMPARE(data->hmi().controlPoint, QPointF(35, 35));
    // The initial state is reached through its transition's source or by asking for the type of
    // its id, not through a graphic state.
    QCOMPARE(data->source()->id().value(), 8);
    QCOMPARE(data->source()->type(), int(StateData::Initial));
    QCOMPARE(editor.manager.getStateType(8), int(StateData::Initial));
    const QString after = editor.savedDocument();

    // One undo takes both away.
    editor.history.undo();
    QVERIFY(!editor.manager.getGraphicTransition(5));
    // Id 8 being free again shows that the state itself went too, not just its line.
    QCOMPARE(editor.manager.firstFreeStateId(), 8);
    QCOMPARE(editor.savedDocument(), before);
    editor.history.redo();
    QCOMPARE(editor.savedDocument(), after);
}

// Ids are reused, not counted up: with 1, 2 and 3 in use and 2 deleted, the next state becomes 2
// and not 4, and its name follows the id.
void TestStateCommands::newStateTakesFirstFreeId()
{
    OrvTest::EditorFixture editor;
    for (int i = 0; i < 3; ++i)
        editor.manager.addState(StateData::Regular, QPointF(100 + 200 * i, 60));
    QCOMPARE(editor.manager.getGraphicState(1)->stateData()->name(), std::string("State_1"));
    editor.manager.deleteState(2);
    editor.manager.addState(StateData::Regular, QPointF(300, 300));
    QCOMPARE(editor.manager.getGraphicState(2)->stateData()->name(), std::string("State_2"));
    QCOMPARE(editor.manager.getGraphicState(2)->pos(), QPointF(300, 300));
}

void TestStateCommands::editUndoRedo_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRectF>("rect"); // of state 2 after the edit; null when it is gone

    // State 2 before the edit, as stateRect() gives it: centre (200, 150), size 144 by 80.
    const QRectF start(128, 110, 144, 80);
    QTest::newRow("move") << int(Move) << "Move state" << start.translated(30, -20);
    // The corner opposite the dragged one stays.
    QTest::newRow("resize bottom right") << int(ResizeBottomRight) << "Resize state"
                                         << start.adjusted(0, 0, 16, 8);
    QTest::newRow("resize top left") << int(ResizeTopLeft) << "Resize state" << start.adjusted(-16, -8, 0, 0);
    QTest::newRow("preferences") << int(Preferences) << "Change state preferences"
                                 << QRectF(128, 110, 200, 100);
    QTest::newRow("remove") << int(Remove) << "Remove state" << QRectF();
    QTest::newRow("remove super state") << int(RemoveSuperState) << "Remove state" << start;
}

void TestStateCommands::editUndoRedo()
{
    QFETCH(int, edit);
    QFETCH(QString, text);
    QFETCH(QRectF, rect);

    OrvTest::EditorFixture editor;
    QVERIFY(loadEditedMachine(editor));
    const QString before = editor.savedDocument();

    Command *command = makeEdit(Edit(edit), &editor.manager);
    QCOMPARE(command->text(), text);
    QVERIFY(command->modifiesDocument());
    // The command is executed here and pushed afterwards. Pushing must not execute it again, or
    // the move would end up at (60, -40) from the start and fail the rectangle check.
    command->execute();
    editor.history.push(command);
    const QString after = editor.savedDocument();
    // Without this, an edit that does nothing would pass the undo and redo check below.
    QVERIFY(after != before);
    if (rect.isNull())
        QVERIFY(!editor.manager.getGraphicState(2));
    else
        QCOMPARE(stateRect(editor.manager.getGraphicState(2)->stateData()), rect);

    // Ids, priorities, ends and positions come back exactly, each time.
    QVERIFY(editor.undoRedoGives(before, after));
}

// Runs the command directly, without a history, to look at what it remembers between execute() and
// unexecute().
void TestStateCommands::removalSnapshot()
{
    OrvTest::EditorFixture editor;
    QVERIFY(loadEditedMachine(editor));
    RemoveStateCommand remove(&editor.manager);
    remove.setState(editor.manager.getGraphicState(2)->stateData());
    // setState() notes the connected transitions before anything is removed. Undo needs these ids,
    // since the transitions themselves stay in the document and only lose an end.
    QCOMPARE(remove.state().incomingTransitions, std::vector<int>({1, 3, 4}));
    QCOMPARE(remove.state().outgoingTransitions, std::vector<int>({2}));

    remove.execute();
    // The transitions stay, with a free end.
    GraphicTransition *fromJunction = editor.manager.getGraphicTransition(4);
    QVERIFY(fromJunction);
    QVERIFY(fromJunction->isIncomplete());
    QVERIFY(fromJunction->lineItem()->scene());

    // The transition object lives through both steps, so fromJunction is still used after this,
    // while the state is looked up again.
    remove.unexecute();
    GraphicState *restored = editor.manager.getGraphicState(2);
    QVERIFY(restored);
    QCOMPARE(int(restored->incomingTransitions().size()), 3);
    QCOMPARE(int(restored->outgoingTransitions().size()), 1);
    QVERIFY(!fromJunction->isIncomplete());
}

void TestStateCommands::dragMovesAsOneCommand()
{
    OrvTest::EditorFixture editor;
    QVERIFY(loadEditedMachine(editor));
    // The test calls nothing on this object; it only has to live as long as the mouse events are
    // being played.
    SelectionDrag drag(&editor.manager);
    const QString before = editor.savedDocument();
    const QPointF start = editor.manager.getGraphicTransition(2)->startPoint();

    OrvTest::SceneMouse mouse(&editor.scene);
    // The drag goes by (40, 30), and the start of transition 2 is expected to shift by the same
    // amount although only the state was grabbed.
    mouse.drag(QPointF(200, 150), QPointF(240, 180));

    // However many mouse moves the drag consists of, it ends up as one history entry, so one undo
    // returns to the start.
    QCOMPARE(editor.history.count(), 1);
    QCOMPARE(editor.history.command(0)->text(), QStringLiteral("Move items"));
    GraphicState *state = editor.manager.getGraphicState(2);
    QCOMPARE(state->pos(), QPointF(240, 180));
    // The unselected transition's end went along.
    QCOMPARE(editor.manager.getGraphicTransition(2)->startPoint(), start + QPointF(40, 30));
    const QString after = editor.savedDocument();

    editor.history.undo();
    QCOMPARE(editor.savedDocument(), before);
    // A move keeps the graphic object, so the pointer fetched before the undo may still be read.
    QCOMPARE(state->pos(), QPointF(200, 150));
    editor.history.redo();
    QCOMPARE(editor.savedDocument(), after);
}

void TestStateCommands::dragWithoutMovementPushesNothing()
{
    OrvTest::EditorFixture editor;
    QVERIFY(loadEditedMachine(editor));
    SelectionDrag drag(&editor.manager);
    OrvTest::SceneMouse mouse(&editor.scene);
    // Selecting the state first makes the second gesture meaningful: a drag that begins outside
    // the selected state must not move it.
    mouse.click(QPointF(200, 150));
    QVERIFY(editor.manager.getGraphicState(2)->isSelected());
    mouse.drag(QPointF(30, 30), QPointF(60, 60)); // on empty canvas
    QCOMPARE(editor.history.count(), 0);
}

void TestStateCommands::dragStopsAtCanvasEdge()
{
    OrvTest::EditorFixture editor;
    QVERIFY(loadEditedMachine(editor));
    SelectionDrag drag(&editor.manager);
    OrvTest::SceneMouse mouse(&editor.scene);
    // Steps of -75: the first one leaves the left edge at 53, the others
    // would cross x = 0 and are refused.
    mouse.drag(QPointF(200, 150), QPointF(-100, 150), 4);
    // The state is 72 wide to the left of its centre. At 125 its edge is at 53; the next step
    // would put the centre at 50 and the edge at -22.
    QCOMPARE(editor.manager.getGraphicState(2)->pos(), QPointF(125, 150));
    // The refused steps add no entries, and undo returns to the position before the drag, not to
    // an intermediate one.
    QCOMPARE(editor.history.count(), 1);
    editor.history.undo();
    QCOMPARE(editor.manager.getGraphicState(2)->pos(), QPointF(200, 150));
}

void TestStateCommands::localVariablesTravelWithTheState_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("variables"); // how often the document holds it after the edit
    QTest::newRow("delete") << "delete" << 0;
    QTest::newRow("type change to regular") << "regular" << 0;
    // Even a change from one super state type to the other drops the variable, so only undo can
    // bring it back.
    QTest::newRow("type change to AND") << "and" << 0;
    // After a cut the pasted state is the only one holding the variable; after a copy the original
    // holds it as well.
    QTest::newRow("cut and paste") << "cut" << 1;
    QTest::newRow("copy and paste") << "copy" << 2;
}

// Whatever removes a super state and brings it back, its local variables
// come with it: undo gives the document back, a paste carries them.
void TestStateCommands::localVariablesTravelWithTheState()
{
    QFETCH(QString, road);
    QFETCH(int, variables);
    OrvTest::EditorFixture editor;
    QVERIFY(loadSuperStateWithVariable(editor));
    FsmManager &manager = editor.manager;
    const QString variable = QStringLiteral("alias=\"travel\"");
    const QString loaded = editor.savedDocument();
    QCOMPARE(loaded.count(variable), 1);

    // Deleting, cutting and copying work on the selection, whereas the type change names the state
    // by its id.
    manager.getGraphicState(2)->item()->setSelected(true);
    QString before = loaded;
    if (road == QLatin1String("delete")) {
        manager.deleteSelection();
    } else if (road == QLatin1String("regular") || road == QLatin1String("and")) {
        StateData values;
        values.setId(StateId(2));
        values.setType(road == QLatin1String("and") ? StateData::SuperAnd : StateData::Regular);
        values.setName("Moving");
        // Geometry and font are taken over from the existing state, so that only type and name
        // differ.
        values.hmi() = manager.getGraphicState(2)->stateData()->hmi();
        manager.changeStatePreferences(&values, nullptr);
    } else {
        road == QLatin1String("cut") ? manager.cut() : manager.copy();
        // Taken again because cutting has already changed the document. The check below then
        // covers the paste alone.
        before = editor.savedDocument();
        manager.paste();
    }
    const QString after = editor.savedDocument();
    QCOMPARE(after.count(variable), variables);
    QVERIFY(editor.undoRedoGives(before, after));
    // A cut and its paste can leave more than one entry, so everything is undone before comparing
    // with the document as loaded.
    while (editor.history.canUndo())
        editor.history.undo();
    QCOMPARE(editor.savedDocument(), loaded);
}

// The test class is declared in this source file, so the moc output has to be included by hand
// below, under a name that matches the file.
QTEST_MAIN(TestStateCommands)
#include "tst_statecommands.moc"
