#ifndef ORV_TESTS_PROGRAMRUN_H
#define ORV_TESTS_PROGRAMRUN_H

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace OrvTest {

// Outcome of a program run by a test (a build tool, a generated program).
struct ProgramRun
{
    int status = -1; // the exit code; -1 when it crashed, did not start or was killed at its bound
    QString output;  // standard output and error, interleaved; why when it did not start
};

// Runs program with arguments in folder, in a process group of its own, and
// waits at most timeoutMs. A program that takes longer is killed with its
// whole group, and the current test fails with a message that names the
// bound and what the program wrote so far.
ProgramRun runProgram(const QString &program, const QStringList &arguments, const QString &folder, int timeoutMs,
                      const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

} // namespace OrvTest

#endif
