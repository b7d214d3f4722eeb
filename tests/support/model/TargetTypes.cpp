/*
 * Writes a types file, loads it back and makes its names the target types of OrvTypes.
 */
#include "TargetTypes.h"

#include "TestFiles.h"

#include "Common/OrvTypes.h"
#include "Common/TypesFile.h"

namespace OrvTest {

bool useStdintTypesWithDoubleReal(const QString &folder, QString *error)
{
    const QString path = folder + QStringLiteral("/types.txt");
    if (!writeFile(path, "int8-type = int8_t\nint16-type = int16_t\nint32-type = int32_t\n"
                         "uint8-type = uint8_t\nuint16-type = uint16_t\nuint32-type = uint32_t\n"
                         "real-type = double\n")) {
        *error = QStringLiteral("cannot write ") + path;
        return false;
    }
    TypesFile types;
    if (!types.load(path)) {
        *error = types.errorString();
        return false;
    }
    // Set last, so a failed write or load leaves the names in force as they were. After success
    // they apply beyond this call, to whatever asks OrvTypes next.
    OrvTypes::setTargetTypeNames(types);
    return true;
}

} // namespace OrvTest
