#ifndef ORV_TESTS_FAKECOMPILER_H
#define ORV_TESTS_FAKECOMPILER_H

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace OrvTest {

// A shell script that stands in for a compiler. Each run records its argument
// list and its working folder next to the script, writes an empty file for the
// argument after "-o" (Deliver: a copy of a given file), and then behaves as
// told.
class FakeCompiler
{
public:
    enum Behaviour {
        Succeed,   // prints on both streams, exit code 0
        Fail,      // prints diagnostics on both streams in several pieces, exit code 1
        FailCode2, // like Fail, exit code 2
        Crash,     // ends by a segmentation fault signal
        Hang,      // never ends by itself
        Deliver,   // like Succeed, with a copy of the delivered file as its output
        // Like Succeed once released, waiting meanwhile in a child process of
        // its own, as a compiler's driver waits for its passes.
        Hold,
        // Like Hold, but the driver and its pass take SIGTERM and go on, as
        // a compiler stuck in a call may; tookTerm() tells that one came.
        HoldPastTerm
    };

    FakeCompiler();

    bool isValid() const;
    QString path() const;
    void setBehaviour(Behaviour behaviour);
    // The file that Deliver copies to the argument after "-o".
    bool setDelivered(const QString &file);

    // Hold: the process ids of the compiler's driver and of its pass while
    // they wait to be released, none before; release() lets them go on.
    QList<qint64> heldProcesses() const;
    void release();

    // HoldPastTerm: whether the driver or its pass got a SIGTERM.
    bool tookTerm() const;
    // Whether a run reached its end (for Hold, after its release).
    bool ran() const;
    QStringList recordedArguments() const;
    QString recordedWorkingFolder() const;

    // What the streams carry in Fail and FailCode2 (in pieces).
    static QString failureOutput();
    static QString failureErrorOutput();

private:
    QString file(const char *name) const;

    QTemporaryDir dir_;
};

} // namespace OrvTest

#endif
