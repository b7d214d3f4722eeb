/*
 * Checks how the manager keeps a state machine's records and the canvas items in step, by direct
 * calls and commands rather than mouse events. A test describes a small machine in text, loads it
 * through an editor fixture, changes it, and compares the records, the items in the scene and the
 * saved document. Opening a super state swaps the items shown, while setting the actual super
 * state moves the editing level and leaves the canvas alone; id -1 stands for the top level in
 * both. Commands are carried out by the test itself and then, or beforehand, pushed on the history
 * so that undo has something to work on.
 */
#include "Common/DataModel.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/Xml/XmlDataManager.h"
#include "GraphicItems/LineItem.h"
#include "GraphicItems/StateItem.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "editor/NavigationCommands.h"
#include "editor/StateCommands.h"

#include "EditorFixture.h"
#include "MachineBuilder.h"
#include "SpyArguments.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "XmlDocuments.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace {

const QString TestsDir = QStringLiteral(ORV_TESTS_DIR);

// Every state of a level and of the levels below it.
void collectStates(StateMachineData *level, std::vector<StateData *> &all)
{
    // Each call fills a vector of its own, so the recursion cannot disturb the list being walked.
    // A super state lands in the result before its content.
    std::vector<StateData *> states;
    level->getStates(states);
    for (StateData *state : states) {
        all.push_back(state);
        // This test guards the cast below: only a super state has a nested level to descend into.
        if (state->isSuperState())
            collectStates(static_cast<SuperStateData *>(state)->stateMachine(), all);
    }
}

// Checks that the items of the shown level are in the scene at the places
// their records give, and that every other state's item is off the scene.
void verifyShownLevel(OrvTest::EditorFixture &editor, const StateMachineData *shown)
{
    // Collection starts at the top state, not at the shown level, because states that must be off
    // the scene have to be looked at too.
    std::vector<StateData *> all;
    collectStates(editor.manager.topState()->stateMachine(), all);
    for (StateData *state : all) {
        GraphicState *graphic = editor.manager.getGraphicState(state->id().value());
        // An initial state has no graphic state of its own, so the lookup has to give null and
        // there is no item left to compare.
        if (state->type() == StateData::Initial) {
            QVERIFY(!graphic);
            continue;
        }
        QVERIFY(graphic);
        // Levels are told apart by address. The caller therefore has to pass a level owned by this
        // editor's manager; an equal one read from a file would match no state.
        const bool onShownLevel = state->parent()->stateMachine() == shown;
        QCOMPARE(graphic->item()->scene() != nullptr, onShownLevel);
        // The position is compared for hidden items as well, so a level must already be laid out
        // before it is opened.
        QCOMPARE(graphic->item()->pos(), QPointF(state->hmi().x, state->hmi().y));
    }
    // Transitions are checked for the shown level alone. That those of a hidden level are off the
    // scene is tested in openAndCloseLevels.
    std::vector<const TransitionData *> transitions;
    shown->getTransitions(transitions);
    for (const TransitionData *transition : transitions) {
        GraphicTransition *graphic = editor.manager.getGraphicTransition(transition->id().value());
        QVERIFY(graphic);
        QVERIFY(graphic->lineItem()->scene());
        QCOMPARE(graphic->startPoint(), transition->hmi().startPoint);
        QCOMPARE(graphic->endPoint(), transition->hmi().endPoint);
    }
}

// Fills in a command that adds one state but does not run it. The caller calls execute() and then
// either pushes the command on the history or keeps it in a smart pointer.
AddStateCommand *addStateCommand(FsmManager *manager, int id, int type, double x = 200, double y = 150)
{
    auto *command = new AddStateCommand(manager);
    // The record is edited through a reference into the command, so everything has to be set
    // before execute() is called.
    AddStateCommand::StateRecord &record = command->state();
    record.id = id;
    record.type = type;
    record.name = "S" + std::to_string(id);
    record.width = 144;
    record.height = 80;
    // The radius is the one field that depends on the type: 20 for a history state, 8 for the
    // others, while width and height stay 144 x 80.
    record.radius = type == StateData::History ? 20 : 8;
    record.x = x;
    record.y = y;
    return command;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for its
// namesake. Each test creates its own editor, so none relies on what another one left behind.
class TestFsmManager : public QObject
{
    Q_OBJECT
private slots:
    void newManagerHoldsEmptyMachine();
    void documentsLoadIntoScene_data();
    void documentsLoadIntoScene();
    void versionOneDocumentIsConverted();
    void pathsKeepEveryCharacter();
    void failedLoadKeepsEditor_data();
    void failedLoadKeepsEditor();
    void firstFreeIds();
    void lookups();
    void addStateUndoRedo();
    void historyStatePlacement();
    void clearKeepsTopState();
    void openAndCloseLevels();
    void switchingActualLevelKeepsCanvas();
};

// Before anything is loaded the top state already exists and serves as the current level. It has
// no valid id and no graphic state, hence -1 and null from the queries about the open super state.
void TestFsmManager::newManagerHoldsEmptyMachine()
{
    OrvTest::EditorFixture editor;
    TopStateData *top = editor.manager.topState();
    QCOMPARE(top->name(), std::string("StateMachine"));
    QCOMPARE(top->type(), int(StateData::SuperOr));
    QCOMPARE(top->id(), InvalidStateId);
    QCOMPARE(editor.manager.actualStateMachine(), top->stateMachine());
    QCOMPARE(editor.manager.getOpenSuperStateId(), -1);
    QCOMPARE(editor.manager.getOpenSuperStateType(), 2);
    QVERIFY(!editor.manager.getOpenSuperState());
    QVERIFY(editor.scene.items().isEmpty());
    // With no super state open there is no frame to fit into, so the corner comes back unchanged;
    // the 12.5 would show up any rounding.
    const QRectF rect(12.5, 20, 30, 40);
    QCOMPARE(editor.manager.adjustToOpenSuperState(rect), rect.topLeft());
}

// Examples are picked up from their directory, so a document added there is tested without a
// change here. It has to be in the current format, since the test demands a load without
// conversion.
void TestFsmManager::documentsLoadIntoScene_data()
{
    QTest::addColumn<QString>("path");
    const QDir examples(QStringLiteral(ORV_EXAMPLES_DIR));
    for (const QString &name : examples.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(name)) << examples.filePath(name);
    for (const char *fixture : {"statemachine/Common/Xml/data/base.xml", "statemachine/Common/CodeGenerator/data/blinker.xml",
                                "statemachine/Common/CodeGenerator/BatchGenerator/data/heater.xml",
                                "statemachine/Common/CodeGenerator/BatchGenerator/data/mixer.xml"})
        QTest::newRow(fixture) << TestsDir + QLatin1Char('/') + QLatin1String(fixture);
}

void TestFsmManager::documentsLoadIntoScene()
{
    QFETCH(QString, path);
    OrvTest::EditorFixture editor;
    QSignalSpy history(&editor.history, &History::SI_History);
    // Starts out as true so that the check below proves load() writes the flag even when nothing
    // was converted.
    bool converted = true;
    QString error;
    QVERIFY2(editor.manager.load(path, &converted, &error), qPrintable(error));
    QVERIFY(!converted);
    // A load leaves nothing to undo or redo and says so exactly once for each, undo first.
    QCOMPARE(OrvTest::firstArguments<HistoryAction>(history),
             (QList<HistoryAction>{HistoryAction_UndoUnavailable, HistoryAction_RedoUnavailable}));
    QVERIFY(editor.manager.navigationStack()->isEmpty());

    StateMachineData *top = editor.manager.topState()->stateMachine();
    verifyShownLevel(editor, top);

    // Each super state of the top level shows its own content when opened.
    std::vector<StateData *> states;
    top->getStates(states);
    for (StateData *state : states) {
        if (!state->isSuperState())
            continue;
        // Opened directly, with no command pushed. Closing again before the next round puts the
        // top level back, so every super state is opened from the same starting point.
        editor.manager.openSuperState(state->id().value());
        verifyShownLevel(editor, static_cast<SuperStateData *>(state)->stateMachine());
        editor.manager.closeSuperState();
    }
    verifyShownLevel(editor, top);

    // As the document reader and writer alone give it back: the editor adds
    // and moves nothing.
    std::string readerError;
    // The reference is a second copy read and written without the editor. Comparing with that
    // instead of the input file keeps mere differences in how the file was written out of the
    // result.
    std::unique_ptr<TopStateData> read(XmlDataManager::load(&readerError, OrvTest::pathText(path)));
    QVERIFY(read);
    const QString copy = editor.newPath();
    QVERIFY(XmlDataManager::save(&readerError, read.get(), OrvTest::pathText(copy)));
    QCOMPARE(editor.savedDocument(), OrvTest::canonicalXml(OrvTest::readFile(copy)));
}

// The order of the loads matters: the first sets the flag to true, so the second shows that a
// current document resets it. The last call leaves the pointer out, which has to work as well.
void TestFsmManager::versionOneDocumentIsConverted()
{
    OrvTest::EditorFixture editor;
    bool converted = false;
    QVERIFY(editor.manager.load(TestsDir + "/statemachine/Common/OldVersionsSupport/data/base-v1.xml", &converted));
    QVERIFY(converted);
    QVERIFY(editor.manager.load(TestsDir + "/statemachine/Common/Xml/data/base.xml", &converted));
    QVERIFY(!converted);
    QVERIFY(editor.manager.load(TestsDir + "/statemachine/Common/Xml/data/base.xml"));
}

void TestFsmManager::pathsKeepEveryCharacter()
{
    OrvTest::EditorFixture editor;
    OrvTest::MachineBuilder machine("i1 r2");
    QVERIFY(editor.loadMachine(machine.take()));
    // The name mixes a Latin letter with an umlaut and a Chinese character, a pair that common
    // single-byte encodings cannot hold together. A path narrowed to such an encoding on its way
    // to the file would miss the exists() check or the load.
    const QString path = editor.newPath(QStringLiteral("Pumpe \u00f6l \u6cf5.xml"));
    QString error;
    QVERIFY2(editor.manager.save(path, &error), qPrintable(error));
    QVERIFY(QFile::exists(path));
    QVERIFY2(editor.manager.load(path, nullptr, &error), qPrintable(error));
    QVERIFY(editor.manager.getGraphicState(2));
}

// The rows fail at different stages: opening the file, parsing it, accepting its root element and
// accepting its version.
void TestFsmManager::failedLoadKeepsEditor_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::newRow("missing file") << QByteArray();
    QTest::newRow("not XML") << QByteArray("<Orvane name=\"x\"");
    QTest::newRow("wrong root") << QByteArray("<Machine name=\"x\" version=\"2.1\"/>");
    QTest::newRow("newer version") << QByteArray("<Orvane name=\"x\" version=\"9.0\"/>");
}

// A load that fails must not touch the machine, the history, the open level or the canvas. The
// setup gives each of them something to lose: a nested machine, one pushed command and an opened
// super state.
void TestFsmManager::failedLoadKeepsEditor()
{
    QFETCH(QByteArray, content);
    OrvTest::EditorFixture editor;
    OrvTest::MachineBuilder machine("i1 r2 o3{r4}");
    QVERIFY(editor.loadMachine(machine.take()));
    auto *open = new OpenSuperStateCommand(&editor.manager);
    open->setSuperStateId(3);
    editor.history.push(open);
    editor.manager.openSuperState(3);
    const QString before = editor.savedDocument();
    // The list holds the item pointers, so the comparison at the end also fails if the scene was
    // emptied and filled again with equal items.
    const QList<QGraphicsItem *> items = editor.scene.items();

    const QString path = editor.newPath(QStringLiteral("broken \xe4.xml"));
    if (!content.isEmpty())
        QVERIFY(OrvTest::writeFile(path, content));
    // The expected message comes from the reader itself, given the same path. The test thus pins
    // that the manager passes the text on, not how it is worded.
    std::string readerError;
    QVERIFY(!XmlDataManager::load(&readerError, OrvTest::pathText(path)));

    QString error;
    QVERIFY(!editor.manager.load(path, nullptr, &error));
    QCOMPARE(error, QString::fromStdString(readerError));
    QVERIFY(!error.isEmpty());
    QCOMPARE(editor.savedDocument(), before);
    QCOMPARE(editor.history.count(), 1);
    QCOMPARE(editor.manager.getOpenSuperStateId(), 3);
    QCOMPARE(editor.scene.items(), items);
}

void TestFsmManager::firstFreeIds()
{
    OrvTest::EditorFixture editor;
    OrvTest::MachineBuilder machine("r1 r2 o5{r7 r3}");
    machine.addTransition(-1, 2, 1, 2);
    QVERIFY(editor.loadMachine(machine.take()));
    // Ids 1, 2, 3, 5 and 7 are taken, the last two of the list inside the super state, so the
    // lowest gap is 4. Transition 2 alone leaves 1 free.
    QCOMPARE(editor.manager.firstFreeStateId(), 4);
    QCOMPARE(editor.manager.firstFreeTransitionId(), 1);

    // Deleting a state gives its id back at once, and the lowest gap moves down from 4 to 1.
    editor.manager.deleteState(1);
    QCOMPARE(editor.manager.firstFreeStateId(), 1);

    // Ids are shared by all levels: a state added inside the super state
    // takes the first id free anywhere.
    editor.manager.setActualSuperState(5);
    auto *add = addStateCommand(&editor.manager, editor.manager.firstFreeStateId(), StateData::Regular);
    add->execute();
    editor.history.push(add);
    editor.manager.setActualSuperState(-1);
    // Found from the top level although the state was added inside super state 5: the lookup by id
    // is not tied to the current level. With 1 taken again, the next free id is back at 4.
    QCOMPARE(editor.manager.getStateType(1), int(StateData::Regular));
    QCOMPARE(editor.manager.firstFreeStateId(), 4);
}

void TestFsmManager::lookups()
{
    OrvTest::EditorFixture editor;
    OrvTest::MachineBuilder machine("i1 r2 a3{o4 o5} j6 h7");
    QVERIFY(editor.loadMachine(machine.take()));
    QVERIFY(!editor.manager.getGraphicState(1));
    QCOMPARE(editor.manager.getStateType(1), int(StateData::Initial));
    QCOMPARE(editor.manager.getStateType(3), int(StateData::SuperAnd));
    QCOMPARE(editor.manager.getStateType(6), int(StateData::Junction));
    // An unknown id is answered with the OR super state type, not with an error. The type alone
    // therefore doesn't tell whether a state exists; getGraphicState() returning null doesn't
    // either, as initial state 1 shows.
    QCOMPARE(editor.manager.getStateType(99), int(StateData::SuperOr));
    QVERIFY(!editor.manager.getGraphicState(99));
    QVERIFY(!editor.manager.getGraphicTransition(1));

    editor.manager.openSuperState(3);
    QCOMPARE(editor.manager.getOpenSuperStateId(), 3);
    QCOMPARE(editor.manager.getOpenSuperStateType(), int(StateData::SuperAnd));
    QCOMPARE(editor.manager.getOpenSuperState(), editor.manager.getGraphicState(3));
}

void TestFsmManager::addStateUndoRedo()
{
    OrvTest::EditorFixture editor;
    OrvTest::MachineBuilder machine("i1 r2");
    QVERIFY(editor.loadMachine(machine.take()));
    const QString before = editor.savedDocument();

    auto *add = addStateCommand(&editor.manager, 3, StateData::Regular, 300, 200);
    // The command is run here and pushed afterwards, so the history only has to undo and redo it.
    add->execute();
    editor.history.push(add);
    const QString after = editor.savedDocument();
    QVERIFY(after != before);
    GraphicState *state = editor.manager.getGraphicState(3);
    QVERIFY(state);
    QCOMPARE(state->item()->scene(), &editor.scene);
    QCOMPARE(state->pos(), QPointF(300, 200));

    editor.history.undo();
    // Undo has to remove the item and the record; comparing whole documents would reveal any other
    // trace, such as a changed neighbour.
    QVERIFY(!editor.manager.getGraphicState(3));
    QCOMPARE(editor.savedDocument(), before);
    editor.history.redo();
    QCOMPARE(editor.savedDocument(), after);
}

void TestFsmManager::historyStatePlacement()
{
    OrvTest::EditorFixture editor;
    OrvTest::MachineBuilder machine("r1 o2{r3} a4{o5}");
    QVERIFY(editor.loadMachine(machine.take()));

    struct Case
    {
        int level;
        int id;
        bool created;
    } cases[] = {
        {-1, 10, false}, // the top level takes none
        {2, 11, true},   // an OR super state takes one
        {2, 12, false},  // but only one
        {4, 13, false},  // an AND super state takes none
        {5, 14, true},
    };
    // The cases share one editor and their order counts: 12 is refused only because 11 already
    // went into super state 2.
    for (const Case &c : cases) {
        editor.manager.setActualSuperState(c.level);
        // The command is destroyed at the end of this statement and never reaches the history. A
        // state it created has to outlive it, as the checks that follow look it up.
        std::unique_ptr<AddStateCommand>(addStateCommand(&editor.manager, c.id, StateData::History))->execute();
        QCOMPARE(editor.manager.getGraphicState(c.id) != nullptr, c.created);
        // A refusal must leave neither an item nor a record, otherwise an invisible state would
        // sit in the level.
        QCOMPARE(editor.manager.actualStateMachine()->findState(StateId(c.id)) != nullptr, c.created);
    }
    editor.manager.setActualSuperState(-1);
    // Created off the shown level: the item stays off the scene.
    QVERIFY(!editor.manager.getGraphicState(11)->item()->scene());
}

// Clearing empties the machine but keeps the top state's name and its data model with the declared
// input. It starts from an inner level with a pushed command, so the level and the history have to
// be reset too.
void TestFsmManager::clearKeepsTopState()
{
    OrvTest::EditorFixture editor;
    OrvTest::MachineBuilder machine("i1 r2 o3{i4 r5}", "Pump");
    machine.addTransition(-1, 1, 1, 2);
    machine.addTransition(3, 2, 4, 5);
    machine.top()->dataModel()->inputs_.add(1, 6, "level");
    QVERIFY(editor.loadMachine(machine.take()));
    auto *add = addStateCommand(&editor.manager, 6, StateData::Regular);
    add->execute();
    editor.history.push(add);
    editor.manager.openSuperState(3);
    DataModel *model = editor.manager.dataModel();

    // The spies are created after the setup, so they record only what clear() emits.
    QSignalSpy history(&editor.history, &History::SI_History);
    QSignalSpy arrow(editor.manager.navigationStack(), &NavigationStack::SI_EnableNavigationArrow);
    editor.manager.clear();

    QCOMPARE(editor.manager.topState()->name(), std::string("Pump"));
    // The address is compared: the same model object stays in use, not a copy with equal content.
    QCOMPARE(editor.manager.dataModel(), model);
    QCOMPARE(model->inputs_.size(), std::size_t(1));
    std::vector<const StateData *> states;
    editor.manager.topState()->stateMachine()->getStates(states);
    QVERIFY(states.empty());
    QVERIFY(editor.scene.items().isEmpty());
    QVERIFY(!editor.manager.getGraphicState(2));
    QCOMPARE(editor.manager.firstFreeStateId(), 1);
    QCOMPARE(editor.manager.firstFreeTransitionId(), 1);
    QVERIFY(!editor.history.canUndo() && !editor.history.canRedo());
    QCOMPARE(OrvTest::firstArguments<HistoryAction>(history),
             (QList<HistoryAction>{HistoryAction_UndoUnavailable, HistoryAction_RedoUnavailable}));
    QCOMPARE(OrvTest::firstArguments<bool>(arrow), QList<bool>{false});
    QVERIFY(editor.manager.navigationStack()->isEmpty());
    QCOMPARE(editor.manager.actualStateMachine(), editor.manager.topState()->stateMachine());
}

void TestFsmManager::openAndCloseLevels()
{
    OrvTest::EditorFixture editor;
    OrvTest::MachineBuilder machine("i1 r2 o3{i4 r5 o6{r7}}");
    OrvTest::placeState(machine.state(2), 900, 700);
    machine.addTransition(-1, 1, 1, 2);
    machine.addTransition(3, 2, 4, 5);
    QVERIFY(editor.loadMachine(machine.take()));
    const QRectF topRect = editor.scene.sceneRect();
    // State 2 is 144 x 80 and its position is its centre, so it reaches to 900 + 72 = 972 and 700
    // + 40 = 740. The scene has to be at least that large.
    QVERIFY(topRect.width() >= 972 && topRect.height() >= 740);
    QSignalSpy arrow(editor.manager.navigationStack(), &NavigationStack::SI_EnableNavigationArrow);

    // A double click's road: push the command, then open.
    auto *open = new OpenSuperStateCommand(&editor.manager);
    open->setSuperStateId(3);
    editor.history.push(open);
    editor.manager.openSuperState(3);
    auto *inner = new OpenSuperStateCommand(&editor.manager);
    inner->setSuperStateId(6);
    editor.history.push(inner);
    editor.manager.openSuperState(6);
    // Each opening reports the arrow as enabled, even the second one, when it already was.
    QCOMPARE(OrvTest::firstArguments<bool>(arrow), (QList<bool>{true, true}));
    QVERIFY(editor.manager.getGraphicState(7)->item()->scene());
    QVERIFY(!editor.manager.getGraphicState(5)->item()->scene());
    QVERIFY(!editor.manager.getGraphicTransition(2)->lineItem()->scene());

    // The close action's road: push, then close. The inner close emits nothing.
    arrow.clear();
    auto *close = new CloseSuperStateCommand(&editor.manager);
    close->setSuperStateId(6);
    editor.history.push(close);
    editor.manager.closeSuperState();
    // Super state 3 is still open, so there is still a level to go back to and the arrow's state
    // doesn't change.
    QVERIFY(arrow.isEmpty());
    QCOMPARE(editor.manager.getOpenSuperStateId(), 3);
    QVERIFY(editor.manager.getGraphicState(5)->item()->scene());
    QVERIFY(editor.manager.getGraphicTransition(2)->lineItem()->scene());
    QVERIFY(!editor.manager.getGraphicState(7)->item()->scene());

    editor.history.undo(); // re-opens 6
    QCOMPARE(editor.manager.getOpenSuperStateId(), 6);
    editor.history.undo(); // closes 6
    editor.history.undo(); // closes 3
    // Of the three undos, re-opening 6 emits true, closing 6 emits nothing because 3 stays open,
    // and closing 3 emits false.
    QCOMPARE(OrvTest::firstArguments<bool>(arrow), (QList<bool>{true, false}));
    QCOMPARE(editor.manager.getOpenSuperStateId(), -1);
    QVERIFY(editor.manager.getGraphicState(2)->item()->scene());
    QVERIFY(!editor.manager.getGraphicState(5)->item()->scene());
    // Computed again from the items shown, from the origin.
    const QRectF rect = editor.scene.sceneRect();
    QCOMPARE(rect.topLeft(), QPointF(0, 0));
    QVERIFY(rect.contains(editor.manager.getGraphicState(2)->item()->sceneBoundingRect().bottomRight()));
    QVERIFY(editor.history.canRedo());
    // Undone commands stay in the count, ready to be redone.
    QCOMPARE(editor.history.count(), 3);
}

// In contrast to openSuperState(), this command changes the level that queries and edits refer to
// while the scene keeps the very same items. It is run and taken back by hand, without the
// history.
void TestFsmManager::switchingActualLevelKeepsCanvas()
{
    OrvTest::EditorFixture editor;
    OrvTest::MachineBuilder machine("r1 o2{r3}");
    QVERIFY(editor.loadMachine(machine.take()));
    const QList<QGraphicsItem *> items = editor.scene.items();

    SwitchActualSuperStateCommand toInner(&editor.manager);
    toInner.setSuperStates(-1, 2);
    toInner.execute();
    QCOMPARE(editor.manager.getOpenSuperStateId(), 2);
    QCOMPARE(editor.scene.items(), items);
    toInner.unexecute();
    QCOMPARE(editor.manager.getOpenSuperStateId(), -1);
}

// The test class is defined in this source file, so the moc output has to be included after it for
// its meta-object to be built.
ORV_TEST_MAIN(TestFsmManager)
#include "tst_fsmmanager.moc"
