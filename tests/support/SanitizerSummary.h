#ifndef ORV_TESTS_SANITIZERSUMMARY_H
#define ORV_TESTS_SANITIZERSUMMARY_H

#include <QString>

namespace OrvTest {

// A program's standard error without the summary of suppressed leaks that
// the leak sanitizer adds when the program ends.
QString withoutSanitizerSummary(QString text);

} // namespace OrvTest

#endif
