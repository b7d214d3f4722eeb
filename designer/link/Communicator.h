#ifndef DESIGNER_LINK_COMMUNICATOR_H
#define DESIGNER_LINK_COMMUNICATOR_H

#include "link/LinkFrame.h"

#include <QLocalSocket>
#include <QObject>
#include <QString>

class GUI;

// Plays a panel against a running simulation: connects as a client to the
// socket path of the channel (localSocketPath), hands the inputs of each input
// frame to the panel, answers output requests with the panel's outputs, and
// drives the panel's life (shown when the link comes up, the program ends when
// it goes down, a close by the user is passed on to the simulation side).
class Communicator : public QObject
{
    Q_OBJECT

public:
    explicit Communicator(const QString &channel, QObject *parent = nullptr);
    ~Communicator() override;

    // Null is ignored. The panel is not owned.
    void setGUI(GUI *gui);

signals:
    // A text for the user: socket errors and read or write failures. The
    // simulation side closing the link is the normal end, not an error.
    void reportError(const QString &msg);
    // A text for the user, sent once: the socket path that the link waits
    // for while no server listens on it.
    void reportWaiting(const QString &msg);
    void connected();
    void disconnected();

public slots:
    // Connects when there is a panel to play or an error text to deliver.
    void start();
    void stop();
    // While a text is pending, every frame is answered with it and the link
    // is closed. An empty text clears it.
    void setErrorMessage(const QString &message);
    void requestQuit();

private slots:
    void tryToConnect();
    void readBytes();
    void error(QLocalSocket::LocalSocketError err);

private:
    // A misspelt channel would otherwise make a silent wait without end.
    void reportWaitOnce();
    // False when the frame closed the link.
    bool serve(const PanelLink::Frame &frame);
    void serveInputs(const QByteArray &payload);
    void serveOutputRequest();
    void send(quint32 type, const QByteArray &payload);
    // Sends the text as an error report and closes the link.
    void closeWithError(const QString &text);
    void closeLink();

    // The path that the note names is the one connected to.
    QString socketPath_;
    QLocalSocket *socket_;
    PanelLink::FrameReader reader_;
    QString errorMessage_;
    bool quitRequested_ = false;
    bool closing_ = false;
    bool waitReported_ = false;
    GUI *gui_ = nullptr;
};

#endif
