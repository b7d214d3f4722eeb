#ifndef ORV_TESTS_ENDINGSIGNALS_H
#define ORV_TESTS_ENDINGSIGNALS_H

#include <QProcess>

namespace OrvTest {

// Gives SIGINT, SIGTERM and SIGHUP their default action in this process,
// whatever the test was started with: a script's "cmd &" ignores SIGINT,
// nohup SIGHUP, and a program keeps an ignored signal across exec. A child
// that a test signals calls it before it runs its program.
void defaultEndingSignals();

// A process whose program starts with the default action of those signals,
// or, under nohup, with SIGHUP ignored.
class SignalledProcess : public QProcess
{
public:
    explicit SignalledProcess(bool underNohup = false) : underNohup_(underNohup) {}

protected:
    void setupChildProcess() override;

private:
    const bool underNohup_;
};

} // namespace OrvTest

#endif
