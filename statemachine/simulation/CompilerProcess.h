#ifndef ORV_SIMULATION_COMPILERPROCESS_H
#define ORV_SIMULATION_COMPILERPROCESS_H

#include <QProcess>

#include <sys/types.h>

// The process of a build's compiler. It runs in a process group of its own:
// the signals that a terminal sends to its foreground group (Ctrl+C, a
// closed terminal) are meant for Orvane, which then stops the build itself.
// Whatever ends the build early ends the whole group, the compiler's passes,
// assembler and linker with the driver: stop() (the time limit, an end asked
// of the program, the process object going), a second signal that ends
// Orvane at once (signalRunningGroups()), and a signal that ended the driver
// alone.
class CompilerProcess : public QProcess
{
public:
    explicit CompilerProcess(QObject *parent = nullptr);
    // A compiler that still runs is stopped.
    ~CompilerProcess() override;

    // Starts program in a group of its own, read only, and lists the group
    // among those of the running compilers until the program ends.
    void startCompiler(const QString &program, const QStringList &arguments);

    // Ends a compiler that runs with its group: SIGTERM, then SIGKILL where
    // the driver is still there after a few seconds. Returns once it has
    // ended, or after a bound where the system holds it.
    void stop();

    // Sends signal to the group of every compiler that runs now, without
    // waiting: a signal handler calls it, for it is async-signal-safe.
    static void signalRunningGroups(int signal);

protected:
    void setupChildProcess() override;

private:
    void signalGroup(int signal);
    void onStateChanged(QProcess::ProcessState state);
    void unlist();

    pid_t group_ = 0;
    int slot_ = -1; // in the list of running groups, -1 when not listed
};

#endif
