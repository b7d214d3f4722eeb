#ifndef ORV_CODEGENERATOR_GENERATORCONSTANTS_H
#define ORV_CODEGENERATOR_GENERATORCONSTANTS_H

#include <QRegExp>
#include <QString>

// Process-wide constants of the code generators, built before main runs and
// only read afterwards.
namespace GeneratorConstants {

// Prefixes of the generated access macros: read an input, read an output,
// write an output.
extern const QString getInPrefix;  // "Getin_"
extern const QString getOutPrefix; // "Getout_"
extern const QString setOutPrefix; // "Setout_"

// Action statements that increment, decrement or compound-assign an output or
// a local variable; each matches one whole statement, final ";" included.
// A QRegExp keeps the captures of its last match, so users match on a copy.
extern const QRegExp incrementPattern;          // Out(x)++;   groups: word, entry, blanks, element, operator
extern const QRegExp prefixIncrementPattern;    // --Var(n);   groups: operator, blanks, word, entry, element
extern const QRegExp compoundAssignmentPattern; // Var(a) += 3; groups: word, entry, element, operator, right side

} // namespace GeneratorConstants

#endif
