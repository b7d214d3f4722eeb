#ifndef ORV_TESTS_TESTFILES_H
#define ORV_TESTS_TESTFILES_H

#include <QByteArray>
#include <QString>

namespace OrvTest {

// Writes bytes to a new file at path (parent folders must exist); false
// when the file cannot be written.
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace OrvTest

#endif
