// Destroying a panel of 80,000 ports (as a player does when it ends), next to
// building the same panel in the same run: teardown must be linear in the
// ports, as building is. Goal: teardown within 1x the build.
//
//   bench_panelteardown [repetitions]

#include "Common/SetupTypes.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/Port.h"

#include "BenchTiming.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const int Ports = 80000;

std::unique_ptr<GUI> buildPanel()
{
    std::unique_ptr<GUI> gui(new GUI(QStringLiteral("/panels/many.xml")));
    for (int i = 0; i < Ports; ++i) {
        const bool input = i % 2 == 0;
        Port *port = Port::createPort(input ? "real-input" : "real-output", QStringLiteral("p%1").arg(i), nullptr);
        (input ? gui->inputPortsList() : gui->outputPortsList())->addPort(port, false);
    }
    return gui;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetupGUITypes();
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::printf("panel: %d ports; best of %d rounds\n", Ports, repetitions);

    double build = 1e300, teardown = 1e300;
    for (int i = 0; i < repetitions; ++i) {
        std::unique_ptr<GUI> gui;
        build = std::min(build, timed([&gui] { gui = buildPanel(); }));
        teardown = std::min(teardown, timed([&gui] {
            gui.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }));
    }
    report("teardown", teardown, "building the panel", build, 1.0);
    return 0;
}
