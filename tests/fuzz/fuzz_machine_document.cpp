// The machine document reader from its entry: a document of any version is
// read as the editor and the batch modes read it; a machine that loads must
// pass through the model check and save to a document that loads again.

#include "MachineFuzzSupport.h"

#include "Common/Xml/XmlDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string path = OrvFuzz::writeInputFile("machine.xml", reinterpret_cast<const char *>(data), size);
    std::string error;
    if (TopStateData *top = XmlDataManager::load(&error, path))
        OrvFuzz::exerciseLoadedMachine(top);
    else if (error.empty())
        OrvFuzz::fail("a refused document has no message", path);
    return 0;
}
