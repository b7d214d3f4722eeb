#ifndef ORV_TESTS_TARGETTYPES_H
#define ORV_TESTS_TARGETTYPES_H

#include <QString>

namespace OrvTest {

// Target code names the <stdint.h> types and REAL as double, as the
// simulation library does, through a types file written into folder; true
// when it loaded, else false with the reason in error.
bool useStdintTypesWithDoubleReal(const QString &folder, QString *error);

} // namespace OrvTest

#endif
