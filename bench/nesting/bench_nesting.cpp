// Reading, checking and generating a machine nested 100 levels deep, next to
// a flat machine with as many states in the same run: nesting must cost no
// more than its states do. Goal: the nested machine within 2x the flat one.
//
//   bench_nesting [rounds]

#include "Common/CodeGenerator/HsmTargetGenerator.h"
#include "Common/CodeGenerator/SimulationCodeGenerator.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/Xml/XmlDataManager.h"

#include "MachineDocumentText.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const int Levels = XmlDataManager::MaxNestingLevels;
const int States = 2 * (Levels + 1); // as many as the nested machine holds

struct Times
{
    double read = 1e9;
    double generate = 1e9;
};

// The best of rounds: load the document (the model check runs with every
// generator), then generate target C and the simulation sources.
Times measure(const QString &document, const QString &folder, int rounds)
{
    Times best;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        std::string error;
        std::unique_ptr<TopStateData> machine(XmlDataManager::load(&error, QFile::encodeName(document).toStdString()));
        if (!machine)
            qFatal("load failed: %s", error.c_str());
        best.read = std::min(best.read, timer.nsecsElapsed() / 1e6);

        timer.restart();
        HsmTargetGenerator target(machine.get(), 1, 1, document);
        if (!target.generate(folder, false, false, false, false))
            qFatal("target generation failed: %s", target.lastError().message.c_str());
        if (!SimulationCodeGenerator(machine.get()).generate(folder))
            qFatal("simulation generation failed");
        best.generate = std::min(best.generate, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    QDir().mkpath(dir.filePath(name + QStringLiteral(".out")));
    return path;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    const QString nested = write(dir, QStringLiteral("nested.xml"), OrvTest::nestedMachineDocument(Levels));
    const QString flat = write(dir, QStringLiteral("flat.xml"), OrvTest::flatMachineDocument(States));

    const Times flatTimes = measure(flat, flat + QStringLiteral(".out"), rounds);
    const Times nestedTimes = measure(nested, nested + QStringLiteral(".out"), rounds);
    std::printf("%d states, best of %d rounds\n", States, rounds);
    std::printf("flat machine (baseline): read %.2f ms, generate %.2f ms\n", flatTimes.read, flatTimes.generate);
    std::printf("nested %d levels deep:   read %.2f ms (%.2fx), generate %.2f ms (%.2fx)  (goal: within 2x)\n",
                Levels, nestedTimes.read, nestedTimes.read / flatTimes.read, nestedTimes.generate,
                nestedTimes.generate / flatTimes.generate);
    return 0;
}
