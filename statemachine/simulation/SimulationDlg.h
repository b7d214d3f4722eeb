#ifndef ORV_SIMULATION_SIMULATIONDLG_H
#define ORV_SIMULATION_SIMULATIONDLG_H

#include "simulation/MessageFunction.h"

#include <QByteArray>
#include <QDialog>
#include <QSharedPointer>
#include <QString>

class AttributeValueTable;
class QGraphicsScene;
class QStateMachine;
class QTreeWidgetItem;
class SimulationManager;
class SimulationState;
class TopStateData;

namespace Ui {
class SimulationDlg;
}

// Watches and controls a running simulation of one machine: the diagram in a
// zoomable view, Play (every input is evaluated at once), Pause (inputs wait)
// and Step (each click evaluates the waiting input), a tree with one row per
// evaluated step (at most 1000, the oldest goes first), the full text of a
// selected step and a log. After every step it emits the active states and
// the transitions taken, for the owner to mark them on the canvas.
//
// In host mode the link, the channel and a title come from setHostMode, the
// control machine starts at once and connects to the block (a failure is
// shown, then signalled to the host); closing asks first and stops the block. With a channel set (setChannel) the editor's
// execSimulation shows the start button and runs the same way, without
// ending the program; without one it shows the diagram and its log, whose
// one line says that no block is named and what runs a machine against one.
class SimulationDlg : public QDialog
{
    Q_OBJECT
public:
    // An empty message function asks through Prompts::message.
    SimulationDlg(QGraphicsScene *scene, QWidget *parent = nullptr, MessageFunction message = {});
    ~SimulationDlg() override;

    // Editor mode: a new link for the machine (the library must be loaded),
    // then the dialog runs modally.
    int execSimulation(TopStateData *machine);
    // Host mode: takes the link (deleting the previous one) and starts. The
    // dialog owns its link.
    void setHostMode(SimulationManager *manager, const QString &channel, const QString &title);
    // The block's server for a simulation started from the editor.
    void setChannel(const QString &channel) { channel_ = channel; }

    static constexpr int MaxRows = 1000;
    static constexpr int ConnectionTimeoutSeconds = 10;
    static constexpr int QuitDelayMs = 5000;

signals:
    void currentState(const int *ids, int size);
    void currentTransition(const int *ids, int size);
    void closeSuperState();
    // Host mode: the dialog could not connect to the block; its box was
    // shown and closed. The owner ends the program as a failure.
    void hostStartFailed(const QString &reason);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void onInitiStateMachine();
    void onStopStateMachine();
    void onEntryPlay();
    void onEntryPause();
    void onEntryStep();
    void onEntryStop();
    void doStep();
    void newInputData(QSharedPointer<QByteArray> input);
    void communicationError(QString message);
    // Shows the text of item's step (the step of its top-level row).
    void showDetails(QTreeWidgetItem *item);

private:
    void buildStateMachine();
    void setButtons(bool play, bool pause, bool step, bool stop);
    void enterState();
    void replaceManager(SimulationManager *manager);
    void evaluate();
    void showStep();
    void addDebugRow(const AttributeValueTable &inputs, const AttributeValueTable &outputs,
                     const AttributeValueTable &variables, const AttributeValueTable &inputEvents,
                     const AttributeValueTable &outputEvents);
    void reportInternalError(int check);
    void appendLog(const QString &text);

    Ui::SimulationDlg *ui_;
    QStateMachine *stateMachine_;
    SimulationState *currentState_ = nullptr;
    SimulationManager *manager_ = nullptr;
    QSharedPointer<QByteArray> storedInput_;
    QString channel_;
    bool hostMode_ = false;
    int stepCount_ = 0;
    bool internalErrorShown_ = false;
    MessageFunction message_;
};

#endif
