#ifndef ORV_TESTS_ENDINGSIGNALS_H
#define ORV_TESTS_ENDINGSIGNALS_H

#include <QProcess>

namespace OrvTest {

// Gives SIGINT, SIGTERM and SIGHUP their default action in this process,
// whatever the test was started with: a script's "cmd &" ignores SIGINT,
// nohup SIGHUP, and a program keeps an ignored signal across exec. A child
// that a test signals calls it before it runs its program.
void defaultEndingSignals();

// A process whose program starts with the default action of those signals.
class SignalledProcess : public QProcess
{
protected:
    void setupChildProcess() override;
};

} // namespace OrvTest

#endif
