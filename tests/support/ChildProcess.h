#ifndef ORV_TESTS_CHILDPROCESS_H
#define ORV_TESTS_CHILDPROCESS_H

#include <QByteArray>
#include <QString>

#include <functional>

namespace OrvTest {

// Outcome of a function run in a forked child process.
struct ChildResult
{
    bool exited = false;    // ended through exit or a return
    int exitCode = -1;      // valid when exited
    bool signaled = false;  // ended by a signal (abort, crash, the bound's kill)
    int signal = 0;         // valid when signaled
    bool timedOut = false;  // killed at its bound; the test has failed already
    QByteArray standardError;
};

// The bounds of a child: one that runs a function of the test's own, and one
// that runs a program of the project (under the sanitizers, for seconds on a
// busy machine). A hang, never a slow machine, reaches them.
const int ChildBoundMs = 60000;
const int ProgramChildBoundMs = 120000;

// Runs body in a forked child, in a process group of its own, and waits for
// it at most boundMs; a body that returns ends the child with exit code 0.
// A child that does not end in time is killed with its whole group, and the
// current test fails with a message that names the bound and what the child
// wrote on stderr so far. The child's stderr is read while it runs; what a
// process that outlives the child still holds does not hold the test up.
// Used for death tests of assertions and for programs under limits.
ChildResult runInChild(const std::function<void()> &body, int boundMs = ChildBoundMs);

// In a child of a test that runs as root: becomes the user nobody, who may
// write neither "/" nor another's file, with a runtime folder of its own in
// folder (Qt would otherwise make one in the temporary folder, and leave it);
// ends the child with status 10 where it cannot. Changes nothing for a test
// that runs as another user.
void becomeNobody(const QString &folder);

} // namespace OrvTest

#endif
