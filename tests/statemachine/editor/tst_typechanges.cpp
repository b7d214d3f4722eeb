#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "GraphicObjects/GraphicAndSuperState.h"
#include "GraphicObjects/GraphicState.h"
#include "editor/StateCommands.h"

#include "EditorFixture.h"
#include "MachineBuilder.h"

#include <QtTest>

#include <algorithm>

using OrvTest::drawLine;
using OrvTest::placeState;

namespace {

const int AndId = 7;

// Top level: r1 -> r2 (1), r3 -> r2 (2), r2 -> r1 (3), r1 -> o4 (6); inside
// o4: i5 -> r6 (4) and o4's frame -> r6 (5). The AND super state a7 has
// the regions r8, r9 and r10 with priorities 1 to 3.
bool loadTypeMachine(OrvTest::EditorFixture &editor)
{
    OrvTest::MachineBuilder machine("r1 r2 r3 o4{i5 r6} a7{r8 r9 r10}");
    placeState(machine.state(1), 150, 150);
    placeState(machine.state(2), 450, 150);
    placeState(machine.state(3), 300, 400);
    placeState(machine.state(4), 650, 400);
    placeState(machine.state(7), 150, 600);
    for (int id : {4, AndId}) {
        machine.superState(id)->superHmi().width = 576;
        machine.superState(id)->superHmi().height = 320;
    }
    placeState(machine.state(5), 40, 40, 12, 12, 6);
    machine.state(5)->setName("");
    placeState(machine.state(6), 300, 150);
    for (int id : {8, 9, 10}) {
        machine.state(id)->setPriority(StatePriority(id - 7));
        placeState(machine.state(id), 10 + 96 + (id - 8) * 192, 170);
    }
    drawLine(machine.addTransition(-1, 1, 1, 2, 1, "ready", "go();", "start"), QPointF(222, 140), QPointF(378, 140));
    drawLine(machine.addTransition(-1, 2, 3, 2, 1), QPointF(300, 360), QPointF(420, 190));
    drawLine(machine.addTransition(-1, 3, 2, 1, 1), QPointF(378, 170), QPointF(222, 170));
    drawLine(machine.addTransition(-1, 6, 1, 4, 2), QPointF(180, 190), QPointF(578, 380));
    drawLine(machine.addTransition(4, 4, 5, 6), QPointF(40, 40), QPointF(228, 120));
    drawLine(machine.addTransition(4, 5, 4, 6, 1), QPointF(586, 150), QPointF(372, 150));
    return editor.loadMachine(machine.take());
}

// The dialog's values: those of the state, with a new type, name and
// priority.
StateData editedValues(const StateData *state, int type, const std::string &name, int priority)
{
    StateData values;
    values.setId(state->id());
    values.setType(type);
    values.setName(name);
    values.setEntryAction(state->entryAction());
    values.setPriority(StatePriority(priority));
    values.hmi() = state->hmi();
    return values;
}

QStringList childTexts(const Command *command)
{
    const auto *composite = dynamic_cast<const CompositeCommand *>(command);
    QStringList texts;
    for (int i = 0; composite && i < composite->count(); ++i)
        texts << composite->command(i)->text();
    return texts;
}

QList<int> sortedIds(const std::set<TransitionData *> &transitions)
{
    const std::vector<int> ids = ascendingTransitionIds(transitions);
    return QList<int>(ids.begin(), ids.end());
}

} // namespace

class TestTypeChanges : public QObject
{
    Q_OBJECT
private slots:
    void typeChange_data();
    void typeChange();
    void valuesOnly();
    void regionPriority_data();
    void regionPriority();
};

void TestTypeChanges::typeChange_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<QList<int>>("removedContent");
    const QString connect = QStringLiteral("Connect transition");
    const QString contentRemoval = QStringLiteral("Switch actual super state");
    QTest::newRow("regular to OR") << -1 << 2 << int(StateData::SuperOr)
                                   << QStringList{"Remove state", "Add state", connect, connect, connect}
                                   << QList<int>{};
    QTest::newRow("regular to AND") << -1 << 3 << int(StateData::SuperAnd)
                                    << QStringList{"Remove state", "Add state", connect} << QList<int>{};
    // The content: r6, the initial transition with i5, the frame's
    // transition after its priority was released.
    QStringList fromOr{contentRemoval, "Remove state", "Remove transition", "", "Remove transition",
                       contentRemoval, "Remove state", "Add state", connect};
    QTest::newRow("OR with content to regular") << -1 << 4 << int(StateData::Regular) << fromOr << QList<int>{5, 6};
    QTest::newRow("OR with content to AND") << -1 << 4 << int(StateData::SuperAnd) << fromOr << QList<int>{5, 6};
    QTest::newRow("region to OR") << AndId << 9 << int(StateData::SuperOr)
                                  << QStringList{"Remove state", "Add state"} << QList<int>{};
}

// One step that keeps id, place and transitions; undo gives the document
// back exactly, content included; redo the changed one.
void TestTypeChanges::typeChange()
{
    QFETCH(int, level);
    QFETCH(int, id);
    QFETCH(int, type);
    QFETCH(QStringList, children);
    QFETCH(QList<int>, removedContent);
    OrvTest::EditorFixture editor;
    QVERIFY(loadTypeMachine(editor));
    FsmManager &manager = editor.manager;
    if (level != -1)
        manager.openSuperState(level);
    const StateData *old = manager.getGraphicState(id)->stateData();
    const QList<int> incoming = sortedIds(old->incoming());
    const QList<int> outgoing = sortedIds(old->outgoing());
    const QPointF position = manager.getGraphicState(id)->pos();
    const int priority = old->priority().value();
    const QString before = editor.savedDocument();
    const StateData values = editedValues(old, type, "Renamed", priority);
    const int entries = editor.history.count();

    manager.changeStatePreferences(&values, nullptr);

    QCOMPARE(editor.history.count(), entries + 1);
    const Command *step = editor.history.command(entries);
    QCOMPARE(step->text(), QString());
    QCOMPARE(childTexts(step), QStringList{"Change state type"});
    QCOMPARE(childTexts(static_cast<const CompositeCommand *>(step)->command(0)), children);
    const GraphicState *changed = manager.getGraphicState(id);
    QVERIFY(changed);
    QCOMPARE(changed->stateData()->type(), type);
    QCOMPARE(changed->stateData()->name(), std::string("Renamed"));
    QCOMPARE(changed->stateData()->priority().value(), priority);
    QCOMPARE(changed->pos(), position);
    // Those of the level stay attached; those of the content went with it.
    const auto kept = [&manager](QList<int> ids) {
        ids.erase(std::remove_if(ids.begin(), ids.end(), [&manager](int t) { return !manager.getGraphicTransition(t); }),
                  ids.end());
        return ids;
    };
    QCOMPARE(sortedIds(changed->stateData()->incoming()), kept(incoming));
    QCOMPARE(sortedIds(changed->stateData()->outgoing()), kept(outgoing));
    if (const SuperStateData *superState = asSuperState(changed->stateData()))
        QCOMPARE(QSizeF(superState->superHmi().width, superState->superHmi().height), QSizeF(576, 320));
    for (int content : removedContent)
        QVERIFY(!manager.getGraphicState(content) && manager.getStateType(content) == StateData::SuperOr);
    QCOMPARE(manager.getOpenSuperStateId(), level);
    QVERIFY(editor.undoRedoGives(before, editor.savedDocument()));
    QCOMPARE(manager.getOpenSuperStateId(), level);
}

void TestTypeChanges::valuesOnly()
{
    OrvTest::EditorFixture editor;
    QVERIFY(loadTypeMachine(editor));
    const StateData *old = editor.manager.getGraphicState(2)->stateData();
    const QString before = editor.savedDocument();
    const StateData values = editedValues(old, old->type(), "Heater", -1);
    editor.manager.changeStatePreferences(&values, nullptr);
    QCOMPARE(childTexts(editor.history.command(0)), QStringList{"Change state preferences"});
    QCOMPARE(old->name(), std::string("Heater"));
    QVERIFY(editor.undoRedoGives(before, editor.savedDocument()));
}

void TestTypeChanges::regionPriority_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("children");
    QTest::newRow("priority only") << int(StateData::Regular) << QStringList{"Change concurrent state priority"};
    QTest::newRow("type and priority") << int(StateData::SuperOr)
                                       << QStringList{"Change state type", "Change concurrent state priority"};
}

// Region 10 moves from priority 3 to 1: 8 and 9 move one column right.
void TestTypeChanges::regionPriority()
{
    QFETCH(int, type);
    QFETCH(QStringList, children);
    OrvTest::EditorFixture editor;
    QVERIFY(loadTypeMachine(editor));
    editor.manager.openSuperState(AndId);
    auto *andState = static_cast<GraphicAndSuperState *>(editor.manager.getGraphicState(AndId));
    const QString before = editor.savedDocument();
    const StateData values = editedValues(andState->findRegion(StateId(10)), type, "S10", 1);
    editor.manager.changeStatePreferences(&values, andState);

    const Command *step = editor.history.command(editor.history.count() - 1);
    QCOMPARE(childTexts(step), children);
    if (children.size() == 2) {
        // The new state first takes the old priority.
        const auto *typeChange = static_cast<const CompositeCommand *>(static_cast<const CompositeCommand *>(step)->command(0));
        const auto *add = dynamic_cast<const AddStateCommand *>(typeChange->command(1));
        QVERIFY(add);
        QCOMPARE(add->state().priority, 3);
    }
    QList<QPointF> layout;
    for (int id : {8, 9, 10}) {
        const StateData *region = andState->findRegion(StateId(id));
        layout << QPointF(region->priority().value(), region->hmi().x);
    }
    QCOMPARE(layout, (QList<QPointF>{{2, 10 + 288}, {3, 10 + 480}, {1, 10 + 96}}));
    QCOMPARE(andState->findRegion(StateId(10))->type(), type);
    QVERIFY(editor.undoRedoGives(before, editor.savedDocument()));
}

QTEST_MAIN(TestTypeChanges)
#include "tst_typechanges.moc"
