#ifndef ORV_TESTS_ENDINGSIGNALS_H
#define ORV_TESTS_ENDINGSIGNALS_H

#include <QProcess>
#include <QVector>

namespace OrvTest {

// Gives SIGINT, SIGTERM and SIGHUP their default action in this process,
// whatever the test was started with: a script's "cmd &" ignores SIGINT,
// nohup SIGHUP, and a program keeps an ignored signal across exec. A child
// that a test signals calls it before it runs its program.
void defaultEndingSignals();

// Whether the process took signal: none of that kind is pending there any
// more. One sent before would merge with a pending one.
bool signalTaken(qint64 processId, int signal);

// A process whose program starts with the default action of those signals,
// but for the ones given ignored: SIGHUP under nohup, SIGINT in a script's
// "cmd &".
class SignalledProcess : public QProcess
{
public:
    explicit SignalledProcess(const QVector<int> &ignored = {}) : ignored_(ignored) {}

    // Whether the program starts in a process group of its own, as a shell
    // starts a job: a test can then signal the group without signalling
    // itself. It does not by default.
    void setOwnProcessGroup(bool own) { ownGroup_ = own; }

protected:
    void setupChildProcess() override;

private:
    const QVector<int> ignored_;
    bool ownGroup_ = false;
};

} // namespace OrvTest

#endif
