/*
 * Keeps one offscreen application for the process and loads fuzz input as panels within it.
 */
#include "PanelFuzzSupport.h"

#include "panelfile/GUIReader.h"

#include "Common/SetupTypes.h"
#include "GUI/GUI.h"

#include <QApplication>
#include <QEvent>
#include <QFile>

namespace OrvFuzz {

void startPanelLibrary()
{
    static QApplication *application = nullptr;
    if (application)
        return;
    // Set before the application is built, since Qt picks its platform plugin then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to these, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    application = new QApplication(argc, argv);
    SetupGUITypes();
}

std::unique_ptr<GUI> loadPanelInput(const uint8_t *data, size_t size)
{
    startPanelLibrary();
    const std::string path = writeInputFile("panel.xml", reinterpret_cast<const char *>(data), size);
    return std::unique_ptr<GUI>(loadGUIFile(QFile::decodeName(path.c_str())));
}

void flushDeletions()
{
    // No event loop runs between inputs, so deferred deletions are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace OrvFuzz
