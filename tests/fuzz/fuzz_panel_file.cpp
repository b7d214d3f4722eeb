// The panel file reader as the designer, the generate mode and the simulate
// mode read a panel: a panel that loads must exchange buffers of its ports'
// sizes, save, and load again from what it saved with the same ports and
// elements.

#include "PanelFuzzSupport.h"

#include "panelfile/GUIReader.h"
#include "panelfile/GUIWriter.h"

#include "GUI/GUI.h"
#include "GUI/PortsList.h"

#include <QFile>

#include <memory>

namespace {

std::string counts(GUI *gui)
{
    return std::to_string(gui->objectsCount(ObjectRef::kInput)) + " inputs, "
        + std::to_string(gui->objectsCount(ObjectRef::kOutput)) + " outputs, "
        + std::to_string(gui->objectsCount(ObjectRef::kElement)) + " elements";
}

void exchange(GUI *gui)
{
    if (!gui->readInput(QByteArray(gui->inputPortsList()->totalByteSize(), '\x5a')))
        OrvFuzz::fail("a panel refuses inputs of its own size", counts(gui));
    QByteArray outputs(gui->outputPortsList()->totalByteSize(), '\0');
    if (gui->writeOutput(outputs) != outputs.size())
        OrvFuzz::fail("a panel writes outputs of another size", counts(gui));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    OrvFuzz::startPanelLibrary();
    const QString path = QFile::decodeName(
        OrvFuzz::writeInputFile("panel.xml", reinterpret_cast<const char *>(data), size).c_str());
    std::unique_ptr<GUI> gui(loadGUIFile(path));
    if (gui) {
        exchange(gui.get());
        const QString saved = QFile::decodeName(OrvFuzz::writeInputFile("saved.xml", QByteArray()).c_str());
        if (!saveGUIFile(gui.get(), saved))
            OrvFuzz::fail("a loaded panel does not save", counts(gui.get()));
        std::unique_ptr<GUI> reloaded(loadGUIFile(saved));
        if (!reloaded)
            OrvFuzz::fail("a saved panel does not load again", counts(gui.get()));
        if (!guiLoadSkipped().isEmpty())
            OrvFuzz::fail("a saved panel holds objects of unknown types", counts(gui.get()));
        if (counts(reloaded.get()) != counts(gui.get()))
            OrvFuzz::fail("a saved panel loads other objects",
                          counts(gui.get()) + " saved, " + counts(reloaded.get()) + " loaded");
    }
    gui.reset();
    OrvFuzz::flushDeletions();
    return 0;
}
