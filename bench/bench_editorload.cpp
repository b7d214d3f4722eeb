// Loading a large machine into the editor (graphic objects and items built,
// the top level in the scene) and clearing it again, next to the bare
// document load of the same file in the same run. Goal: within 4x.
//
//   bench_editorload [repetitions]

#include "Common/DataStructures/TopStateData.h"
#include "Common/Xml/XmlDataManager.h"
#include "editor/FsmManager.h"
#include "editor/History.h"

#include "BenchTiming.h"
#include "MachineGenerator.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "bench_editorload: %s\n", message.c_str());
    std::exit(1);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir folder;
    if (!folder.isValid())
        fail("no temporary folder");
    const QString path = folder.filePath(QStringLiteral("editor.xml"));
    const std::string pathName = QFile::encodeName(path).toStdString();

    MachineGenerator generator(2000, 4000);
    std::unique_ptr<TopStateData> machine(generator.generate());
    std::string error;
    if (!XmlDataManager::save(&error, machine.get(), pathName))
        fail(error);
    std::printf("document: %d states, %d transitions, three levels; best of %d rounds\n", generator.states(),
                generator.transitions(), repetitions);

    QGraphicsScene scene;
    History history;
    FsmManager manager(&history, &scene);

    // Each round times the baseline and the editor one after the other, so
    // that a busy machine slows both alike; the best round counts.
    double bare = 1e300, editor = 1e300;
    for (int i = 0; i < repetitions; ++i) {
        bare = std::min(bare, timed([&pathName] {
            std::string message;
            std::unique_ptr<TopStateData> top(XmlDataManager::load(&message, pathName));
            if (!top)
                fail(message);
        }));
        editor = std::min(editor, timed([&manager, &scene, &path] {
            QString message;
            if (!manager.load(path, nullptr, &message))
                fail(message.toStdString());
            if (scene.items().isEmpty())
                fail("nothing in the scene");
            manager.clear();
        }));
    }

    report("load", editor, "bare document load", bare, 4.0);
    return 0;
}
