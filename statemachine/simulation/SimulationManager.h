#ifndef ORV_SIMULATION_SIMULATIONMANAGER_H
#define ORV_SIMULATION_SIMULATIONMANAGER_H

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QTimer>

#include <string>

class AttributeList;
class AttributeValueTable;
class LocalConnectionManager;
class TopStateData;

// One run of the link to a simulation block: the handshake, one reply per
// input frame computed by the bound simulation library, the stop frame, and
// the failure handshake of a host that could not start. Also decodes the
// machine's current values for display. Every frame is either processed at
// once (processLocally) or handed on through newInput().
class SimulationManager : public QObject
{
    Q_OBJECT
public:
    SimulationManager(bool processLocally, QObject *parent = nullptr);

    void setProcessLocally(bool processLocally);
    // Whether the end of a run's connection ends the program (the host's
    // case, the default); a run started from the editor leaves it running.
    void setQuitOnDisconnect(bool quit) { quitOnDisconnect_ = quit; }
    // Not owned; the source of the data model and so of the frame sizes.
    void setStateMachine(TopStateData *stateMachine);
    // The next reply tells the block to stop.
    void requestStop();
    std::string lastError() const;

    // Starts a run: initialises the library, connects, sends the handshake.
    // Waits up to timeoutSeconds (processing events); 0 or less: no wait.
    bool connectToServer(const QString &serverName, int timeoutSeconds);
    // Connects only to send the failure handshake with code; waits 10 s.
    bool reportFailure(const QString &serverName, int code);
    void disconnectFromServer();

    // Steps the machine with one input frame and writes the reply. A failure
    // is logged and closes the link: the block must not wait for a reply
    // that never comes.
    bool processInput(const QSharedPointer<QByteArray> &frame);
    void sendStop();

    void currentStates(const int **ids, int *count);
    void currentTransitions(const int **ids, int *count);

    void inputValues(AttributeValueTable &table);
    void outputValues(AttributeValueTable &table);
    void localVariableValues(AttributeValueTable &table);
    void inputEventValues(AttributeValueTable &table);
    void outputEventValues(AttributeValueTable &table);

    // Bytes of data in an input frame and in a reply, as announced.
    int inputSize() const { return inputSize_; }
    int outputSize() const { return outputSize_; }

    static constexpr int FailureReportTimeoutSeconds = 10;

signals:
    void newInput(QSharedPointer<QByteArray> input);
    void error(QString message);

private slots:
    void newInputData(QSharedPointer<QByteArray> data);
    void communicationError(QString message);
    void connectionDone();
    void connectionTimeout();

private:
    void connectSignals();
    bool waitForConnection(const QString &serverName, int timeoutSeconds);
    bool dataModelSet();
    bool failStep(const std::string &message);
    void values(const AttributeList &list, void (*read)(AttributeValueTable &), AttributeValueTable &table);
    void eventValues(const AttributeList &list, unsigned int word, AttributeValueTable &table);

    bool processLocally_;
    TopStateData *stateMachine_ = nullptr;
    LocalConnectionManager *connection_;
    QTimer connectionTimer_;
    QByteArray reply_;
    int inputSize_ = 0;
    int outputSize_ = 0;
    bool runStarted_ = false; // connectToServer set the frame sizes
    bool connected_ = false;
    bool timedOut_ = false;
    int mode_ = 0;
    bool stopRequested_ = false;
    bool quitOnDisconnect_ = true;
    std::string lastError_;
};

#endif
