// Steps per second of a loaded simulation library, for a small machine and
// for a generated machine of 1,000 states, each next to a hand-written
// switch machine doing the same work, built with the same g++ flags in the
// same run. Goal: within 3x the hand-written baseline. Every timed run lasts
// at least 100 ms (the step count doubles until it does). Generation times
// are measured by bench_generation.
//
//   bench_simulationdispatch [first step count]

#include "Common/CodeGenerator/SimulationCodeGenerator.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibrary>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

typedef void (*InitFunction)();
typedef bool (*DispatchFunction)(const void *, int, int);

const int SuperStates = 10;
const int Children = 99; // per super state: 10 x (1 + 99) = 1,000 states
const int Period = 3;    // steps a child waits before it moves on
const double MinimumRunSeconds = 0.1;

// Model building without the test fixtures.
class Builder
{
public:
    explicit Builder(const std::string &name) : top_(new TopStateData(name)) {}

    StateData *add(StateMachineData *level, int type, const std::string &name)
    {
        StateData *state = type == StateData::SuperOr ? new SuperStateData : new StateData;
        state->setId(++stateId_);
        state->setType(type);
        state->setName(name);
        if (!level->addState(state))
            fail("addState");
        return state;
    }

    TransitionData *connect(StateMachineData *level, StateData *from, StateData *to, int priority,
                            const std::string &guard, const std::string &action)
    {
        auto *transition = new TransitionData;
        transition->setId(++transitionId_);
        transition->setPriority(priority);
        transition->setGuard(guard);
        transition->setAction(action);
        if (!level->addTransition(transition) || !level->connectSource(transition->id(), from->id())
            || !level->connectDestination(transition->id(), to->id()))
            fail("connect");
        return transition;
    }

    TopStateData *top() const { return top_.get(); }

private:
    static void fail(const char *what)
    {
        std::fprintf(stderr, "building the machine failed: %s\n", what);
        std::exit(1);
    }

    std::unique_ptr<TopStateData> top_;
    int stateId_ = 0;
    int transitionId_ = 0;
};

// The hand-written machines do the work of a library step: take the input,
// keep the event words, the error text and the transitions of the step. Their
// data has external linkage, like the library's instance, so that the
// compiler keeps every store a host could read.

// Two states that trade places every Period steps, counting in a local
// variable, with an output, a real output and an output event.
std::unique_ptr<Builder> smallMachine()
{
    auto b = std::make_unique<Builder>("SmallBench");
    DataModel &model = *b->top()->dataModel();
    model.inputs_.add(1, 2, "period");
    model.outputs_.add(1, 3, "lamp");
    model.outputs_.add(1, 6, "level");
    model.localVariables_.add(1, 2, "ticks");
    model.outputEvents_.add(1, 3, "toggled");
    StateMachineData *level = b->top()->stateMachine();
    StateData *initial = b->add(level, StateData::Initial, "Init");
    StateData *off = b->add(level, StateData::Regular, "Off");
    StateData *on = b->add(level, StateData::Regular, "On");
    b->connect(level, initial, off, -1, "", "");
    b->connect(level, off, on, 0, "Var(ticks) >= In(period)", "Var(ticks) = 0; Out(lamp) = 1;");
    b->connect(level, on, off, 0, "Var(ticks) >= In(period)", "Var(ticks) = 0; Out(lamp) = 0; Event(toggled)");
    off->setWhileAction("Var(ticks)++;");
    on->setWhileAction("Var(ticks)++; Out(level) = Out(level) + 0.5;");
    return b;
}

const char smallBaseline[] = R"(#include <cstring>
#include <stdint.h>
int32_t period;
uint8_t lamp;
double level;
int32_t ticks;
int eventsIn;
unsigned int eventsOut;
const char* lastError;
int transitions[2];
int transitionCount;
int state;
extern "C" void baseline_init() { state = 0; ticks = 0; lamp = 0; level = 0; transitions[0] = 1; transitionCount = 1; }
extern "C" bool baseline_dispatch(const void* input, int size, int events)
{
	if (size != (int)sizeof(period) || !input) { lastError = "Input size mismatch"; return false; }
	lastError = 0;
	std::memcpy(&period, input, sizeof(period));
	eventsIn = events;
	eventsOut = 0;
	transitionCount = 0;
	switch (state) {
	case 0:
		if (ticks >= period) { transitions[transitionCount++] = 2; ticks = 0; lamp = 1; state = 1; } else { ticks++; }
		break;
	case 1:
		if (ticks >= period) { transitions[transitionCount++] = 3; ticks = 0; lamp = 0; eventsOut |= 1u; state = 0; } else { ticks++; level = level + 0.5; }
		break;
	}
	return true;
}
)";

// Ten OR super states in a ring, each with a chain of 99 children; a child
// moves on after Period steps, the last one makes its super state pass to
// the next.
std::unique_ptr<Builder> largeMachine()
{
    auto b = std::make_unique<Builder>("LargeBench");
    DataModel &model = *b->top()->dataModel();
    model.inputs_.add(1, 2, "period");
    model.outputs_.add(1, 2, "pos");
    model.localVariables_.add(1, 2, "count");
    StateMachineData *top = b->top()->stateMachine();
    StateData *initial = b->add(top, StateData::Initial, "Init");
    std::vector<StateData *> supers;
    for (int k = 0; k < SuperStates; ++k) {
        auto *super = static_cast<SuperStateData *>(b->add(top, StateData::SuperOr, "P" + std::to_string(k)));
        supers.push_back(super);
        StateMachineData *level = super->stateMachine();
        StateData *enter = b->add(level, StateData::Initial, "E" + std::to_string(k));
        StateData *previous = nullptr;
        for (int j = 0; j < Children; ++j) {
            StateData *child =
                b->add(level, StateData::Regular, "C" + std::to_string(k) + "_" + std::to_string(j));
            child->setWhileAction("Var(count)++;");
            if (previous) {
                b->connect(level, previous, child, 0, "Var(count) >= In(period)",
                           "Var(count) = 0; Out(pos) = " + std::to_string(j) + ";");
            } else {
                b->connect(level, enter, child, -1, "", "Out(pos) = 0;");
            }
            previous = child;
        }
    }
    b->connect(top, initial, supers[0], -1, "", "");
    for (int k = 0; k < SuperStates; ++k)
        b->connect(top, supers[k], supers[(k + 1) % SuperStates], 0,
                   "Out(pos) == " + std::to_string(Children - 1) + " && Var(count) >= In(period)",
                   "Var(count) = 0;");
    return b;
}

// The same ring as one switch over a flat state number.
std::string largeBaseline()
{
    std::string text = R"(#include <cstring>
#include <stdint.h>
int32_t period;
int32_t pos;
int32_t count;
int eventsIn;
unsigned int eventsOut;
const char* lastError;
int transitions[2];
int transitionCount;
int state;
extern "C" void baseline_init() { state = 0; pos = 0; count = 0; transitionCount = 0; }
extern "C" bool baseline_dispatch(const void* input, int size, int events)
{
	if (size != (int)sizeof(period) || !input) { lastError = "Input size mismatch"; return false; }
	lastError = 0;
	std::memcpy(&period, input, sizeof(period));
	eventsIn = events;
	eventsOut = 0;
	transitionCount = 0;
	const int super = state / CHILDREN;
	if (pos == CHILDREN - 1 && count >= period) {
		transitions[transitionCount++] = super;
		transitions[transitionCount++] = SUPERS + super;
		count = 0;
		state = ((super + 1) % SUPERS) * CHILDREN;
		pos = 0;
		return true;
	}
	switch (state) {
)";
    for (int k = 0; k < SuperStates; ++k) {
        for (int j = 0; j < Children; ++j) {
            const int s = k * Children + j;
            text += "\tcase " + std::to_string(s) + ":\n";
            if (j + 1 < Children)
                text += "\t\tif (count >= period) { transitions[transitionCount++] = " + std::to_string(s) +
                        "; count = 0; pos = " + std::to_string(j + 1) +
                        "; state = " + std::to_string(s + 1) + "; } else { count++; }\n";
            else
                text += "\t\tcount++;\n";
            text += "\t\tbreak;\n";
        }
    }
    text += "\t}\n\treturn true;\n}\n";
    text = "#define CHILDREN " + std::to_string(Children) + "\n#define SUPERS " + std::to_string(SuperStates) +
           "\n" + text;
    return text;
}

QStringList flags()
{
    return QStringList{"-fPIC", "-fno-gnu-unique", "-shared", "-O2", "-Wall"};
}

bool build(const QStringList &sources, const QString &library)
{
    QProcess process;
    process.setWorkingDirectory(QFileInfo(library).absolutePath());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStandardPaths::findExecutable("g++"), flags() + sources + QStringList{"-o", library});
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        std::fprintf(stderr, "g++ failed:\n%s\n", process.readAll().constData());
        return false;
    }
    return true;
}

QString generateLibrary(TopStateData *machine, const QString &folder)
{
    SimulationCodeGenerator generator(machine);
    if (!generator.generate(folder)) {
        std::fprintf(stderr, "generation failed: %s\n", generator.lastError().message.c_str());
        return QString();
    }
    QStringList sources;
    for (const QString &file : generator.generatedFiles()) {
        if (file.endsWith(".cpp"))
            sources.append(QDir(folder).absoluteFilePath(file));
    }
    const QString library = folder + "/libmachine.so";
    return build(sources, library) ? library : QString();
}

QString buildBaseline(const std::string &source, const QString &folder)
{
    const QString path = folder + "/baseline.cpp";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(source.data(), qint64(source.size())) != qint64(source.size()))
        return QString();
    file.close();
    const QString library = folder + "/libbaseline.so";
    return build(QStringList{path}, library) ? library : QString();
}

// Seconds for steps calls of dispatch after init.
double run(InitFunction init, DispatchFunction dispatch, int steps)
{
    const int32_t period = Period;
    init();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < steps; ++i)
        dispatch(&period, sizeof period, 0);
    return timer.nsecsElapsed() / 1e9;
}

// Steps enough for one timed run of at least MinimumRunSeconds, starting
// from steps and doubling.
int calibratedSteps(InitFunction init, DispatchFunction dispatch, int steps)
{
    while (run(init, dispatch, steps) < MinimumRunSeconds && steps < (1 << 30))
        steps *= 2;
    return steps;
}

bool compare(const char *title, TopStateData *machine, const std::string &baselineSource, int steps)
{
    QTemporaryDir generated;
    QTemporaryDir baseline;
    const QString machineLibrary = generateLibrary(machine, generated.path());
    const QString baselineLibrary = buildBaseline(baselineSource, baseline.path());
    if (machineLibrary.isEmpty() || baselineLibrary.isEmpty())
        return false;
    QLibrary m(machineLibrary);
    QLibrary b(baselineLibrary);
    auto mInit = reinterpret_cast<InitFunction>(m.resolve("state_machine_init"));
    auto mDispatch = reinterpret_cast<DispatchFunction>(m.resolve("state_machine_dispatch"));
    auto bInit = reinterpret_cast<InitFunction>(b.resolve("baseline_init"));
    auto bDispatch = reinterpret_cast<DispatchFunction>(b.resolve("baseline_dispatch"));
    if (!mInit || !mDispatch || !bInit || !bDispatch) {
        std::fprintf(stderr, "cannot resolve the functions\n");
        return false;
    }
    // Each side runs long enough to be stable; best of five, alternating.
    const int mSteps = calibratedSteps(mInit, mDispatch, steps);
    const int bSteps = calibratedSteps(bInit, bDispatch, steps);
    double mBest = 1e9;
    double bBest = 1e9;
    for (int round = 0; round < 5; ++round) {
        mBest = std::min(mBest, run(mInit, mDispatch, mSteps));
        bBest = std::min(bBest, run(bInit, bDispatch, bSteps));
    }
    const double mRate = mSteps / mBest;
    const double bRate = bSteps / bBest;
    std::printf("%-28s generated %12.0f steps/s   hand-written %12.0f steps/s   ratio %.2fx (goal <= 3x; "
                "runs of %.0f and %.0f ms)\n",
                title, mRate, bRate, bRate / mRate, mBest * 1e3, bBest * 1e3);
    m.unload();
    b.unload();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int steps = argc > 1 ? std::atoi(argv[1]) : 100000;

    std::unique_ptr<Builder> small = smallMachine();
    std::unique_ptr<Builder> large = largeMachine();

    if (!compare("dispatch, small machine", small->top(), smallBaseline, steps))
        return 1;
    if (!compare("dispatch, 1,000 states", large->top(), largeBaseline(), steps))
        return 1;
    return 0;
}
