// Generation time of every generator at 1,000, 2,000 and 4,000 states, and
// its growth per doubling of the machine (goal: at most 2.2x, as a linear
// generator gives). The simulation and hierarchical generators get rings of
// 100-state OR super states, the flat generator one flat ring of states.
// Each figure is the best of five runs into one folder.

#include "Common/CodeGenerator/FlatGenerator/FlatTargetGenerator.h"
#include "Common/CodeGenerator/HsmTargetGenerator.h"
#include "Common/CodeGenerator/SimulationCodeGenerator.h"
#include "Common/DataStructures/TopStateData.h"

#include "RingMachine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

const int Sizes[] = {1000, 2000, 4000};
const double GrowthGoal = 2.2;

typedef std::function<bool(TopStateData *, const QString &)> Generate;

struct Generator
{
    const char *name;
    bool flat;
    Generate generate;
};

double bestMilliseconds(TopStateData *machine, const Generator &generator, const QString &folder)
{
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        if (!generator.generate(machine, folder))
            qFatal("%s generation failed", generator.name);
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");

    const std::vector<Generator> generators = {
        {"simulation library", false,
         [](TopStateData *machine, const QString &folder) {
             return SimulationCodeGenerator(machine).generate(folder);
         }},
        {"hierarchical target", false,
         [](TopStateData *machine, const QString &folder) {
             return HsmTargetGenerator(machine, 1, 1, QStringLiteral("Big.orv"))
                 .generate(folder, false, false, false, false);
         }},
        {"hierarchical target -O", false,
         [](TopStateData *machine, const QString &folder) {
             return HsmTargetGenerator(machine, 1, 1, QStringLiteral("Big.orv"))
                 .generate(folder, false, false, true, false);
         }},
        {"flat target", true,
         [](TopStateData *machine, const QString &folder) {
             return FlatTargetGenerator("1").generate(machine->stateMachine(), machine->dataModel(),
                                                      machine->externalFiles(), 1,
                                                      QFile::encodeName(folder).toStdString(), false, false, false,
                                                      "Big.orv");
         }},
    };

    bool met = true;
    std::printf("%-24s %10s %10s %10s   growth per doubling (goal <= %.1fx)\n", "generator", "1,000", "2,000",
                "4,000", GrowthGoal);
    for (const Generator &generator : generators) {
        const QString folder = dir.filePath(QString::fromLatin1(generator.name).replace(' ', '_'));
        QDir().mkpath(folder);
        std::vector<double> times;
        for (int size : Sizes) {
            // Super states of 100 states each (an initial state and 99 in
            // the ring), or one flat ring.
            const std::unique_ptr<TopStateData> machine =
                generator.flat ? ringMachine(0, size - 1) : ringMachine(size / 100, 99);
            times.push_back(bestMilliseconds(machine.get(), generator, folder));
        }
        const double first = times[1] / times[0];
        const double second = times[2] / times[1];
        met = met && first <= GrowthGoal && second <= GrowthGoal;
        std::printf("%-24s %7.1f ms %7.1f ms %7.1f ms   %.2fx %.2fx\n", generator.name, times[0], times[1], times[2],
                    first, second);
    }
    std::printf("%s\n", met ? "goal met" : "goal NOT met");
    return 0;
}
