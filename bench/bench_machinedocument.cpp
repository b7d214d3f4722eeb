// Load and save times of a large machine document, next to a bare
// QDomDocument parse and serialisation of the same bytes in the same run.
// Goal: load within 1.5x the bare parse (the reader's size and nesting checks
// included), save within 2x the bare serialisation.
//
//   bench_machinedocument [repetitions]

#include "Common/Xml/XmlDataManager.h"
#include "BenchTiming.h"
#include "MachineGenerator.h"

#include <QDomDocument>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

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

    MachineGenerator generator(5000, 10000);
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

    report("load", load, "bare QDomDocument parse", parse, 1.5);
    report("save", save, "bare QDomDocument toByteArray", serialise, 2.0);
    return 0;
}
