#ifndef ORV_SIMULATION_SMSIMULATOR_H
#define ORV_SIMULATION_SMSIMULATOR_H

#include "simulation/MessageFunction.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class EngineBuilder;
class FsmManager;
class QGraphicsScene;
class SimulationDlg;
class SimulationLibrary;
class SimulationLogDlg;
class SimulationManager;
class TopStateData;

// The simulation host: started by a simulation block with "-simulate", it
// loads the document, generates and builds the simulation library, loads it
// and steps the machine over the block's local socket. A failure before the
// link is up is written on stderr, sent to the block as a failure handshake
// and shown in the log window; a missing channel, or one that no block can
// ever serve, is refused before anything else, with no block to tell. The
// generated files go when the host is destroyed. With "-bgsim" it answers
// every frame itself; without, the simulation dialog shows the diagram and
// the user plays, pauses or steps the machine.
//   Orvane -simulate -channel <server> -id <id> [-path <folder>] [-bgsim] [-debug] <document>
class SmSimulator : public QObject
{
    Q_OBJECT
public:
    explicit SmSimulator(QObject *parent = nullptr);
    // With the given command line (program name first) in place of the
    // application's.
    SmSimulator(const QStringList &arguments, QObject *parent = nullptr);
    ~SmSimulator() override;

    // True: the simulation runs (the program ends when the block closes the
    // link), or in dialog mode it is starting: startFailed() may still come.
    // False: the program is to end; errorString() says why, as stderr did
    // before any window that waits for the user.
    bool run();

    QString errorString() const;

    // Whether a failure before the link shows the log window and waits until
    // the user closes it (the default); without a display nobody could.
    void setWaitsForUserOnFailure(bool wait) { waitsForUser_ = wait; }

    // Whether the dialog mode can show its dialog (the default); where no
    // display exists, run() refuses the dialog mode as an arguments failure.
    void setDialogAvailable(bool available) { dialogAvailable_ = available; }

    // How the dialog mode's boxes are shown (a real box by default).
    void setMessageFunction(MessageFunction message) { message_ = std::move(message); }

    // Dialog mode: the simulation dialog once run() succeeded, else null.
    SimulationDlg *simulationDialog() const { return simulationDialog_; }

    static constexpr int ConnectionTimeoutSeconds = 10;

signals:
    // Dialog mode: the start failed after run() (the dialog could not
    // connect to the block and said so in its box); errorString() says why,
    // as stderr did.
    void startFailed();

public slots:
    void closeSuperState();

private slots:
    void currentState(const int *ids, int size);
    void currentTransition(const int *ids, int size);

private:
    // False, with reason as the error.
    bool refuseArguments(const QString &reason);
    bool getOption(const QString &option, QString &value, bool mandatory);
    // The last argument unless it is an option or an option's value.
    QString documentArgument() const;
    bool parseArguments();
    bool checkCompilerChosen();
    bool prepareOutputFolder();
    // The failure handshake's code of the step that failed; Run when all
    // ran, or when an end asked for skipped the rest.
    int prepareSimulation();
    bool loadDocument();
    bool loadDiagram(QString *error);
    bool generateSources();
    // True also for a build that a signal stopped: the program then ends as
    // asked.
    bool buildLibrary();
    bool loadLibrary();
    // The error on stderr, then the failure handshake with code to the
    // block (none for LinkFormat::Run), then the error in a box (dialog
    // mode, with no block to tell) or in the log window.
    void fail(int code);
    // Whether the block took the failure handshake.
    bool reportFailure(int code);
    void writeFailure() const;
    void showLogAndWait(bool blockTold);
    void log(const QString &text, bool error = false);
    void cleanUp();

    QString channel_;
    QString documentPath_;
    QString outputPath_;
    QString id_;
    QString libraryName_;
    QStringList generatedFiles_;
    QStringList arguments_;
    SimulationManager *manager_;
    SimulationLibrary *simulationLibrary_;
    EngineBuilder *builder_;
    std::unique_ptr<TopStateData> ownMachine_; // background mode
    TopStateData *stateMachine_ = nullptr;
    QGraphicsScene *scene_ = nullptr;           // dialog mode
    FsmManager *fsmManager_ = nullptr;          // dialog mode, owns the machine
    SimulationDlg *simulationDialog_ = nullptr; // dialog mode
    MessageFunction message_;
    SimulationLogDlg *logDialog_;
    bool debug_ = false;
    bool background_ = false;
    bool createdFolder_ = false;
    bool blockToTell_ = false; // the channel is one that a block may serve
    QString error_;
    bool waitsForUser_ = true;
    bool dialogAvailable_ = true;
};

#endif
