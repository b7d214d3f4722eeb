// The version-1 document reader on its own, so that mutations stay in its
// format instead of failing the version check first.

#include "MachineFuzzSupport.h"

#include "Common/OldVersionsSupport/XmlDataManagerV1.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string path = OrvFuzz::writeInputFile("machine-v1.xml", reinterpret_cast<const char *>(data), size);
    XmlDataManagerV1 reader;
    if (TopStateData *top = reader.load(path))
        OrvFuzz::exerciseLoadedMachine(top);
    else if (reader.error().empty())
        OrvFuzz::fail("a refused document has no message", path);
    return 0;
}
