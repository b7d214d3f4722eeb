#ifndef LX_TESTS_PANELLINKPEER_H
#define LX_TESTS_PANELLINKPEER_H

#include "FakeSimulationBlock.h"

#include <QByteArray>
#include <QString>

namespace LxTest {

// Plays the simulation side of a played panel: serves a local socket, takes
// the designer as its one client and speaks the panel link's frames (type
// and length as 32-bit little-endian words, then the payload). Written from
// the frame format alone, independent of the designer's own encoder.
class PanelLinkPeer
{
public:
    struct Reply
    {
        bool complete = false; // a whole frame arrived
        quint32 type = 0;
        QByteArray payload;
    };

    bool listen(const QString &name = QString()) { return block_.listen(name); }
    QString serverName() const { return block_.serverName(); }
    bool waitForClient(int timeoutMs = 30000) { return block_.waitForClient(timeoutMs); }
    bool hasClient() const { return block_.hasClient(); }

    static QByteArray frame(quint32 type, const QByteArray &payload);
    // An input frame: the skipped word, then the inputs.
    static QByteArray inputFrame(const QByteArray &inputs);
    static QByteArray word(quint32 value);

    void sendBytes(const QByteArray &bytes) { block_.send(bytes); }
    void send(quint32 type, const QByteArray &payload) { sendBytes(frame(type, payload)); }

    Reply readReply(int timeoutMs = 30000);
    // One exchange: a frame out, its answer back.
    Reply exchange(quint32 type, const QByteArray &payload, int timeoutMs = 30000);

    bool staysQuiet(int quietMs) { return block_.staysQuiet(quietMs); }
    void closeClient() { block_.closeClient(); }
    // True once the designer closed its end (what it sent before is read).
    bool waitForClientGone(int timeoutMs = 30000) { return block_.waitForClientGone(timeoutMs); }

private:
    OrvTest::FakeSimulationBlock block_;
};

} // namespace LxTest

#endif
