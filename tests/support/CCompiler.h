#ifndef ORV_TESTS_CCOMPILER_H
#define ORV_TESTS_CCOMPILER_H

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace OrvTest {

// Outcome of compiling generated C with gcc and running the program.
struct CRunResult
{
    bool compilerFound = false;
    bool compiled = false;
    int exitCode = -1;        // of the program, when it ran
    QByteArray diagnostics;   // compiler errors and warnings
    QByteArray output;        // the program's standard output
};

// Writes source into a fresh temporary folder, builds it with gcc (C99,
// -Wall -Wextra -Werror plus extraFlags) and runs the program.
CRunResult compileAndRunC(const QByteArray &source, const QStringList &extraFlags = QStringList());

} // namespace OrvTest

#endif
