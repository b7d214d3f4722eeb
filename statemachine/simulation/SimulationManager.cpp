/*
 * Runs the program's side of a link to a simulation block. connectToServer measures the data
 * model, initialises the machine and connects; connectionDone then sends the handshake. Each frame
 * that follows reaches newInputData, which steps the machine through processInput or hands the
 * frame on, and a successful step writes one reply. The sizes fixed in connectToServer are shared
 * by the handshake, the frame check and the replies. Waiting processes events, so slots run before
 * connectToServer or reportFailure returns.
 */
#include "simulation/SimulationManager.h"

#include "simulation/LinkFormat.h"
#include "simulation/LocalConnectionManager.h"
#include "simulation/SimulationCalls.h"

#include "Common/ApplicationExit.h"
#include "Common/AttributeValueTable.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/Logger.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstring>

namespace {

// The array copies the bytes, so it outlives the parameter that they are read from.
template <typename T>
QByteArray rawBytes(T value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
}

// One element of a data-model type holding value, in this host's order; no
// bytes for an undefined type, which takes none.
QByteArray elementBytes(int type, unsigned int value)
{
    // The widths are 1, 2, 4 and 8 bytes: value 1 gives two bytes for type 1 and the eight bytes
    // of the double 1.0 for type 6.
    switch (type) {
    case 0: case 3: return rawBytes(static_cast<uint8_t>(value));
    case 1: case 4: return rawBytes(static_cast<uint16_t>(value));
    case 2: case 5: return rawBytes(static_cast<uint32_t>(value));
    case 6: return rawBytes(static_cast<double>(value));
    default: return QByteArray();
    }
}

} // namespace

SimulationManager::SimulationManager(bool processLocally, QObject *parent)
    : QObject(parent),
      processLocally_(processLocally),
      connection_(new LocalConnectionManager(this))
{
    connectionTimer_.setSingleShot(true);
    connect(&connectionTimer_, &QTimer::timeout, this, &SimulationManager::connectionTimeout);
    // Stays connected for the object's life, since a run and a failure report both send their
    // handshake from this slot.
    connect(connection_, &LocalConnectionManager::connectionDone, this, &SimulationManager::connectionDone);
}

void SimulationManager::setProcessLocally(bool processLocally)
{
    processLocally_ = processLocally;
}

void SimulationManager::setStateMachine(TopStateData *stateMachine)
{
    // The frame sizes are measured in connectToServer, so the machine must be set before that
    // call; setting another one later does not change them.
    stateMachine_ = stateMachine;
}

void SimulationManager::requestStop()
{
    // The flag is not cleared again, so every reply from here on carries the stop status.
    stopRequested_ = true;
}

std::string SimulationManager::lastError() const
{
    return lastError_;
}

bool SimulationManager::dataModelSet()
{
    if (stateMachine_ && stateMachine_->dataModel())
        return true;
    lastError_ = "State machine data not set";
    return false;
}

void SimulationManager::connectSignals()
{
    // A failure report and a run may both get here; without the unique connection newInputData
    // would then run twice for one frame.
    connect(connection_, &LocalConnectionManager::newData, this, &SimulationManager::newInputData,
            Qt::UniqueConnection);
    connect(connection_, QOverload<QString>::of(&LocalConnectionManager::error), this,
            &SimulationManager::communicationError, Qt::UniqueConnection);
}

bool SimulationManager::connectToServer(const QString &serverName, int timeoutSeconds)
{
    if (!dataModelSet())
        return false;
    const DataModel *model = stateMachine_->dataModel();
    const qint64 inputSize = LinkFormat::dataSize(model->inputs_);
    const qint64 outputSize = LinkFormat::dataSize(model->outputs_);
    // Checked while the sizes are still 64 bits wide, before they are narrowed to int.
    if (inputSize < 0 || outputSize < 0) {
        lastError_ = "Frame size out of range";
        return false;
    }
    mode_ = LinkFormat::Run;
    // Connected before the link opens, so that the first frame already finds its slot.
    connectSignals();
    inputSize_ = static_cast<int>(inputSize);
    runStarted_ = true;
    outputSize_ = static_cast<int>(outputSize);

    // The block may send its first frame as soon as it has the handshake: the
    // machine must be initialised before.
    simulationInit();

    ConnectionParameters parameters;
    parameters.name = serverName;
    // Inputs and event word arrive together: with 12 bytes of inputs this is 12 + EventWordSize.
    parameters.bytesToRead = inputSize_ + LinkFormat::EventWordSize;
    parameters.quitOnDisconnect = quitOnDisconnect_;
    // Cleared before the attempt: connectionDone may set it during the call below, and clearing it
    // later would lose that.
    connected_ = false;
    timedOut_ = false;
    connection_->connectToServer(parameters);
    if (timeoutSeconds >= 1)
        return waitForConnection(serverName, timeoutSeconds);
    // Without a wait, only a connection completed within the call above counts as success.
    if (connected_)
        return true;
    lastError_ = "Unknown error";
    return false;
}

// The code travels as the handshake's first word, by way of mode_. No data model is needed, so
// this also works when no document could be loaded. Run is no failure: nothing is connected and
// the result is false.
bool SimulationManager::reportFailure(const QString &serverName, int code)
{
    mode_ = code;
    connectSignals();
    if (code == LinkFormat::Run)
        return false;
    ConnectionParameters parameters;
    parameters.name = serverName;
    parameters.quitOnDisconnect = true;
    connected_ = false;
    timedOut_ = false;
    connection_->connectToServer(parameters);
    return waitForConnection(serverName, FailureReportTimeoutSeconds);
}

bool SimulationManager::waitForConnection(const QString &serverName, int timeoutSeconds)
{
    // The loop below sleeps until an event arrives; the timer provides one even if the block never
    // answers.
    connectionTimer_.start(timeoutSeconds * 1000);
    // A quit of the program (the block went away, the termination signal)
    // ends the wait too.
    while (!connected_ && !timedOut_ && !ApplicationExit::quitRequested())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Tested first, so a connection made in the same round as the timeout or a quit still counts.
    if (connected_)
        return true;
    if (!timedOut_) {
        lastError_ = "Connection cancelled";
        return false;
    }
    // The user must find the block that is not there: the channel as given
    // and the socket it names.
    lastError_ = QStringLiteral("Connection timed out: no simulation block answered on channel \"%1\" (socket %2) "
                                "within %3 s")
                     .arg(serverName, connection_->socketPath())
                     .arg(timeoutSeconds)
                     .toStdString();
    return false;
}

void SimulationManager::disconnectFromServer()
{
    // The slots are detached before the close, so nothing that the close itself signals is taken
    // for input or for an error of the run.
    disconnect(connection_, &LocalConnectionManager::newData, this, &SimulationManager::newInputData);
    disconnect(connection_, QOverload<QString>::of(&LocalConnectionManager::error), this,
               &SimulationManager::communicationError);
    connection_->close();
}

// Returns false in every case, so that a caller can end its step with it in one statement. The
// exit status makes the program's end count as a failure.
bool SimulationManager::failStep(const std::string &message)
{
    lastError_ = message;
    Logger::instance()->error("Simulation step failed: " + message);
    ApplicationExit::setStatus(1);
    connection_->close();
    return false;
}

bool SimulationManager::processInput(const QSharedPointer<QByteArray> &frame)
{
    // Only a run takes input frames.
    LinkFormat::InputFrame input;
    // A frame refused here has not stepped the machine. Before a run inputSize_ is still 0, hence
    // the separate test of runStarted_.
    if (!frame || !runStarted_ || !LinkFormat::readInputFrame(*frame, inputSize_, &input))
        return failStep("Input size not as expected");
    if (!simulationDispatch(input.data, inputSize_, input.events))
        return failStep(simulationLastError());
    const void *output = nullptr;
    int size = 0;
    simulationOutput(&output, &size);
    if (!output)
        return failStep("Invalid output");
    // The handshake announced outputSize_, and the copy below reads that many bytes from the
    // library's buffer.
    if (size != outputSize_)
        return failStep("Output size not as expected");
    unsigned int eventsOut = 0;
    simulationEventsOutPorts(&eventsOut);

    // Status byte, outputs, event word: one write.
    reply_.resize(LinkFormat::StatusSize + outputSize_ + LinkFormat::EventWordSize);
    // With 8 bytes of outputs, they start at StatusSize and the event word at StatusSize + 8.
    char *data = reply_.data();
    data[0] = stopRequested_ ? LinkFormat::StatusStop : LinkFormat::StatusContinue;
    if (outputSize_ > 0)
        std::memcpy(data + LinkFormat::StatusSize, output, static_cast<size_t>(outputSize_));
    LinkFormat::writeWord(data + LinkFormat::StatusSize + outputSize_, static_cast<qint32>(eventsOut));
    connection_->write(reply_);
    return true;
}

void SimulationManager::sendStop()
{
    // As long as a reply of processInput, with outputs and event word zero; the machine is not
    // stepped.
    QByteArray frame(LinkFormat::StatusSize + outputSize_ + LinkFormat::EventWordSize, '\0');
    frame[0] = LinkFormat::StatusStop;
    connection_->write(frame);
}

void SimulationManager::currentStates(const int **ids, int *count)
{
    simulationState(ids, count);
}

void SimulationManager::currentTransitions(const int **ids, int *count)
{
    simulationTransition(ids, count);
}

void SimulationManager::values(const AttributeList &list, void (*read)(AttributeValueTable &),
                               AttributeValueTable &table)
{
    // Only the list part of the table is replaced, giving it the entries by which read then
    // decodes the library's bytes.
    static_cast<AttributeList &>(table) = list;
    read(table);
}

void SimulationManager::inputValues(AttributeValueTable &table)
{
    // Comes before the check, so the table is given empty data even when there is no model.
    table.decode(nullptr, 0);
    if (dataModelSet())
        values(stateMachine_->dataModel()->inputs_, simulationInput, table);
}

void SimulationManager::outputValues(AttributeValueTable &table)
{
    table.decode(nullptr, 0);
    if (dataModelSet())
        values(stateMachine_->dataModel()->outputs_, simulationOutput, table);
}

void SimulationManager::localVariableValues(AttributeValueTable &table)
{
    table.decode(nullptr, 0);
    if (dataModelSet())
        values(stateMachine_->dataModel()->localVariables_, simulationLocalVariables, table);
}

void SimulationManager::eventValues(const AttributeList &list, unsigned int word, AttributeValueTable &table)
{
    static_cast<AttributeList &>(table) = list;
    // Port i shows bit i of the word, written in the port's own type so that
    // the table reads each port at its own offset.
    QByteArray bits;
    for (int i = 0; i < list.size(); ++i) {
        const AttributeData &entry = list.at(i);
        // Word 5 (binary 101) gives ports 0, 1 and 2 the values 1, 0 and 1. The remainder keeps
        // the shift below the word's 32 bits.
        const unsigned int bit = (word >> (i % 32)) & 1u;
        // Each element of a port with several elements repeats the port's bit.
        for (int k = 0; k < entry.multiplicity; ++k)
            bits += elementBytes(entry.type, bit);
    }
    table.decode(bits.constData(), bits.size());
}

void SimulationManager::inputEventValues(AttributeValueTable &table)
{
    int word = 0;
    simulationEventsInPorts(&word);
    if (stateMachine_ && stateMachine_->dataModel())
        eventValues(stateMachine_->dataModel()->inputEvents_, static_cast<unsigned int>(word), table);
}

void SimulationManager::outputEventValues(AttributeValueTable &table)
{
    unsigned int word = 0;
    simulationEventsOutPorts(&word);
    if (stateMachine_ && stateMachine_->dataModel())
        eventValues(stateMachine_->dataModel()->outputEvents_, word, table);
}

void SimulationManager::newInputData(QSharedPointer<QByteArray> data)
{
    if (processLocally_)
        processInput(data);
    else
        emit newInput(data);
}

void SimulationManager::communicationError(QString message)
{
    if (!processLocally_)
        emit error(message);
}

// mode_ must be set before connecting, as it decides the content. A run with 12 bytes of inputs
// and 8 of outputs sends the words Run, 12 and 8; a failure sends its code and leaves the rest as
// filler.
void SimulationManager::connectionDone()
{
    QByteArray handshake(LinkFormat::HandshakeSize, LinkFormat::Filler);
    LinkFormat::writeWord(handshake.data(), mode_);
    if (mode_ == LinkFormat::Run) {
        LinkFormat::writeWord(handshake.data() + 4, inputSize_);
        LinkFormat::writeWord(handshake.data() + 8, outputSize_);
    }
    connection_->write(handshake);
    // Ends the loop in waitForConnection, after the handshake has been handed to the connection.
    connected_ = true;
}

void SimulationManager::connectionTimeout()
{
    timedOut_ = true;
}
