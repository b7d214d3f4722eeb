/*
 * Runs a loaded machine through the model check, then a save and a reload, and ends the process if
 * either of those two fails.
 */
#include "MachineFuzzSupport.h"

#include "Common/DataStructures/TopStateData.h"
#include "Common/Xml/XmlDataManager.h"

#include <memory>

namespace OrvFuzz {

void exerciseLoadedMachine(TopStateData *top)
{
    std::unique_ptr<TopStateData> machine(top);
    machine->check();

    std::string error;
    // Written empty to get a path and to clear the previous input's document.
    const std::string saved = writeInputFile("saved.xml", QByteArray());
    if (!XmlDataManager::save(&error, machine.get(), saved))
        fail("a loaded machine does not save", error);
    std::unique_ptr<TopStateData> reloaded(XmlDataManager::load(&error, saved));
    if (!reloaded)
        fail("a saved machine does not load again", error);
}

} // namespace OrvFuzz
