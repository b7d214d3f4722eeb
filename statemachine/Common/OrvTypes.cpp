/*
 * Maps data-type codes to names and back through one process-wide table indexed by code and
 * environment. Reading a name is a direct lookup, finding a code is a search down one column, and
 * the two functions for target names rewrite the Target column in place, so later lookups anywhere
 * in the process see the change.
 */
#include "Common/OrvTypes.h"

#include "Common/Assert.h"
#include "Common/TypesFile.h"

namespace {

const int TypeCount = 7;

const char *const DefaultTargetNames[TypeCount] = {
    "int8_t", "int16_t", "int32_t", "uint8_t", "uint16_t", "uint32_t", "float"};

// Row: type code; column: environment.
std::string names[TypeCount][3] = {
    {"INT8", "int8_t", DefaultTargetNames[0]},
    {"INT16", "int16_t", DefaultTargetNames[1]},
    {"INT32", "int32_t", DefaultTargetNames[2]},
    {"UINT8", "uint8_t", DefaultTargetNames[3]},
    {"UINT16", "uint16_t", DefaultTargetNames[4]},
    {"UINT32", "uint32_t", DefaultTargetNames[5]},
    {"REAL", "double", DefaultTargetNames[6]},
};

// Names understood in every environment, whatever the table says.
const struct
{
    const char *name;
    int code;
} FallbackNames[] = {{"int8_t", 0}, {"int16_t", 1}, {"int32_t", 2}, {"double", 6}};

} // namespace

namespace OrvTypes {

std::string typeName(int code, int e)
{
    ORV_ASSERT(e == OrvTypes::Model || e == OrvTypes::Simulation || e == OrvTypes::Target);
    if (code < 0 || code >= TypeCount)
        return "undefined";
    return names[code][e];
}

int typeFromName(const std::string &name, int e)
{
    ORV_ASSERT(e == OrvTypes::Model || e == OrvTypes::Simulation || e == OrvTypes::Target);
    for (int code = 0; code < TypeCount; ++code) {
        // Searching upward lets the lowest code win when types share a name: if the Target names
        // of codes 1 and 2 are both "int", "int" gives 1.
        if (names[code][e] == name)
            return code;
    }
    // The table goes first, so these names only fill gaps: with the default names, "double" in
    // Target is not in the column, which holds "float", and gives 6 here.
    for (const auto &fallback : FallbackNames) {
        if (name == fallback.name)
            return fallback.code;
    }
    return Undefined;
}

void setTargetTypeNames(const TypesFile &file)
{
    // An empty name is stored as it comes, so file should have loaded successfully before this
    // call.
    for (int code = 0; code < TypeCount; ++code)
        names[code][Target] = file.typeName(code).toLatin1().toStdString();
}

void resetTargetTypeNames()
{
    for (int code = 0; code < TypeCount; ++code)
        names[code][Target] = DefaultTargetNames[code];
}

} // namespace OrvTypes
