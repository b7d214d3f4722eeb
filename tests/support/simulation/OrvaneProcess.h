#ifndef ORV_TESTS_ORVANEPROCESS_H
#define ORV_TESTS_ORVANEPROCESS_H

#include "EndingSignals.h"
#include "TerminationSemaphore.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace OrvTest {

// The real Orvane program run by a test, with its own termination semaphore
// and the default action of the signals that end a program.
// The environment is the test's (settings folder, offscreen platform) unless
// changed.
class OrvaneProcess
{
public:
    explicit OrvaneProcess(const QString &executable);
    ~OrvaneProcess();

    // Changes the environment of the starts that follow.
    void setVariable(const QString &name, const QString &value);
    void unsetVariable(const QString &name);
    // Whether the starts that follow name the termination semaphore (they do
    // by default); a user's program may start Orvane without one.
    void setTerminationSemaphoreNamed(bool named) { semaphoreNamed_ = named; }
    // Whether the starts that follow put the program in a process group of
    // its own, as a shell starts a job (they do not by default).
    void setOwnProcessGroup(bool own) { process_.setOwnProcessGroup(own); }

    void start(const QStringList &arguments, const QString &workingFolder = QString());
    bool waitForStarted();
    // Waits until the program's stderr holds text, taking its output as it
    // comes; false when the program ended without it or timeoutMs passed.
    bool waitForStandardError(const QString &text, int timeoutMs = 60000);
    // Waits until the program waits in its event loop: its mode has begun
    // and waits for the user. False when it ended first.
    bool waitForEventLoop(int timeoutMs = 60000);
    // Processes events while waiting, so a block in the test can serve.
    bool waitForFinished(int timeoutMs = 240000);
    bool isRunning() const;
    qint64 processId() const { return process_.processId(); }

    // Posts the termination semaphore.
    void terminate();
    // Sends the signal to the program.
    void sendSignal(int signal);
    // Sends the signal to the program's process group, as a terminal sends
    // Ctrl+C to its foreground job; only for a program in a group of its own.
    void sendSignalToGroup(int signal);

    bool exitedNormally() const;
    int exitCode() const;
    // Without the leak sanitizer's summary.
    QString standardError();
    QString standardOutput();

private:
    QString executable_;
    TerminationSemaphore semaphore_;
    SignalledProcess process_;
    QProcessEnvironment environment_;
    bool semaphoreNamed_ = true;
    QByteArray error_;
    QByteArray output_;
};

} // namespace OrvTest

#endif
