// Load and save times of a large machine document, next to a bare
// QDomDocument parse and serialisation of the same bytes in the same run.
// Goal: load within 2x the bare parse, save within 2x the bare serialisation.
//
//   bench_machinedocument [repetitions]

#include "Common/DataModel.h"
#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/Xml/XmlDataManager.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const int StateCount = 5000;
const int TransitionCount = 10000;
const int TopSuperStates = 10;   // level 1
const int SecondSuperStates = 9; // per level-1 super state, beside an initial state

class MachineGenerator
{
public:
    TopStateData *generate()
    {
        auto top = std::make_unique<TopStateData>("Large");
        DataModel *model = top->dataModel();
        for (int i = 0; i < 8; ++i) {
            model->inputs_.add(1, i % 7, "in" + std::to_string(i));
            model->outputs_.add(i % 3 + 1, i % 7, "out" + std::to_string(i));
            model->localVariables_.add(1, 6, "var" + std::to_string(i));
            model->inputEvents_.add(1, 3, "ev" + std::to_string(i));
        }

        // Three levels: super states of super states of plain states.
        std::vector<SuperStateData *> second;
        for (int i = 0; i < TopSuperStates; ++i) {
            SuperStateData *first = addSuper(top->stateMachine());
            addState(first->stateMachine(), StateData::Initial);
            for (int j = 0; j < SecondSuperStates; ++j)
                second.push_back(addSuper(first->stateMachine()));
        }
        const int leaves = StateCount - states_;
        for (std::size_t i = 0; i < second.size(); ++i) {
            const int count = leaves / int(second.size()) + (int(i) < leaves % int(second.size()) ? 1 : 0);
            addState(second[i]->stateMachine(), StateData::Initial);
            for (int k = 1; k < count; ++k)
                addState(second[i]->stateMachine(), StateData::Regular);
        }

        // Rings in the upper levels, the rest spread over the lowest levels.
        connectRing(top->stateMachine(), TopSuperStates);
        for (SuperStateData *first : levelSupers(top->stateMachine()))
            connectRing(first->stateMachine(), SecondSuperStates + 1);
        int left = TransitionCount - transitions_;
        for (std::size_t i = 0; i < second.size(); ++i) {
            const int count = left / int(second.size() - i);
            connectRing(second[i]->stateMachine(), count);
            left -= count;
        }
        return top.release();
    }

    int states() const { return states_; }
    int transitions() const { return transitions_; }

private:
    void addState(StateMachineData *level, int type, StateData *state = nullptr)
    {
        if (!state)
            state = new StateData;
        ++states_;
        state->setId(StateId(states_));
        state->setType(type);
        state->setName("State" + std::to_string(states_));
        state->setEntryAction("Out(out1)(0) = In(in2) * 2.5;\nVar(var3) = 0;");
        state->hmi().x = 12.5 * (states_ % 40);
        state->hmi().y = 100.0 / 3.0 * (states_ % 17);
        state->hmi().width = 144;
        state->hmi().height = 80;
        state->hmi().radius = 8;
        if (!level->addState(state))
            std::abort();
    }

    SuperStateData *addSuper(StateMachineData *level)
    {
        auto *state = new SuperStateData;
        addState(level, StateData::SuperOr, state);
        state->superHmi().width = 576;
        state->superHmi().height = 320;
        state->localDataModel()->variables.add(1, 2, "local" + std::to_string(states_));
        return state;
    }

    static std::vector<SuperStateData *> levelSupers(StateMachineData *level)
    {
        std::vector<StateData *> states;
        level->getStates(states);
        std::vector<SuperStateData *> supers;
        for (StateData *state : states) {
            if (state->isSuperState())
                supers.push_back(static_cast<SuperStateData *>(state));
        }
        return supers;
    }

    // count transitions between the states of level, walking round them.
    void connectRing(StateMachineData *level, int count)
    {
        std::vector<StateData *> states;
        level->getStates(states);
        const int n = int(states.size());
        for (int i = 0; i < count; ++i) {
            auto *transition = new TransitionData;
            transition->setId(TransitionId(++transitions_));
            transition->setEvents("ev" + std::to_string(i % 8));
            transition->setGuard("In(in1) > " + std::to_string(i % 100) + " && Var(var2) < 3");
            transition->setAction("Out(out0) = 1;");
            transition->setPriority(TransitionPriority(i % 3 + 1));
            transition->hmi().startPoint = QPointF(i * 0.5, i * 0.25);
            transition->hmi().endPoint = QPointF(i * 1.5, 7.75);
            transition->hmi().controlPoint = QPointF(i / 3.0, 11);
            transition->hmi().visible = true;
            if (!level->addTransition(transition))
                std::abort();
            const StateData *source = states[i % n];
            const StateData *target = states[(i + 1 + i / n) % n];
            if (!level->connectSource(transition->id(), source->id())
                || !level->connectDestination(transition->id(), target->id()))
                std::abort();
        }
    }

    int states_ = 0;
    int transitions_ = 0;
};

// Milliseconds that work takes.
double timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

void report(const char *what, double measured, const char *baselineName, double baseline)
{
    const double ratio = measured / baseline;
    std::printf("%-6s %9.1f ms   %-30s %9.1f ms   ratio %.2f  (goal 2.00: %s)\n", what, measured, baselineName,
                baseline, ratio, ratio <= 2.0 ? "met" : "MISSED");
}

[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "bench_machinedocument: %s\n", message.c_str());
    std::exit(1);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir folder;
    if (!folder.isValid())
        fail("no temporary folder");
    const std::string path = QFile::encodeName(folder.filePath(QStringLiteral("large.xml"))).toStdString();

    MachineGenerator generator;
    std::unique_ptr<TopStateData> machine(generator.generate());
    std::string error;
    if (!XmlDataManager::save(&error, machine.get(), path))
        fail(error);
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        fail("cannot read the document back");
    const QByteArray bytes = file.readAll();
    std::printf("document: %d states, %d transitions, three levels, %.1f MB; best of %d rounds\n", generator.states(),
                generator.transitions(), bytes.size() / 1e6, repetitions);

    QDomDocument parsed;
    parsed.setContent(bytes);

    // Each round times the baselines and the document code one after the
    // other, so that a busy machine slows both alike; the best round counts.
    double parse = 1e300, load = 1e300, serialise = 1e300, save = 1e300;
    for (int i = 0; i < repetitions; ++i) {
        parse = std::min(parse, timed([&bytes] {
            QDomDocument document;
            if (!document.setContent(bytes))
                fail("bare parse failed");
        }));
        load = std::min(load, timed([&path] {
            std::string message;
            std::unique_ptr<TopStateData> top(XmlDataManager::load(&message, path));
            if (!top)
                fail(message);
        }));
        serialise = std::min(serialise, timed([&parsed] {
            if (parsed.toByteArray(1).isEmpty())
                fail("bare serialisation failed");
        }));
        save = std::min(save, timed([&machine, &path] {
            std::string message;
            if (!XmlDataManager::save(&message, machine.get(), path))
                fail(message);
        }));
    }

    report("load", load, "bare QDomDocument parse", parse);
    report("save", save, "bare QDomDocument toByteArray", serialise);
    return 0;
}
