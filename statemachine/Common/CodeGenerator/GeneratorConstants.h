#ifndef ORV_CODEGENERATOR_GENERATORCONSTANTS_H
#define ORV_CODEGENERATOR_GENERATORCONSTANTS_H

#include <QString>

// Process-wide constants of the code generators, built before main runs and
// only read afterwards.
namespace GeneratorConstants {

// Prefixes of the generated access macros: read an input, read an output,
// write an output.
extern const QString getInPrefix;  // "Getin_"
extern const QString getOutPrefix; // "Getout_"
extern const QString setOutPrefix; // "Setout_"

} // namespace GeneratorConstants

#endif
