// Opening a large panel in the designer window (elements tree, port tables,
// canvas items and the frame's properties built, the window shown and
// painted once), next to the bare read of the same file into a panel in the
// same run. Goal: within 3x.
//
//   bench_designeropen [repetitions]

#include "panelfile/GUIReader.h"
#include "panelfile/GUIWriter.h"
#include "types/Resources.h"
#include "window/Editor.h"

#include "Common/SetupTypes.h"
#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/Port.h"

#include "BenchTiming.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const int Elements = 500;
const int InputPorts = 100;
const int OutputPorts = 100;

[[noreturn]] void fail(const char *message)
{
    std::fprintf(stderr, "bench_designeropen: %s\n", message);
    std::exit(1);
}

// Elements of ten kinds on a grid, and ports of every type.
bool writePanel(const QString &path)
{
    static const char *const elementTypes[] = {"text",    "switch",      "slider", "needle", "buttonled",
                                               "spinbox", "button-widget", "image", "panel",  "filling-color-bar"};
    static const char *const inputTypes[] = {"integer-input", "real-input", "boolean-input", "string-input"};
    static const char *const outputTypes[] = {"integer-output", "real-output", "boolean-output"};
    GUI gui(path);
    for (int i = 0; i < InputPorts; ++i)
        gui.inputPortsList()->addPort(Port::createPort(inputTypes[i % 4], QStringLiteral("in%1").arg(i), nullptr));
    for (int i = 0; i < OutputPorts; ++i)
        gui.outputPortsList()->addPort(Port::createPort(outputTypes[i % 3], QStringLiteral("out%1").arg(i), nullptr));
    gui.frame()->setSize(Coord2D(2000, 1700));
    for (int i = 0; i < Elements; ++i) {
        Element *element = Element::createElement(elementTypes[i % 10]);
        if (!element)
            return false;
        gui.frame()->addElement(element);
        element->setName(QStringLiteral("e%1").arg(i));
        element->setPosition(Coord2D(10 + (i % 25) * 78, 10 + (i / 25) * 82));
        element->setSize(Coord2D(70, 70));
    }
    return saveGUIFile(&gui, path);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir folder;
    if (!folder.isValid())
        fail("no temporary folder");
    // The window reads and writes its settings: those of this run only.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Vantreso"));
    QCoreApplication::setApplicationName(QStringLiteral("LumetraGUI"));
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    SetupGUITypes();
    Resources::init();

    const QString path = folder.filePath(QStringLiteral("panel.xml"));
    if (!writePanel(path))
        fail("the panel was not written");
    std::printf("panel: %d elements, %d ports; best of %d rounds\n", Elements, InputPorts + OutputPorts,
                repetitions);

    // Each round times the baseline and the window one after the other, so
    // that a busy machine slows both alike; the best round counts. Tearing
    // down is not timed.
    double bare = 1e300, window = 1e300;
    for (int i = 0; i < repetitions; ++i) {
        std::unique_ptr<GUI> read;
        bare = std::min(bare, timed([&] {
            read.reset(loadGUIFile(path));
            if (!read || read->frame()->elements().size() != Elements)
                fail("the panel was not read");
        }));
        read.reset();
        std::unique_ptr<Editor> editor;
        window = std::min(window, timed([&] {
            editor.reset(new Editor);
            editor->open(path);
            if (editor->gui()->frame()->elements().size() != Elements)
                fail("the panel was not opened");
            // Shown and painted once, as the user first sees it.
            editor->show();
            QCoreApplication::processEvents();
        }));
        editor.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    report("open", window, "bare file read", bare, 3.0);
    return 0;
}
