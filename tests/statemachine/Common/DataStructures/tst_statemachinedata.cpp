/*
 * Checks the edits and queries of one level of a machine: connecting and disconnecting transition
 * ends, adding and removing records, listing and clearing. An edit returns true on success;
 * otherwise it returns false and leaves its reasons in the level's error list, where they replace
 * those of the edit before. The id of the state that owns the level is accepted as an end too,
 * although the owner is not among the level's states. Many cases use one small example machine;
 * the others build a tree that fits their question.
 */
#include "Common/DataStructures/OrvErrorList.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"

#include "ChildProcess.h"
#include "MachineBuilder.h"
#include "TestEnvironment.h"

#include <csignal>

using OrvTest::MachineBuilder;

namespace {

// Reads a copy, because takeFirst() removes what it returns and the list of the level should stay
// as it was.
QStringList messages(const OrvErrorList &errors)
{
    OrvErrorList copy = errors;
    QStringList texts;
    while (copy.hasErrors()) {
        const OrvError error = copy.takeFirst();
        // Every error of a level is a general one.
        const bool general = error.kind == OrvError::General && error.stateId == -1 && error.transitionId == -1;
        // The suffix makes a comparison fail when the words are right but the kind or an id is
        // not.
        texts << QString::fromStdString(error.message) + (general ? QString() : QStringLiteral(" [not general]"));
    }
    return texts;
}

// Gives the ids in the order in which the level lists its states, so that order can be compared
// too.
std::vector<int> stateIds(const StateMachineData &level)
{
    std::vector<const StateData *> states;
    level.getStates(states);
    std::vector<int> ids;
    for (const StateData *state : states)
        ids.push_back(state->id().value());
    return ids;
}

// Names the call a data row wants, so that one test body can serve all six edits.
enum Operation { ConnectSource, ConnectDestination, DisconnectSource, DisconnectDestination, RemoveState,
                 RemoveTransition };

} // namespace

Q_DECLARE_METATYPE(Operation)

class TestStateMachineData : public QObject
{
    Q_OBJECT
private slots:
    void editsReportInErrorList_data();
    void editsReportInErrorList();
    void connectingTwiceKeepsTheEnd();
    void ownerIdConnectsTheOwner();
    void disconnectFromAnotherStateClearsTheEnd();
    void removeStateKeepsItsTransitions();
    void removeTransitionUnlinksEveryState();
    void refusedRecordsStayWithTheCaller();
    void recordsAreListedInIdOrder();
    void clearDeletesNestedLevelsAndKeepsErrors();
    void queriesOfStateKinds();
    void messageOfNegativeTransitionIdStopsTheProgram();
};

// Top level: states 1, 2, 3 and the OR super state 4 holding 5;
// transition 10 from 1 to 2, 11 free, 12 from the top state to 3.
static MachineBuilder *exampleMachine()
{
    // The caller owns the machine and has to delete it.
    auto *machine = new MachineBuilder("r1 r2 r3 o4{r5}");
    machine->addTransition(-1, 10, 1, 2);
    auto *free = new TransitionData;
    free->setId(11);
    // Not wrapped in QVERIFY: that macro contains a plain return, which does not compile in a
    // function with a return value.
    machine->level(-1)->addTransition(free);
    machine->addTransition(-1, 12, -1, 3);
    return machine;
}

void TestStateMachineData::editsReportInErrorList_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("transitionId");
    QTest::addColumn<int>("stateId");
    QTest::addColumn<QStringList>("expected");

    const QStringList none;
    // The ids 98 and 99 exist nowhere in the example. Both look-ups are made even when the first
    // one fails, so two messages are expected, the one about the transition first.
    QTest::newRow("connect destination, neither found")
        << ConnectDestination << 99 << 98 << QStringList{"Transition not found", "Destination state not found"};
    QTest::newRow("connect source, no transition") << ConnectSource << 99 << 1 << QStringList{"Transition not found"};
    QTest::newRow("connect source, no state") << ConnectSource << 11 << 98 << QStringList{"Source state not found"};
    // State 5 lies inside 4. The search does not go down into inner levels, so 5 counts as absent
    // here.
    QTest::newRow("connect source, nested state is not in the level")
        << ConnectSource << 11 << 5 << QStringList{"Source state not found"};
    QTest::newRow("connect source") << ConnectSource << 11 << 3 << none;
    // Here -1 is the id of the top state, which owns this level, and so a valid end.
    QTest::newRow("connect destination to the owner") << ConnectDestination << 11 << -1 << none;
    QTest::newRow("connect source twice")
        << ConnectSource << 10 << 1 << QStringList{"The state 1 in already a source of the transition 10"};
    QTest::newRow("connect destination twice")
        << ConnectDestination << 10 << 2 << QStringList{"The state 2 in already a destination of the transition 10"};
    // The id -1 of the owner is printed as it is. A transition id of -1 stops the program at the
    // same kind of message, as the last test shows.
    QTest::newRow("connect the owner twice prints its id")
        << ConnectSource << 12 << -1 << QStringList{"The state -1 in already a source of the transition 12"};
    QTest::newRow("disconnect source") << DisconnectSource << 10 << 1 << none;
    QTest::newRow("disconnect the owner") << DisconnectSource << 12 << -1 << none;
    QTest::newRow("disconnect absent source")
        << DisconnectSource << 11 << 1
        << QStringList{"The state 1 in not source of the transition 11", "The state 1 in not source of the transition 11"};
    // Transition 10 ends at 2, not 3, so the call fails; a test below shows what happens to the
    // end in this case.
    QTest::newRow("disconnect destination, other state")
        << DisconnectDestination << 10 << 3 << QStringList{"The state 3 in not destination of the transition 10"};
    QTest::newRow("disconnect destination, neither found")
        << DisconnectDestination << 99 << 98 << QStringList{"Transition not found", "Destination state not found"};
    // Removing a state ignores the transition id and removing a transition ignores the state id;
    // the -1 just fills the column.
    QTest::newRow("remove state") << RemoveState << -1 << 1 << none;
    QTest::newRow("remove absent state") << RemoveState << -1 << 98 << QStringList{"State not found"};
    QTest::newRow("remove nested state") << RemoveState << -1 << 5 << QStringList{"State not found"};
    QTest::newRow("remove transition") << RemoveTransition << 10 << -1 << none;
    QTest::newRow("remove absent transition") << RemoveTransition << 98 << -1 << QStringList{"Transition not found"};
}

void TestStateMachineData::editsReportInErrorList()
{
    QFETCH(Operation, operation);
    QFETCH(int, transitionId);
    QFETCH(int, stateId);
    QFETCH(QStringList, expected);

    // A failed comparison returns early, and the smart pointer still frees the machine then.
    std::unique_ptr<MachineBuilder> machine(exampleMachine());
    StateMachineData *level = machine->level(-1);
    // A stale error of an earlier edit must not survive the next one.
    level->errors()->add(OrvError("stale"));

    bool done = false;
    switch (operation) {
    case ConnectSource: done = level->connectSource(transitionId, stateId); break;
    case ConnectDestination: done = level->connectDestination(transitionId, stateId); break;
    case DisconnectSource: done = level->disconnectSource(transitionId, stateId); break;
    case DisconnectDestination: done = level->disconnectDestination(transitionId, stateId); break;
    case RemoveState: done = level->removeState(stateId); break;
    case RemoveTransition: done = level->removeTransition(transitionId); break;
    }
    QCOMPARE(messages(*level->errors()), expected);
    // Success and an empty error list have to go together in each row.
    QCOMPARE(done, expected.isEmpty());
}

void TestStateMachineData::connectingTwiceKeepsTheEnd()
{
    MachineBuilder machine("r3 r4");
    TransitionData *transition = machine.addTransition(-1, 7, 4, 3);
    StateMachineData *level = machine.level(-1);

    // Transition 7 already ends at 3. The refusal must leave both sides alone: the transition
    // keeps its destination, and state 3 still holds it once.
    QVERIFY(!level->connectDestination(7, 3));
    QCOMPARE(transition->destination(), machine.state(3));
    QCOMPARE(machine.state(3)->incoming().size(), std::size_t(1));

    // A failed look-up leaves the transition as it was.
    QVERIFY(!level->connectDestination(7, 99));
    QCOMPARE(transition->destination(), machine.state(3));
}

void TestStateMachineData::ownerIdConnectsTheOwner()
{
    MachineBuilder machine("o1{r2}");
    // Transition 20 lies in the level inside state 1 and starts at 1 itself. The owner is
    // recognized by its id; looking for state 1 among the states of that level finds nothing.
    TransitionData *transition = machine.addTransition(1, 20, 1, 2);
    StateMachineData *inner = machine.level(1);

    QCOMPARE(transition->source(), machine.state(1));
    QVERIFY(machine.state(1)->outgoing().count(transition));
    QVERIFY(!inner->findState(1));
    QCOMPARE(transition->stateMachine(), inner);
    QCOMPARE(machine.state(2)->parent(), machine.superState(1));
    QCOMPARE(machine.state(1)->parent(), static_cast<SuperStateData *>(machine.top()));
}

void TestStateMachineData::disconnectFromAnotherStateClearsTheEnd()
{
    MachineBuilder machine("r1 r2 r3");
    TransitionData *transition = machine.addTransition(-1, 10, 1, 2);

    // The result is false because state 3 was not the destination, yet the destination is cleared
    // all the same. A caller must not read false as "nothing has changed".
    QVERIFY(!machine.level(-1)->disconnectDestination(10, 3));
    QVERIFY(!transition->destination());

    QVERIFY(machine.level(-1)->disconnectSource(10, 1));
    QVERIFY(!transition->source());
    QVERIFY(machine.state(1)->outgoing().empty());
}

void TestStateMachineData::removeStateKeepsItsTransitions()
{
    MachineBuilder machine("r1 o2{r5 r6} r3");
    TransitionData *in = machine.addTransition(-1, 10, 1, 2);
    TransitionData *out = machine.addTransition(-1, 11, 2, 3);
    machine.addTransition(2, 12, 5, 6);
    machine.addTransition(2, 13, 2, 5);

    // State 2 goes together with its level and the transitions 12 and 13 in it. Transitions 10 and
    // 11 belong to the outer level, so they stay and lose just the end that pointed to 2: 10 keeps
    // its source 1, and 11 its destination 3.
    QVERIFY(machine.level(-1)->removeState(2));
    QVERIFY(!machine.level(-1)->findState(2));
    QCOMPARE(machine.level(-1)->findTransition(10), in);
    QCOMPARE(machine.level(-1)->findTransition(11), out);
    QCOMPARE(in->source(), machine.state(1));
    QVERIFY(!in->destination());
    QVERIFY(!out->source());
    QCOMPARE(out->destination(), machine.state(3));
    QVERIFY(machine.state(1)->outgoing().count(in));
}

void TestStateMachineData::removeTransitionUnlinksEveryState()
{
    MachineBuilder machine("o1{r2 r3}");
    // The three transitions run from the owner to a state, from a state to the owner, and between
    // two states, so that removal is seen to unlink the owner as well.
    machine.addTransition(1, 10, 1, 2);
    machine.addTransition(1, 11, 2, 1);
    machine.addTransition(1, 12, 2, 3);
    StateMachineData *inner = machine.level(1);

    QVERIFY(inner->removeTransition(10));
    QVERIFY(inner->removeTransition(11));
    QVERIFY(!inner->findTransition(10));
    QVERIFY(machine.state(1)->outgoing().empty());
    QVERIFY(machine.state(1)->incoming().empty());
    QVERIFY(machine.state(2)->incoming().empty());
    // Of the three transitions 12 is left, running from 2 to 3, so it is the one outgoing
    // transition of 2 and the one incoming transition of 3.
    QCOMPARE(machine.state(2)->outgoing().size(), std::size_t(1));
    QCOMPARE(machine.state(3)->incoming().size(), std::size_t(1));
}

void TestStateMachineData::refusedRecordsStayWithTheCaller()
{
    MachineBuilder machine("r1");
    StateMachineData *level = machine.level(-1);
    machine.addTransition(-1, 10, 1, 1);

    // Lives on the stack on purpose: had the level kept it after the refusal, it would later
    // delete an object that is not on the heap. A refused record also gets no parent, and a
    // refused transition no level.
    StateData second;
    second.setId(1);
    QVERIFY(!level->addState(&second));
    QCOMPARE(messages(*level->errors()), QStringList{"State already added"});
    QCOMPARE(level->findState(1), machine.state(1));
    QVERIFY(!second.parent());

    TransitionData transition;
    transition.setId(10);
    QVERIFY(!level->addTransition(&transition));
    QCOMPARE(messages(*level->errors()), QStringList{"Transition already added"});
    QVERIFY(!transition.stateMachine());
}

void TestStateMachineData::recordsAreListedInIdOrder()
{
    // Built in the order 5, 1, 3 and listed as 1, 3, 5, so the order comes from the ids and not
    // from the insertion.
    MachineBuilder machine("r5 r1 r3");
    machine.addTransition(-1, 9, 5, 1);
    machine.addTransition(-1, 2, 1, 3);

    QCOMPARE(stateIds(*machine.level(-1)), (std::vector<int>{1, 3, 5}));

    // The vector starts with three null entries but has two at the end, so getTransitions()
    // replaces the contents instead of adding to them.
    std::vector<TransitionData *> transitions{nullptr, nullptr, nullptr};
    machine.level(-1)->getTransitions(transitions);
    QCOMPARE(transitions.size(), std::size_t(2));
    QCOMPARE(transitions[0]->id().value(), 2);
    QCOMPARE(transitions[1]->id().value(), 9);
}

void TestStateMachineData::clearDeletesNestedLevelsAndKeepsErrors()
{
    MachineBuilder machine("o1{r2 a3{o4{r5}}}");
    machine.addTransition(1, 10, 1, 2);
    machine.addTransition(1, 11, 2, 1);
    machine.addTransition(4, 12, 5, 4);
    StateMachineData *level = machine.level(1);
    level->errors()->add(OrvError("kept"));

    // Clearing empties the level with everything nested in it, but unlike an edit it leaves the
    // error list alone. Transitions 10 and 11 were also held by the owner, state 1, which outlives
    // them; its sets have to be emptied too, or they would point to freed memory.
    level->clear();
    QVERIFY(stateIds(*level).empty());
    QVERIFY(!level->findTransition(10));
    QCOMPARE(messages(*level->errors()), QStringList{"kept"});
    // The owner holds no pointer to a deleted transition.
    QVERIFY(machine.state(1)->outgoing().empty());
    QVERIFY(machine.state(1)->incoming().empty());
}

void TestStateMachineData::queriesOfStateKinds()
{
    MachineBuilder machine("i1 r2 o3{h4 r5}");
    machine.addTransition(-1, 10, 1, 2);
    machine.addTransition(-1, 11, 2, 3);

    QVERIFY(machine.level(-1)->hasInitialState());
    // The answer covers one level: history state 4 lies inside 3, so the top level reports none.
    QVERIFY(!machine.level(-1)->hasHistoryState());
    QVERIFY(!machine.level(3)->hasInitialState());
    QVERIFY(machine.level(3)->hasHistoryState());
    QVERIFY(machine.level(-1)->isInitialTransition(10));
    QVERIFY(!machine.level(-1)->isInitialTransition(11));
    // An unknown transition id is answered with false.
    QVERIFY(!machine.level(-1)->isInitialTransition(99));
    QVERIFY(machine.level(-1)->disconnectSource(10, 1));
    // Whether a transition is initial is judged by its current source. Once it is cut off from
    // state 1, transition 10 no longer counts as one.
    QVERIFY(!machine.level(-1)->isInitialTransition(10));
}

void TestStateMachineData::messageOfNegativeTransitionIdStopsTheProgram()
{
    const OrvTest::ChildResult r = OrvTest::runInChild([] {
        // A transition without id connected twice: the message needs its id.
        MachineBuilder machine("r1");
        // The default id of -1 is accepted when the transition is added and when it is first
        // connected. The second connection fails and has to print the id in its message, which is
        // where the program stops.
        machine.level(-1)->addTransition(new TransitionData);
        machine.level(-1)->connectSource(-1, 1);
        machine.level(-1)->connectSource(-1, 1);
    });
    QVERIFY(r.signaled);
    QCOMPARE(r.signal, SIGABRT);
    // The printed condition and the file name show that the check of the id caused the abort, and
    // not something else in the child process.
    QVERIFY2(r.standardError.contains("id_ >= 0"), r.standardError.constData());
    QVERIFY(r.standardError.contains("Common.h"));
}

ORV_TEST_MAIN(TestStateMachineData)
#include "tst_statemachinedata.moc"
