// Paste, undo and redo of a large selection (500 states with the content of
// their super states, 1,000 transitions), each next to loading the same
// machine into the editor in the same run. Goal: each within 2x.
//
//   bench_clipboard [repetitions]

#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/Xml/XmlDataManager.h"
#include "GraphicItems/LineItem.h"
#include "GraphicItems/StateItem.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "editor/FsmManager.h"
#include "editor/History.h"

#include "BenchTiming.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

const int States = 500; // and twice as many transitions
// Has to divide States evenly, or the nested machine gets fewer states than the checks in
// measure() expect.
const int SuperStates = 10;

// Ends the run with status 1, also from inside a timed lambda.
[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "bench_clipboard: %s\n", message.c_str());
    std::exit(1);
}

// The caller creates the state, so that a SuperStateData can be passed as well as a plain one.
void addState(StateMachineData *level, StateData *state, int id, int type)
{
    state->setId(StateId(id));
    state->setType(type);
    state->setName("State" + std::to_string(id));
    state->setEntryAction("Out(out1)(0) = In(in2) * 2.5;");
    // The grid has 30 places and then repeats: ids 1 and 31 both sit at (260, 160).
    state->hmi().x = 100 + 160 * (id % 6);
    state->hmi().y = 60 + 100 * (id % 5);
    state->hmi().width = 144;
    state->hmi().height = 80;
    state->hmi().radius = 8;
    if (!level->addState(state))
        fail("state refused");
}

// Both states have to be added before this call, as the ends are joined by id and a refused
// connection ends the run.
void connect(StateMachineData *level, int transitionId, int source, int target, int priority)
{
    auto *transition = new TransitionData;
    transition->setId(TransitionId(transitionId));
    transition->setGuard("In(in1) > " + std::to_string(transitionId));
    transition->setAction("Out(out0) = 1;");
    transition->setPriority(TransitionPriority(priority));
    transition->hmi().startPoint = QPointF(transitionId % 300, 10);
    transition->hmi().controlPoint = QPointF(transitionId % 300 + 20, 40);
    transition->hmi().endPoint = QPointF(transitionId % 300 + 40, 70);
    transition->hmi().visible = true;
    if (!level->addTransition(transition))
        fail("transition refused");
    if (!level->connectSource(transition->id(), StateId(source))
        || !level->connectDestination(transition->id(), StateId(target)))
        fail("transition not connected");
}

// count states from id first on level, joined by transitions two per state.
void addStatesAndTransitions(StateMachineData *level, int first, int count, int *transitionId)
{
    // The first lap joins each state to the next with priority 1, the second to the next but one
    // with priority 2. With first 2 and count 49, state 2 goes to 3 and then to 4, while state 50
    // wraps round to 2. The shared transitionId lets numbering continue from level to level.
    for (int i = 0; i < count; ++i)
        addState(level, new StateData, first + i, StateData::Regular);
    for (int i = 0; i < 2 * count; ++i)
        connect(level, ++*transitionId, first + i % count, first + (i + 1 + i / count) % count, i / count + 1);
}

// Nested: ten OR super states on the top level, each holding 49 regular
// states and 100 transitions. Flat: 500 states and 1,000 transitions on the
// top level.
TopStateData *generate(bool nested)
{
    auto top = std::make_unique<TopStateData>("Clipboard");
    int transitionId = 0;
    if (!nested) {
        addStatesAndTransitions(top->stateMachine(), 1, States, &transitionId);
        return top.release();
    }
    const int perSuperState = States / SuperStates;
    // Each super state takes a block of 50 ids, its own first: 1 with 2 to 50 inside, then 51 with
    // 52 to 100, so ids 1 to 500 have no gaps. The inner levels use 10 * 98 = 980 transitions,
    // which leaves 20 for the top level: two laps round the super states, with priorities 1 and 2.
    for (int s = 0; s < SuperStates; ++s) {
        auto *superState = new SuperStateData;
        superState->superHmi().width = 1200;
        superState->superHmi().height = 800;
        const int id = 1 + s * perSuperState;
        addState(top->stateMachine(), superState, id, StateData::SuperOr);
        addStatesAndTransitions(superState->stateMachine(), id + 1, perSuperState - 1, &transitionId);
    }
    // Two transitions per inner state: top up to 1,000 on the top level.
    for (int i = 0; transitionId < 2 * States; ++i)
        connect(top->stateMachine(), ++transitionId, 1 + (i % SuperStates) * perSuperState,
                1 + ((i + 1) % SuperStates) * perSuperState, i / SuperStates + 1);
    return top.release();
}

// Selects every state and transition of the shown (top) level.
void selectAll(FsmManager &manager)
{
    // In the nested machine this selects just 10 states and 20 transitions; the other 490 states
    // and 980 transitions have to come along as content of the super states. The lookups are
    // dereferenced directly, so a machine must be loaded.
    std::vector<const StateData *> states;
    manager.topState()->stateMachine()->getStates(states);
    for (const StateData *state : states)
        manager.getGraphicState(state->id().value())->item()->setSelected(true);
    std::vector<const TransitionData *> transitions;
    manager.topState()->stateMachine()->getTransitions(transitions);
    for (const TransitionData *transition : transitions)
        manager.getGraphicTransition(transition->id().value())->lineItem()->setSelected(true);
}

int stateCount(const FsmManager &manager)
{
    // Looks at ids 1 to 1000 on whatever level they are. Pasted states are thus counted in full
    // only if they took the ids 501 to 1000 without a gap.
    int count = 0;
    for (int id = 1; id <= 2 * States; ++id)
        count += manager.getGraphicState(id) ? 1 : 0;
    return count;
}

// Loads the machine (the baseline), then copies everything and times one
// paste, its undo and its redo; the best round of each counts.
void measure(const char *name, bool nested, QTemporaryDir &folder, int repetitions)
{
    const QString path = folder.filePath(QString::fromLatin1(name) + QStringLiteral(".xml"));
    std::unique_ptr<TopStateData> machine(generate(nested));
    std::string error;
    // Saved once, untimed; every round loads this same file.
    if (!XmlDataManager::save(&error, machine.get(), QFile::encodeName(path).toStdString()))
        fail(error);
    std::printf("\n%s: %d states and %d transitions selected; best of %d rounds\n", name, States, 2 * States,
                repetitions);

    // Scene and history are declared before the manager that receives their addresses, so they are
    // destroyed after it.
    QGraphicsScene scene;
    History history;
    FsmManager manager(&history, &scene);
    // Larger than any real time, so the first round always replaces it.
    double load = 1e300, paste = 1e300, undo = 1e300, redo = 1e300;
    for (int i = 0; i < repetitions; ++i) {
        load = std::min(load, timed([&manager, &path] {
            QString message;
            if (!manager.load(path, nullptr, &message))
                fail(message.toStdString());
        }));
        // Selecting, copying and the checks between the steps stay outside the timed calls. The
        // order is fixed: undo needs the paste, and redo needs the undo.
        selectAll(manager);
        manager.copy();
        paste = std::min(paste, timed([&manager] { manager.paste(); }));
        if (stateCount(manager) != 2 * States)
            fail("the paste did not copy every state");
        undo = std::min(undo, timed([&history] { history.undo(); }));
        // A single undo step has to take back the whole paste, leaving the 500 loaded states.
        if (stateCount(manager) != States)
            fail("the undo left pasted states");
        redo = std::min(redo, timed([&history] { history.redo(); }));
        // The 1000 loaded and 1000 pasted transitions occupy ids 1 to 2000, so the first free one
        // must be 2001.
        if (stateCount(manager) != 2 * States || manager.firstFreeTransitionId() != 4 * States + 1)
            fail("the redo did not restore the paste");
        // Untimed, so tearing the doubled machine down counts in none of the figures.
        manager.clear();
    }
    // The best paste and the best load may come from different rounds.
    report("paste", paste, "editor load of the machine", load, 2.0);
    report("undo", undo, "editor load of the machine", load, 2.0);
    report("redo", redo, "editor load of the machine", load, 2.0);
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to happen before QApplication is constructed, which picks the platform plugin; a
    // platform set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is not a number, zero and negative values all give one round.
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir folder;
    if (!folder.isValid())
        fail("no temporary folder");
    measure("flat", false, folder, repetitions);
    measure("nested", true, folder, repetitions);
    // A missed goal shows only in the printed lines; the status is 1 only when a step or check
    // failed.
    return 0;
}
