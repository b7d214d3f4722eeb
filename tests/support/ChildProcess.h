#ifndef ORV_TESTS_CHILDPROCESS_H
#define ORV_TESTS_CHILDPROCESS_H

#include <QByteArray>

#include <functional>

namespace OrvTest {

// Outcome of a function run in a forked child process.
struct ChildResult
{
    bool exited = false;    // ended through exit or a return
    int exitCode = -1;      // valid when exited
    bool signaled = false;  // ended by a signal (abort, crash)
    int signal = 0;         // valid when signaled
    QByteArray standardError;
};

// Runs body in a forked child and waits for it; a body that returns ends the
// child with exit code 0. Used for death tests of assertions.
ChildResult runInChild(const std::function<void()> &body);

} // namespace OrvTest

#endif
