#ifndef ORV_SIMULATION_COMPILERPROCESS_H
#define ORV_SIMULATION_COMPILERPROCESS_H

#include <QProcess>

#include <sys/types.h>

// The process of a build's compiler. It runs in a process group of its own:
// the signals that a terminal sends to its foreground group (Ctrl+C, a
// closed terminal) are meant for Orvane, which lets a running build go on to
// its end, and do not reach the compiler. Whatever ends the build early ends
// the whole group, the compiler's passes, assembler and linker with the
// driver: the time limit and the process object going (killGroup()), a
// second signal that ends Orvane at once (signalRunningGroups()), and a
// signal that ended the driver alone.
class CompilerProcess : public QProcess
{
public:
    explicit CompilerProcess(QObject *parent = nullptr);
    // A compiler that still runs is killed with its group.
    ~CompilerProcess() override;

    // Starts program in a group of its own, read only, and lists the group
    // among those of the running compilers until the program ends.
    void startCompiler(const QString &program, const QStringList &arguments);

    // Kills every process of the group with SIGKILL; the end comes through
    // the usual signals and waits.
    void killGroup();

    // Sends signal to the group of every compiler that runs now, without
    // waiting: a signal handler calls it, for it is async-signal-safe.
    static void signalRunningGroups(int signal);

protected:
    void setupChildProcess() override;

private:
    void onStateChanged(QProcess::ProcessState state);
    void unlist();

    pid_t group_ = 0;
    int slot_ = -1; // in the list of running groups, -1 when not listed
};

#endif
