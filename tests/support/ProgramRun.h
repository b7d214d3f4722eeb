#ifndef ORV_TESTS_PROGRAMRUN_H
#define ORV_TESTS_PROGRAMRUN_H

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace OrvTest {

// Outcome of a program run by a test (a build tool, a generated program).
struct ProgramRun
{
    int status = -1; // the exit code; -1 when it crashed or timed out
    QString output;  // standard output and error, interleaved
};

// Runs program with arguments in folder and waits at most timeoutMs; a
// program that takes longer is killed.
ProgramRun runProgram(const QString &program, const QStringList &arguments, const QString &folder, int timeoutMs,
                      const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

} // namespace OrvTest

#endif
