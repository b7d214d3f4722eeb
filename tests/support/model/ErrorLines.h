#ifndef ORV_TESTS_ERRORLINES_H
#define ORV_TESTS_ERRORLINES_H

#include <QStringList>

class OrvErrorList;

namespace OrvTest {

// Empties errors into one line per record, "<kind> <state id> <transition id>
// <message>", in list order: a whole error list compares in one QCOMPARE.
QStringList takeErrorLines(OrvErrorList &errors);

} // namespace OrvTest

#endif
