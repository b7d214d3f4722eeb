#ifndef ORV_TESTS_FAKESIMULATIONBLOCK_H
#define ORV_TESTS_FAKESIMULATIONBLOCK_H

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QString>

namespace OrvTest {

// Plays the simulation block: serves a local socket under a fresh name, takes
// one client and speaks the link's byte format. Every wait processes events,
// so the client may run in the same thread or in another process.
class FakeSimulationBlock
{
public:
    struct Handshake
    {
        bool complete = false; // all 12 bytes arrived
        QByteArray bytes;
        qint32 mode = -1;
        qint32 inputSize = -1;  // words 2 and 3, whatever the mode
        qint32 outputSize = -1;
    };

    struct Reply
    {
        bool complete = false;
        char status = 0;
        QByteArray outputs;
        quint32 events = 0;
    };

    FakeSimulationBlock();
    ~FakeSimulationBlock();

    // A name unique to this process and call, without a folder (the socket
    // file lies in the temp folder).
    static QString uniqueName();

    // Starts serving name (uniqueName() when empty); false when it cannot.
    bool listen(const QString &name = QString());
    QString serverName() const;

    bool waitForClient(int timeoutMs = 30000);
    bool hasClient() const;

    // The next n bytes from the client; fewer when they did not arrive in time.
    QByteArray read(int n, int timeoutMs = 30000);
    Handshake readHandshake(int timeoutMs = 30000);
    Reply readReply(int outputSize, int timeoutMs = 30000);
    // True when nothing arrives for quietMs.
    bool staysQuiet(int quietMs);

    void send(const QByteArray &bytes);
    static QByteArray inputFrame(qint32 events, const QByteArray &inputs);

    // One step: sends a frame and reads its reply.
    Reply step(qint32 events, const QByteArray &inputs, int outputSize, int timeoutMs = 30000);

    // Closes the client's connection: the end of the run for the host.
    void closeClient();
    // True once the client closed its end. What it still sent on the way is
    // dropped, or appended to unread when that is given.
    bool waitForClientGone(int timeoutMs = 30000, QByteArray *unread = nullptr);

    static QByteArray word(qint32 value);
    // size bytes counting up from seed: inputs that differ from frame to frame.
    static QByteArray countingBytes(int size, char seed);

private:
    QLocalServer server_;
    QPointer<QLocalSocket> client_;
    bool clientGone_ = false;
};

} // namespace OrvTest

#endif
