// The key-value reader and the types file built on it: every key read back
// in every form, and the type names handed to the generators' type table.

#include "FuzzSupport.h"

#include "Common/ConfigFile.h"
#include "Common/OrvTypes.h"
#include "Common/TypesFile.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string path = OrvFuzz::writeInputFile("types.txt", reinterpret_cast<const char *>(data), size);

    ConfigFile config;
    if (config.read(path.c_str())) {
        for (const std::string &key : config.keys()) {
            if (key.find('\0') != std::string::npos)
                continue; // the getters take keys as C strings
            bool found = false;
            const std::string value = config.value(key.c_str(), &found);
            if (!found || value.size() > ConfigFile::MaxLength || key.size() > ConfigFile::MaxLength)
                OrvFuzz::fail("a listed key reads back wrong", key);
            config.intValue(key.c_str());
            config.floatValue(key.c_str());
            config.doubleValue(key.c_str());
        }
    } else if (config.errorText().empty()) {
        OrvFuzz::fail("a refused key-value file has no message", path);
    }

    TypesFile types;
    if (types.load(QFile::decodeName(QByteArray::fromStdString(path)))) {
        OrvTypes::setTargetTypeNames(types);
        OrvTypes::resetTargetTypeNames();
    } else if (types.errorString().isEmpty()) {
        OrvFuzz::fail("a refused types file has no message", path);
    }
    return 0;
}
