#include "EndingSignals.h"

#include <csignal>

namespace OrvTest {

void defaultEndingSignals()
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, SIG_DFL);
}

void SignalledProcess::setupChildProcess()
{
    defaultEndingSignals();
    if (underNohup_)
        std::signal(SIGHUP, SIG_IGN);
}

} // namespace OrvTest
