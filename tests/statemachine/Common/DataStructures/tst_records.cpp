/*
 * Checks the records a machine is made of: states, transitions, super states, the top state and
 * their data models. The tests cover the default values, the link between a super state and its
 * level, and who deletes what. A level owns its states and transitions and a super state owns its
 * level, while states and transitions point to each other without ownership. Several tests rely on
 * a sanitizer build to show a leak or a double delete, since no comparison could.
 */
#include "Common/DataModel.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/OrvErrorList.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/EditorPreferences.h"

#include "MachineBuilder.h"
#include "StdStrings.h"
#include "TestEnvironment.h"

using OrvTest::MachineBuilder;

class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void newStateTakesThePreferencesFont();
    void newTransitionIsEmpty();
    void transitionSetsHoldEachTransitionOnce();
    void clearingAFreeEndChangesNothing();
    void superStateAdoptsItsLevel();
    void newTopStateIsEmpty();
    void settersReplaceOwnedParts();
    void copiedStateIsIndependent();
    void recordsDoNotDeleteWhatTheyPointTo();
    void localDataModelCheckRequiresNames();
    void wholeMachineIsEditedAndDestroyed();
};

// Qt Test runs this once before the other tests. The preferences are a single shared object, and
// the two fonts differ in family and size, so a record that took the wrong one would be noticed.
void TestRecords::initTestCase()
{
    EditorPreferences::instance()->stateFont_ = QFont(QStringLiteral("DejaVu Sans"), 11);
    EditorPreferences::instance()->transitionFont_ = QFont(QStringLiteral("DejaVu Serif"), 9);
}

void TestRecords::newStateTakesThePreferencesFont()
{
    const StateData state;
    QVERIFY(state.name().empty());
    // A record starts without an id, which reads as -1 until setId() is called.
    QCOMPARE(state.id().rawValue(), -1);
    QCOMPARE(state.priority().value(), -1);
    QVERIFY(state.incoming().empty() && state.outgoing().empty());
    QVERIFY(state.entryAction().empty() && state.exitAction().empty() && state.whileAction().empty());
    QCOMPARE(state.hmi().width, 0.0);
    QCOMPARE(state.hmi().height, 0.0);
    QCOMPARE(state.hmi().radius, 0.0);
    QCOMPARE(state.hmi().x, 0.0);
    QCOMPARE(state.hmi().y, 0.0);
    QCOMPARE(state.hmi().fontFamily, std::string("DejaVu Sans"));
    QCOMPARE(state.hmi().fontSize, 11);
    QVERIFY(!state.parent());
}

void TestRecords::newTransitionIsEmpty()
{
    const TransitionData transition;
    QCOMPARE(transition.id().rawValue(), -1);
    QVERIFY(transition.events().empty() && transition.guard().empty() && transition.action().empty());
    QCOMPARE(transition.priority().value(), -1);
    QVERIFY(!transition.source() && !transition.destination() && !transition.stateMachine());
    const TransitionHmi &hmi = transition.hmi();
    for (const QPointF &point : {hmi.startPoint, hmi.controlPoint, hmi.endPoint, hmi.priorityPoint, hmi.actionPoint,
                                 hmi.guardPoint})
        QCOMPARE(point, QPointF(0, 0));
    QVERIFY(!hmi.visible);
    QCOMPARE(hmi.fontFamily, std::string("DejaVu Serif"));
    QCOMPARE(hmi.fontSize, 9);
}

void TestRecords::transitionSetsHoldEachTransitionOnce()
{
    StateData state;
    TransitionData transition;
    QVERIFY(state.addIncomingTransition(&transition));
    QVERIFY(!state.addIncomingTransition(&transition));
    QCOMPARE(state.incoming().size(), std::size_t(1));
    // Incoming and outgoing transitions are separate sets. The transition is in the incoming one
    // at this point, so there is nothing to remove here and the call returns false.
    QVERIFY(!state.removeOutgoingTransition(&transition));
    QVERIFY(state.addOutgoingTransition(&transition));
    QVERIFY(state.removeOutgoingTransition(&transition));
    QVERIFY(state.removeIncomingTransition(&transition));
    QVERIFY(state.incoming().empty() && state.outgoing().empty());
}

void TestRecords::clearingAFreeEndChangesNothing()
{
    MachineBuilder machine("r1 r2");
    TransitionData *transition = machine.addTransition(-1, 10, 1, 2);
    QVERIFY(transition->clearSource());
    // The return value tells whether an end was set before the call, so a second clear gives
    // false. The destination is not affected by clearing the source.
    QVERIFY(!transition->clearSource());
    QVERIFY(!transition->source());
    QCOMPARE(transition->destination(), machine.state(2));
    QVERIFY(transition->clearDestination());
    QVERIFY(!transition->clearDestination());
}

void TestRecords::superStateAdoptsItsLevel()
{
    auto *level = new StateMachineData;
    auto *early = new StateData;
    early->setId(1);
    // The level has no owner yet, so the state gets no parent when it is added.
    QVERIFY(level->addState(early));

    // The constructor takes over the level and enters itself as its owner. That is why the state
    // added later gets a parent at once, while the earlier one stays without.
    auto *superState = new SuperStateData(level);
    QCOMPARE(superState->stateMachine(), level);
    QCOMPARE(level->owner(), superState);
    QVERIFY(!early->parent()); // adopting does not revisit the states already in the level
    QVERIFY(superState->localDataModel());
    QCOMPARE(superState->localDataModel()->variables.size(), 0);

    auto *late = new StateData;
    late->setId(2);
    QVERIFY(level->addState(late));
    QCOMPARE(late->parent(), superState);

    // Without an argument the super state makes a level of its own and links it in the same way.
    SuperStateData fresh;
    QVERIFY(fresh.stateMachine());
    QCOMPARE(fresh.stateMachine()->owner(), &fresh);
    QCOMPARE(fresh.superHmi().width, 0.0);
    QCOMPARE(fresh.superHmi().height, 0.0);

    delete superState; // takes the level and both states with it
}

void TestRecords::newTopStateIsEmpty()
{
    auto *level = new StateMachineData;
    // One constructor makes its own level, the other adopts the one given. Both have to give the
    // same empty machine, so they share the checks.
    for (TopStateData *top : {new TopStateData("Pump"), new TopStateData(level, "Pump")}) {
        QCOMPARE(top->name(), std::string("Pump"));
        QCOMPARE(top->id().rawValue(), InvalidStateId.rawValue());
        QCOMPARE(top->type(), int(StateData::SuperOr));
        // The cast brings both sides of the comparison to one pointer type.
        QCOMPARE(top->stateMachine()->owner(), static_cast<SuperStateData *>(top));
        QVERIFY(!top->parent());
        // Sizes cannot be negative, so a sum of 0 proves that each of the lists is empty.
        QCOMPARE(top->dataModel()->inputs_.size() + top->dataModel()->outputs_.size()
                     + top->dataModel()->localVariables_.size() + top->dataModel()->inputEvents_.size()
                     + top->dataModel()->outputEvents_.size(),
                 0);
        QVERIFY(top->externalFiles()->headerFiles.empty() && top->externalFiles()->sourceFiles.empty());
        QVERIFY(!top->errors()->hasErrors());
        delete top;
    }
}

void TestRecords::settersReplaceOwnedParts()
{
    // The replaced parts are deleted here exactly once: the sanitizer build
    // reports a leak or a double delete otherwise.
    TopStateData top("m");
    auto *model = new DataModel;
    model->inputs_.add(1, 0, "speed");
    top.setDataModel(model);
    // Replaces the model that holds "speed", which the setter has to delete. The size of 0 shows
    // that the new model is in place.
    top.setDataModel(new DataModel);
    QCOMPARE(top.dataModel()->inputs_.size(), 0);

    auto *files = new ExternalFiles;
    files->headerFiles.push_back(ExternalFile{"a.h", "/a.h", true, false});
    top.setExternalFiles(files);
    // The same address comes back: the setter keeps the object it was given instead of a copy, so
    // the caller must not delete it.
    QCOMPARE(top.externalFiles(), files);
    top.setExternalFiles(new ExternalFiles);
    QVERIFY(top.externalFiles()->headerFiles.empty());

    auto *local = new LocalDataModel;
    local->variables.add(1, 2, "count");
    top.setLocalDataModel(local);
    QCOMPARE(top.localDataModel()->variables.size(), 1);
    top.setLocalDataModel(new LocalDataModel);
    QCOMPARE(top.localDataModel()->variables.size(), 0);
}

void TestRecords::copiedStateIsIndependent()
{
    MachineBuilder machine("r1 r2");
    machine.addTransition(-1, 10, 1, 2);
    StateData *original = machine.state(1);

    // The copy has its own name, geometry and transition sets, but the sets hold the same
    // transition pointers and the parent is the same object.
    StateData copy(*original);
    copy.setName("renamed");
    copy.hmi().x = 12.5;
    // Takes transition 10 out of the set of the copy; the original still counts one outgoing
    // transition below.
    QVERIFY(copy.removeOutgoingTransition(machine.level(-1)->findTransition(10)));

    QCOMPARE(original->name(), std::string("S1"));
    QCOMPARE(original->hmi().x, 0.0);
    QCOMPARE(original->outgoing().size(), std::size_t(1));
    QCOMPARE(copy.parent(), original->parent());
}

void TestRecords::recordsDoNotDeleteWhatTheyPointTo()
{
    // Free-standing records, as an editing command holds them.
    auto *source = new StateData;
    auto *transition = new TransitionData;
    auto *other = new TransitionData;
    source->addOutgoingTransition(transition);
    source->addIncomingTransition(other);

    // Deleting a state frees neither its incoming nor its outgoing transitions. Both remain with
    // the caller and are deleted by hand below.
    delete source;
    QVERIFY(other->events().empty()); // still alive
    delete other;
    delete transition;
}

void TestRecords::localDataModelCheckRequiresNames()
{
    LocalDataModel local;
    QVERIFY(local.check());
    local.variables.add(1, 0, "");
    local.variables.add(1, 2, "count");
    // In the first run the check finds the empty name, and the record is taken out and put back.
    // The second run then starts with a filled list and still has to end with one record, so the
    // check replaces old results.
    for (int run = 0; run < 2; ++run) {
        QVERIFY(!local.check());
        OrvError error = local.errors->takeFirst();
        QCOMPARE(error.message, std::string("The Local (State) Variables name cannot be empty for 0"));
        QVERIFY(!local.errors->hasErrors());
        local.errors->add(error); // a second check must not repeat it
    }
}

void TestRecords::wholeMachineIsEditedAndDestroyed()
{
    // Nested OR and AND super states with local data, external files and
    // transitions at every level, edited and then destroyed: the sanitizer
    // build checks that everything owned is freed exactly once.
    MachineBuilder machine("i1 r2 o3{i5 r6 a7{o9{r11 r12} o10{r13}}} j4");
    machine.addTransition(-1, 100, 1, 2);
    machine.addTransition(-1, 101, 2, 3);
    machine.addTransition(-1, 102, 3, 4);
    machine.addTransition(3, 103, 5, 6);
    // Ends at 3, the owner of the level. Transition 106 starts at the owner of its level, so both
    // directions across a level border are present at destruction.
    machine.addTransition(3, 104, 6, 3);
    machine.addTransition(9, 105, 11, 12);
    machine.addTransition(9, 106, 9, 11);
    machine.superState(3)->localDataModel()->variables.add(1, 2, "counter");
    machine.superState(9)->localDataModel()->variables.add(4, 6, "samples");
    machine.top()->dataModel()->inputs_.add(1, 6, "speed");
    machine.top()->externalFiles()->sourceFiles.push_back(ExternalFile{"ctrl.c", "/m/ctrl.c", true, true});

    StateMachineData *top = machine.level(-1);
    // Moves the end of transition 102 from state 4 to state 2. The old end is released first, then
    // state 4 can go without touching 102.
    QVERIFY(top->disconnectDestination(102, 4));
    QVERIFY(top->connectDestination(102, 2));
    QVERIFY(top->removeState(4));
    QVERIFY(machine.level(9)->removeTransition(105));
    // Removes a whole region, with state 13 inside it, while the rest of the AND super state
    // stays.
    QVERIFY(machine.level(7)->removeState(10));
    // A level finds just the states directly in it; 10 was inside 7, so the top level refuses.
    QVERIFY(!top->removeState(10));

    auto *extra = new TransitionData;
    extra->setId(107);
    QVERIFY(machine.level(3)->addTransition(extra));
    // Transition 107 gets a source but no destination, so the machine is also destroyed with a
    // half-connected transition in it.
    QVERIFY(machine.level(3)->connectSource(107, 7));

    // A machine handed over is deleted through its base pointer.
    StateData *root = machine.take();
    // The object is a top state, so the destructor has to be virtual for the data model, the
    // external files and the levels to be freed.
    delete root;
}

ORV_TEST_MAIN(TestRecords)
#include "tst_records.moc"
