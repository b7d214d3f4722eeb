/*
 * Runs the client end of a local socket link that only answers: each frame from the simulation
 * side passes from readBytes() through the frame reader to serve(), which writes the reply. A
 * pending error text or a quit request is therefore held until the next frame arrives and then
 * takes the place of the normal answer. The socket's signals are passed on as the object's own,
 * and setGUI() ties them to the panel. Once closing_ is set, further input is ignored.
 */
#include "link/Communicator.h"

#include "link/PanelExchange.h"
#include "localsocket/LocalSocketPath.h"

#include "GUI/GUI.h"

#include <QTimer>

namespace {

const int RetryDelayMs = 500;
const int QuitDelayAfterUserCloseMs = 60000;

} // namespace

Communicator::Communicator(const QString &channel, QObject *parent)
    : QObject(parent), socketPath_(localSocketPath(channel)), socket_(new QLocalSocket(this))
{
    connect(socket_, &QLocalSocket::connected, this, &Communicator::connected);
    connect(socket_, &QLocalSocket::disconnected, this, &Communicator::disconnected);
    connect(socket_, &QLocalSocket::errorOccurred, this, &Communicator::error);
    connect(socket_, &QLocalSocket::readyRead, this, &Communicator::readBytes);
}

Communicator::~Communicator()
{
    if (socket_->isOpen())
        socket_->close();
}

void Communicator::setGUI(GUI *gui)
{
    if (!gui)
        return;
    gui_ = gui;
    // The panel hangs on this object's own signals, not the socket's, so that error() can also
    // announce a lost link to it.
    connect(this, &Communicator::connected, gui, &GUI::open);
    connect(this, &Communicator::disconnected, gui, &GUI::close);
    connect(gui, &GUI::closingRequested, this, &Communicator::requestQuit);
    gui->setQuitDelay(QuitDelayAfterUserCloseMs);
}

void Communicator::start()
{
    // An error text is reason enough to connect without a panel: serve() delivers it in reply to
    // the first frame.
    if (gui_ || !errorMessage_.isEmpty())
        tryToConnect();
}

void Communicator::stop()
{
    socket_->close();
}

void Communicator::setErrorMessage(const QString &message)
{
    errorMessage_ = message;
}

void Communicator::requestQuit()
{
    // Nothing is sent here. The notice goes out when serve() handles the next frame.
    quitRequested_ = true;
}

void Communicator::tryToConnect()
{
    socket_->connectToServer(socketPath_, QIODevice::ReadWrite);
}

void Communicator::error(QLocalSocket::LocalSocketError err)
{
    switch (err) {
    case QLocalSocket::ServerNotFoundError:
    case QLocalSocket::ConnectionRefusedError:
        // A missing server, or the socket file a finished one left behind:
        // the simulation side may not be up yet.
        reportWaitOnce();
        // Each failed attempt comes back here and starts the next one, so the wait lasts until a
        // server answers or another error occurs.
        QTimer::singleShot(RetryDelayMs, this, &Communicator::tryToConnect);
        return;
    case QLocalSocket::PeerClosedError:
        // The simulation side ended the link: the normal end of a run,
        // which the socket's disconnected() announces.
        return;
    case QLocalSocket::ConnectionError:
        // The panel learns that the link is down before the error text is reported.
        emit disconnected();
        break;
    default:
        break;
    }
    emit reportError(tr("%1 [%2]").arg(socket_->errorString()).arg(int(err)));
}

void Communicator::reportWaitOnce()
{
    if (waitReported_)
        return;
    waitReported_ = true;
    emit reportWaiting(tr("Waiting for the simulation side to listen on \"%1\"").arg(socketPath_));
}

void Communicator::readBytes()
{
    if (closing_)
        return;
    const qint64 available = socket_->bytesAvailable();
    const QByteArray bytes = socket_->read(available);
    if (bytes.size() != available) {
        emit reportError(QStringLiteral("Error during read."));
        return;
    }
    // A read may end in the middle of a frame or hold several. The reader keeps an incomplete rest
    // for the next call, and the loop takes out every complete frame.
    reader_.append(bytes);
    PanelLink::Frame frame;
    for (;;) {
        const PanelLink::FrameReader::Status status = reader_.next(&frame);
        if (status == PanelLink::FrameReader::NeedMore)
            break;
        if (status == PanelLink::FrameReader::InvalidHeader) {
            // The stream cannot be followed any further.
            const QString text = QStringLiteral("Error during read: invalid header: the frame announces %1 bytes, "
                                                "more than the %2 bytes allowed.")
                                     .arg(reader_.refusedLength())
                                     .arg(PanelLink::MaxPayloadSize);
            emit reportError(text);
            closeWithError(text);
            return;
        }
        // The link is closing, so the frames left in the reader stay unanswered.
        if (!serve(frame))
            return;
    }
    // One flush per pass: every answer of the pass leaves at once.
    socket_->flush();
}

bool Communicator::serve(const PanelLink::Frame &frame)
{
    // The order matters: an error text goes before a quit request, and both before the check for a
    // panel, as the link may run without one just to deliver the text.
    if (!errorMessage_.isEmpty()) {
        closeWithError(errorMessage_);
        return false;
    }
    if (quitRequested_) {
        send(PanelLink::QuitNotice, QByteArray());
        closeLink();
        return false;
    }
    if (!gui_)
        return true;
    switch (frame.type) {
    case PanelLink::InputFrame:
        serveInputs(frame.payload);
        break;
    case PanelLink::OutputRequest:
        serveOutputRequest();
        break;
    default:
        break;
    }
    // serveInputs() may have closed the link over a bad payload, and then the loop in readBytes()
    // must stop.
    return !closing_;
}

void Communicator::serveInputs(const QByteArray &payload)
{
    QString text;
    if (!PanelLink::applyInputFrame(gui_, payload, &text)) {
        // The failure is told on both sides, to the user here and to the simulation side by the
        // error report. That report takes the place of the acknowledgement.
        emit reportError(text);
        closeWithError(text);
        return;
    }
    send(PanelLink::InputAck, QByteArray());
}

void Communicator::serveOutputRequest()
{
    send(PanelLink::OutputFrame, PanelLink::outputFramePayload(gui_));
}

void Communicator::send(quint32 type, const QByteArray &payload)
{
    // The header and payload go out in one write, and a count other than the whole frame is
    // reported.
    const QByteArray frame = PanelLink::encodeFrame(type, payload);
    if (socket_->write(frame) != frame.size())
        emit reportError(QStringLiteral("Error during write."));
}

void Communicator::closeWithError(const QString &text)
{
    send(PanelLink::ErrorReport, text.toLatin1());
    closeLink();
}

void Communicator::closeLink()
{
    // What was written is still delivered before the socket closes.
    closing_ = true;
    socket_->disconnectFromServer();
}
