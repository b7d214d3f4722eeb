#include "simulation/CompilerProcess.h"

#include <atomic>
#include <csignal>

#include <unistd.h>

namespace {

// The groups of the compilers that run now, 0 for a free slot. The host runs
// one build at a time, each editor's Generate Code one more.
const int MaxRunningGroups = 16;
std::atomic<pid_t> runningGroups[MaxRunningGroups];
static_assert(std::atomic<pid_t>::is_always_lock_free, "a signal handler reads the groups");

// A compiler ends on SIGTERM at once; one that does not (a driver stuck in
// a call, one that handles it) gets SIGKILL after this.
const int TermWaitMs = 5000;
// SIGKILL ends a process at once; the bound only keeps a process stuck in
// the kernel from holding the program.
const int KillWaitMs = 30000;

} // namespace

CompilerProcess::CompilerProcess(QObject *parent) : QProcess(parent)
{
    connect(this, &QProcess::stateChanged, this, &CompilerProcess::onStateChanged);
}

CompilerProcess::~CompilerProcess()
{
    stop();
    unlist();
}

void CompilerProcess::startCompiler(const QString &program, const QStringList &arguments)
{
    start(program, arguments, QIODevice::ReadOnly);
    const pid_t pid = pid_t(processId());
    if (pid <= 0)
        return; // not started: errorOccurred() says why
    // The child makes its group too; whichever comes first, the group exists
    // before it is listed, so a signal sent to it cannot miss the compiler.
    setpgid(pid, pid);
    group_ = pid;
    for (int i = 0; i < MaxRunningGroups && slot_ < 0; ++i) {
        pid_t free = 0;
        if (runningGroups[i].compare_exchange_strong(free, pid))
            slot_ = i;
    }
}

void CompilerProcess::stop()
{
    if (state() == NotRunning)
        return;
    signalGroup(SIGTERM);
    if (!waitForFinished(TermWaitMs) && state() != NotRunning) {
        signalGroup(SIGKILL);
        waitForFinished(KillWaitMs);
    }
}

void CompilerProcess::signalGroup(int signal)
{
    if (group_ > 0)
        ::kill(-group_, signal);
}

void CompilerProcess::signalRunningGroups(int signal)
{
    for (const std::atomic<pid_t> &group : runningGroups) {
        const pid_t pid = group.load();
        if (pid > 0)
            ::kill(-pid, signal);
    }
}

void CompilerProcess::setupChildProcess()
{
    setpgid(0, 0);
}

void CompilerProcess::onStateChanged(QProcess::ProcessState state)
{
    if (state != NotRunning || group_ <= 0)
        return;
    // A driver that a signal ended leaves its passes running. The group's id
    // is the driver's, reaped a moment ago: no other group has taken it yet.
    if (exitStatus() == CrashExit)
        signalGroup(SIGKILL);
    unlist();
}

void CompilerProcess::unlist()
{
    if (slot_ >= 0)
        runningGroups[slot_].store(0);
    slot_ = -1;
    group_ = 0;
}
