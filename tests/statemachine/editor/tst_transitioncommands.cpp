/*
 * Tests the undoable edits of transitions: adding, removing, connecting and disconnecting ends,
 * moving labels or whole lines, changing preferences and putting labels back at their default
 * places. As with other document edits, saved texts from before and after are compared across undo
 * and redo. Much of the code concerns initial states, which have no graphic object of their own
 * and exist through their transition, so removing or dragging that transition has to carry the
 * state along. Further tests make sure that requests which name a wrong end, an unknown id or a
 * second initial state leave the document unchanged.
 */
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "GraphicItems/LineItem.h"
#include "GraphicItems/StateItem.h"
#include "GraphicItems/TextItem.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "editor/TransitionCommands.h"

#include "EditorFixture.h"
#include "MachineBuilder.h"
#include "SceneMouse.h"
#include "TransitionMachine.h"

#include <QtTest>

namespace {

// Each value is one case of makeEdit() and one row of editUndoRedo_data(), which passes it through
// the test table as an int.
enum Edit {
    Add,
    AddInitialIntoSuperState,
    Remove,
    RemoveInitial,
    ConnectEnd,
    DisconnectStart,
    DisconnectEnd,
    MoveLabel,
    MoveTransition,
    Preferences
};

// Builds the command without executing it, but may prepare the editor first: ConnectEnd frees an
// end and AddInitialIntoSuperState opens another level. The caller must therefore take its first
// snapshot after this call.
Command *makeEdit(Edit edit, FsmManager *manager)
{
    switch (edit) {
    case Add:
    case AddInitialIntoSuperState: {
        auto *add = new AddTransitionCommand(manager);
        TransitionRecord &record = add->transition();
        // The id must not be in use in the loaded machine, as the record carries its own id and
        // none is assigned.
        record.id = 7;
        record.events = "tick";
        record.guard = "In(1)";
        record.action = "x = 1;";
        record.priority = 2;
        // The line runs from right to left at y = 170, from state 3 to state 2, with the control
        // point halfway: (378 + 222) / 2 = 300.
        record.startPoint = QPointF(378, 170);
        record.controlPoint = QPointF(300, 170);
        record.endPoint = QPointF(222, 170);
        record.actionPoint = QPointF(280, 180);
        record.guardPoint = QPointF(300, 180);
        record.fontFamily = "DejaVu Serif";
        record.fontSize = 12;
        record.labelsVisible = true;
        record.sourceId = 3;
        record.targetId = 2;
        if (edit == AddInitialIntoSuperState) {
            // The target, state 8, is inside super state 7, so that level has to be open before
            // the command is executed.
            manager->openSuperState(7);
            record.initial = true;
            // No state 9 exists yet; it is the first free id. With the initial flag set, the
            // source is the initial state that is created along with the transition.
            record.sourceId = 9;
            record.targetId = 8;
        }
        return add;
    }
    case Remove:
    case RemoveInitial: {
        auto *remove = new RemoveTransitionCommand(manager);
        // Transition 5 is the one that starts at the initial state; removing it also removes that
        // state.
        remove->setTransition(manager->getGraphicTransition(edit == Remove ? 1 : 5)->getTransitionData());
        return remove;
    }
    case ConnectEnd: {
        // The end of transition 1 is attached to state 3. It is freed here, outside the command,
        // so that the command has just the new connection to state 4 to undo.
        manager->disconnectTransitionDestination(1); // a free end to connect
        auto *connect = new ConnectTransitionCommand(manager);
        connect->connection() = {1, TransitionItem_EndPoint, 4};
        return connect;
    }
    case DisconnectStart:
    case DisconnectEnd: {
        auto *disconnect = new DisconnectTransitionCommand(manager);
        // The state given is the one now attached to that end, 2 at the start and 3 at the end, so
        // that undo knows what to connect again.
        disconnect->connection() = edit == DisconnectStart ? TransitionConnection{1, TransitionItem_StartPoint, 2}
                                                           : TransitionConnection{1, TransitionItem_EndPoint, 3};
        return disconnect;
    }
    case MoveLabel: {
        auto *move = new MoveTransitionItemCommand(manager);
        // The command carries two positions for the label, so undo has a place to return to
        // without asking the transition.
        move->itemMove() = {1, TransitionItem_GuardLabel, QPointF(320, 90), QPointF(330, 40)};
        return move;
    }
    case MoveTransition: {
        auto *move = new MoveTransitionCommand(manager);
        // All six points of the transition are replaced at once. The first three form a straight
        // line at y = 140, with 300 halfway between 222 and 378.
        move->setPositions({1, QPointF(222, 140), QPointF(300, 140), QPointF(378, 140), QPointF(240, 300),
                            QPointF(300, 280), QPointF(360, 300)});
        return move;
    }
    case Preferences: {
        auto *preferences = new TransitionPreferencesCommand(manager);
        TransitionData *data = manager->getGraphicTransition(2)->getTransitionData();
        preferences->setOldPreferences(data);
        // Starts from empty data, so the texts, priority and font set here are the new ones; only
        // the id is taken from the existing transition. The object is gone before the command is
        // executed.
        TransitionData values;
        values.setId(data->id());
        values.setEvents("tick");
        values.setGuard("In(2) == 0");
        values.setAction("y++;");
        values.setPriority(2);
        values.hmi().fontFamily = "DejaVu Serif";
        values.hmi().fontSize = 14;
        preferences->setNewPreferences(&values);
        return preferences;
    }
    }
    // Reached only for a value that is none of the enumerators, since each case above returns.
    return nullptr;
}

// Initial states as a document may hold them: named, in a font of their
// own, a little apart from the start of their line. "Init" leads to r2,
// "Enter" inside o3 to r5.
bool loadNamedInitialStates(OrvTest::EditorFixture &editor)
{
    // There is one initial state at the top level and one inside o3, so the tests can remove one
    // directly and the other along with the super state around it.
    OrvTest::MachineBuilder machine("i1 r2 o3{i4 r5}");
    // Sets everything that a newly created initial state would not have by itself. If undo made a
    // fresh one instead of restoring the old, the saved documents would differ.
    const auto initial = [&machine](int id, const std::string &name, double x, double y) {
        StateData *state = machine.state(id);
        state->setName(name);
        OrvTest::placeState(state, x, y, 12, 12, 6);
        state->hmi().fontFamily = "DejaVu Serif";
        state->hmi().fontSize = 13;
    };
    // The centre is at x = 40 and the radius is 6, so the line starts on the right border, at 46.
    // The dragging test relies on this distance of 6.
    initial(1, "Init", 40, 120);
    initial(4, "Enter", 40, 60);
    OrvTest::placeState(machine.state(2), 200, 120);
    OrvTest::placeState(machine.state(3), 500, 300);
    OrvTest::placeState(machine.state(5), 200, 60);
    machine.superState(3)->superHmi().width = 600;
    machine.superState(3)->superHmi().height = 300;
    OrvTest::drawLine(machine.addTransition(-1, 1, 1, 2), QPointF(46, 120), QPointF(128, 120));
    // The first argument places this transition inside super state 3, where states 4 and 5 are.
    OrvTest::drawLine(machine.addTransition(3, 2, 4, 5), QPointF(46, 60), QPointF(128, 60));
    return editor.loadMachine(machine.take());
}

} // namespace

// Every test loads a machine into a fixture of its own, so ids, selection and history start afresh
// and the tests can run in any order.
class TestTransitionCommands : public QObject
{
    Q_OBJECT
private slots:
    void editUndoRedo_data();
    void editUndoRedo();
    void removedInitialComesBack();
    void initialStateComesBackExactly_data();
    void initialStateComesBackExactly();
    void startHandleCarriesTheInitialState();
    void otherEndsChangeNothing();
    void secondInitialStateIsRefused();
    void repositionLabels();
};

void TestTransitionCommands::editUndoRedo_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("text");

    QTest::newRow("add") << int(Add) << "Add transition";
    // The text is the same as for a plain transition because both rows use the same command, only
    // with a different record.
    QTest::newRow("add initial inside a super state") << int(AddInitialIntoSuperState) << "Add transition";
    QTest::newRow("remove") << int(Remove) << "Remove transition";
    QTest::newRow("remove initial") << int(RemoveInitial) << "Remove transition";
    QTest::newRow("connect end") << int(ConnectEnd) << "Connect transition";
    QTest::newRow("disconnect start") << int(DisconnectStart) << "Disconnect transition";
    QTest::newRow("disconnect end") << int(DisconnectEnd) << "Disconnect transition";
    QTest::newRow("move label") << int(MoveLabel) << "Move transition item";
    QTest::newRow("move transition") << int(MoveTransition) << "Move transition";
    QTest::newRow("preferences") << int(Preferences) << "Change transition preferences";
}

void TestTransitionCommands::editUndoRedo()
{
    QFETCH(int, edit);
    QFETCH(QString, text);
    OrvTest::EditorFixture editor;
    QVERIFY(OrvTest::loadTransitionMachine(editor));

    Command *command = makeEdit(Edit(edit), &editor.manager);
    // Must follow makeEdit(), which may already have changed the document. Taken earlier, the
    // snapshot would include that preparation and undo could not reach it.
    const QString before = editor.savedDocument();
    QCOMPARE(command->text(), text);
    QVERIFY(command->modifiesDocument());
    // Executed once by hand and only then pushed; after that undo and redo go through the history.
    command->execute();
    editor.history.push(command);
    const QString after = editor.savedDocument();
    // An edit without effect would otherwise pass the comparison below.
    QVERIFY(after != before);

    // Ids, texts, points, ends and priorities come back exactly, each time.
    QVERIFY(editor.undoRedoGives(before, after));
}

void TestTransitionCommands::removedInitialComesBack()
{
    OrvTest::EditorFixture editor;
    QVERIFY(OrvTest::loadTransitionMachine(editor));
    // Moves the start directly, without a command, so that the state has to come back at this
    // place and not where it was loaded.
    editor.manager.getGraphicTransition(5)->setStartPoint(QPointF(30, 50));
    auto *remove = new RemoveTransitionCommand(&editor.manager);
    remove->setTransition(editor.manager.getGraphicTransition(5)->getTransitionData());
    // setTransition() has to notice that the source is an initial state, as this flag decides
    // whether undo creates the state again.
    QVERIFY(remove->transition().initial);
    remove->execute();
    editor.history.push(remove);
    // Removal takes the initial state out of the machine and the transition off the list of its
    // target, state 2.
    QVERIFY(!editor.manager.actualStateMachine()->hasInitialState());
    QVERIFY(editor.manager.getGraphicState(2)->incomingTransitions().empty());

    editor.history.undo();
    // Looked up again, as the transition was removed and the earlier object can't be counted on.
    GraphicTransition *restored = editor.manager.getGraphicTransition(5);
    QVERIFY(restored->isInitial());
    QCOMPARE(editor.manager.getStateType(1), int(StateData::Initial));
    // The initial state is back in the data under its old id 1, yet there is still no graphic
    // state for it.
    QVERIFY(!editor.manager.getGraphicState(1));
    const StateData *initial = restored->getTransitionData()->source();
    QCOMPARE(QPointF(initial->hmi().x, initial->hmi().y), QPointF(30, 50));
    // Both sides must be linked again: the graphic transition to the graphic state, and the
    // transition's data to the data of state 2.
    QCOMPARE(restored->getTargetState(), editor.manager.getGraphicState(2));
    QCOMPARE(restored->getTransitionData()->destination()->id().value(), 2);
    QVERIFY(!restored->isIncomplete());
}

void TestTransitionCommands::initialStateComesBackExactly_data()
{
    QTest::addColumn<int>("state");      // selected
    QTest::addColumn<int>("transition"); // selected
    QTest::addColumn<int>("newType");    // of the state; -1: deleted
    // A -1 in the first two columns means that nothing of that kind is selected. Here only the
    // line of transition 1 is, and initial state 1 goes with it.
    QTest::newRow("initial transition deleted") << -1 << 1 << -1;
    // Deleting state 3 takes its content along, including the named initial state 4 and its
    // transition.
    QTest::newRow("super state deleted") << 3 << -1 << -1;
    QTest::newRow("super state made regular") << 3 << -1 << int(StateData::Regular);
}

// Name, position, radius and font of an initial state come back on undo,
// whatever took it away.
void TestTransitionCommands::initialStateComesBackExactly()
{
    QFETCH(int, state);
    QFETCH(int, transition);
    QFETCH(int, newType);
    OrvTest::EditorFixture editor;
    QVERIFY(loadNamedInitialStates(editor));
    FsmManager &manager = editor.manager;
    const QString before = editor.savedDocument();
    if (newType != -1) {
        StateData values;
        values.setId(StateId(state));
        values.setType(newType);
        values.setName("S3");
        // Keeps position, size and font of the super state, so that the change concerns its type
        // and name.
        values.hmi() = manager.getGraphicState(state)->stateData()->hmi();
        manager.changeStatePreferences(&values, nullptr);
    } else {
        if (state != -1)
            manager.getGraphicState(state)->item()->setSelected(true);
        if (transition != -1)
            manager.getGraphicTransition(transition)->lineItem()->setSelected(true);
        manager.deleteSelection();
    }
    QVERIFY(editor.undoRedoGives(before, editor.savedDocument()));
}

// The initial state's stored position goes where its line's start goes.
void TestTransitionCommands::startHandleCarriesTheInitialState()
{
    OrvTest::EditorFixture editor;
    QVERIFY(loadNamedInitialStates(editor));
    OrvTest::SceneMouse mouse(&editor.scene);
    // The line runs from x = 46 to x = 128 at y = 120, so (46 + 128) / 2 = 87 hits it in the
    // middle, away from both ends.
    mouse.click(QPointF(87, 120)); // the line, which shows its handles
    const QString before = editor.savedDocument();
    mouse.drag(QPointF(46, 120), QPointF(66, 170));
    const StateData *initial = editor.manager.getGraphicTransition(1)->getTransitionData()->source();
    // The start moved by (20, 50) to (66, 170), and the state moved by the same amount, from (40,
    // 120) to (60, 170). It stays 6 to the left of the start instead of jumping onto it.
    QCOMPARE(QPointF(initial->hmi().x, initial->hmi().y), QPointF(60, 170));
    QCOMPARE(editor.history.count(), 1);
    QVERIFY(editor.undoRedoGives(before, editor.savedDocument()));
}

void TestTransitionCommands::otherEndsChangeNothing()
{
    OrvTest::EditorFixture editor;
    QVERIFY(OrvTest::loadTransitionMachine(editor));
    const QString before = editor.savedDocument();
    ConnectTransitionCommand connect(&editor.manager);
    // A control point can't be attached to a state, so both commands have to ignore it.
    connect.connection() = {1, TransitionItem_ControlPoint, 4};
    DisconnectTransitionCommand disconnect(&editor.manager);
    disconnect.connection() = {1, TransitionItem_ControlPoint, 3};
    // The list type is spelled out because the two pointers have different types, from which no
    // common element type would be deduced.
    for (Command *command : std::initializer_list<Command *>{&connect, &disconnect}) {
        command->execute();
        QCOMPARE(editor.savedDocument(), before);
        // Undoing has to be without effect too: a command that changed nothing must not attach or
        // free an end when it is taken back.
        command->unexecute();
        QCOMPARE(editor.savedDocument(), before);
    }
    // Ids that name nothing: nothing happens.
    editor.manager.disconnectTransitionSource(99);
    editor.manager.connectTransitionSource(1, 1); // the initial state has no graphic object
    editor.manager.moveTransitionItem(1, 5, QPointF(1, 1));
    QCOMPARE(editor.savedDocument(), before);
}

void TestTransitionCommands::secondInitialStateIsRefused()
{
    OrvTest::EditorFixture editor;
    QVERIFY(OrvTest::loadTransitionMachine(editor));
    const QString before = editor.savedDocument();
    TransitionRecord record;
    // Ids 7 and 9 are both free, so the refusal can only come from the level already having an
    // initial state.
    record.id = 7;
    record.sourceId = 9;
    record.initial = true;
    editor.manager.addTransition(record);
    QVERIFY(!editor.manager.getGraphicTransition(7));
    // Id 9 is still free, which shows that no state was created before the transition was refused.
    QCOMPARE(editor.manager.firstFreeStateId(), 9);
    QCOMPARE(editor.savedDocument(), before);
}

void TestTransitionCommands::repositionLabels()
{
    OrvTest::EditorFixture editor;
    QVERIFY(OrvTest::loadTransitionMachine(editor));
    GraphicTransition *first = editor.manager.getGraphicTransition(1);
    GraphicTransition *initial = editor.manager.getGraphicTransition(5);

    // Nothing selected, or only a transition whose labels are hidden.
    editor.manager.repositionGuardsAndActions();
    editor.manager.getGraphicTransition(2)->lineItem()->setSelected(true);
    editor.manager.repositionGuardsAndActions();
    // When there is nothing to move, no empty entry may appear in the history.
    QCOMPARE(editor.history.count(), 0);

    // The guard of transition 1 already sits at its place: three moves.
    first->setItemPosition(TransitionItem_GuardLabel, first->defaultGuardPosition());
    // Taken after the guard was put in place directly, since that step is not part of the command
    // and undo won't revert it.
    const QString before = editor.savedDocument();
    first->lineItem()->setSelected(true);
    initial->lineItem()->setSelected(true);
    editor.manager.repositionGuardsAndActions();
    QCOMPARE(editor.history.count(), 1);
    // Two transitions with two labels each would make four moves; the guard already in place is
    // left out.
    QCOMPARE(static_cast<const CompositeCommand *>(editor.history.command(0))->count(), 3);
    QCOMPARE(first->actionLabel()->pos(), first->defaultActionPosition());
    // Checked in the stored data here and on the graphic label above, as both have to follow the
    // move.
    QCOMPARE(initial->getTransitionData()->hmi().actionPoint, initial->defaultActionPosition());
    const QString after = editor.savedDocument();

    editor.history.undo();
    QCOMPARE(first->actionLabel()->pos(), QPointF(260, 90));
    QCOMPARE(editor.savedDocument(), before);
    editor.history.redo();
    QCOMPARE(editor.savedDocument(), after);
    // Every label at its place: nothing more to do.
    editor.manager.repositionGuardsAndActions();
    QCOMPARE(editor.history.count(), 1);
}

// As the class is declared in this source file, its moc output is included below under the
// matching name.
QTEST_MAIN(TestTransitionCommands)
#include "tst_transitioncommands.moc"
