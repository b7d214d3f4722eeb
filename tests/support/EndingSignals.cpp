/*
 * Resets the ending signals to their default action, reads from /proc whether a signal is still
 * pending, and applies that reset in a child between fork and exec.
 */
#include "EndingSignals.h"

#include "TestFiles.h"

#include <QStringList>

#include <csignal>

#include <unistd.h>

namespace OrvTest {

void defaultEndingSignals()
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, SIG_DFL);
}

bool signalTaken(qint64 processId, int signal)
{
    const QString status = QString::fromLatin1(readFile(QStringLiteral("/proc/%1/status").arg(processId)));
    for (const QString &line : status.split(QLatin1Char('\n'))) {
        // The mask is hexadecimal with signal n at bit n - 1: SIGTERM, 15, is 0x4000.
        if (line.startsWith(QLatin1String("ShdPnd:")))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) & (1ull << (signal - 1))) == 0;
    }
    return false;
}

void SignalledProcess::setupChildProcess()
{
    defaultEndingSignals();
    for (const int signal : ignored_)
        std::signal(signal, SIG_IGN);
    if (ownGroup_)
        setpgid(0, 0);
}

} // namespace OrvTest
