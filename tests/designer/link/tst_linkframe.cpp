/*
 * Pins the byte layout of link frames and their reassembly from a stream: a 32-bit type and a
 * 32-bit payload length, both little-endian, then the payload. The reader tests hand bytes built
 * by the test peer to append() and then call next(), which gives one frame a call until it reports
 * NeedMore or InvalidHeader.
 */
#include "link/LinkFrame.h"

#include "PanelLinkPeer.h"
#include "TestEnvironment.h"

using PanelLink::FrameReader;
using LxTest::PanelLinkPeer;

Q_DECLARE_METATYPE(FrameReader::Status)

class TestLinkFrame : public QObject
{
    Q_OBJECT

private slots:
    void encodesLittleEndian();
    void framesInAnyPieces_data();
    void framesInAnyPieces();
    void headerLimits_data();
    void headerLimits();
};

void TestLinkFrame::encodesLittleEndian()
{
    // The type 0x01020304 goes out as 04 03 02 01 and the length 2 as 02 00 00 00. The literal
    // holds zero bytes, so its size of 10 must be passed: without it QByteArray would stop at the
    // first zero.
    QCOMPARE(PanelLink::encodeFrame(0x01020304u, QByteArray("ab")), QByteArray("\x04\x03\x02\x01\x02\0\0\0ab", 10));
    QCOMPARE(PanelLink::encodeFrame(3, QByteArray()), QByteArray("\x03\0\0\0\0\0\0\0", 8));
}

void TestLinkFrame::framesInAnyPieces_data()
{
    QTest::addColumn<int>("pieceSize");
    QTest::newRow("byte by byte") << 1;
    QTest::newRow("pieces of 3") << 3;
    QTest::newRow("pieces of 7") << 7;
    QTest::newRow("all at once") << 1000;
}

// The same frames come out whatever pieces the stream arrives in, each
// exactly once and in order, with empty payloads too.
void TestLinkFrame::framesInAnyPieces()
{
    QFETCH(int, pieceSize);
    const QByteArray stream = PanelLinkPeer::frame(1, QByteArray("0123inputs")) + PanelLinkPeer::frame(2, {}) +
                              PanelLinkPeer::frame(99, QByteArray(300, 'z')) + PanelLinkPeer::frame(6, "x");
    FrameReader reader;
    QList<PanelLink::Frame> frames;
    for (int at = 0; at < stream.size(); at += pieceSize) {
        reader.append(stream.mid(at, pieceSize));
        PanelLink::Frame frame;
        FrameReader::Status status;
        // One piece can complete several frames, so next() is called until it runs dry; in the row
        // "all at once" a single append() gives all four.
        while ((status = reader.next(&frame)) == FrameReader::FrameReady)
            frames << frame;
        QCOMPARE(status, FrameReader::NeedMore);
    }
    QCOMPARE(frames.size(), 4);
    QCOMPARE(frames.at(0).type, 1u);
    QCOMPARE(frames.at(0).payload, QByteArray("0123inputs"));
    QCOMPARE(frames.at(1).type, 2u);
    QVERIFY(frames.at(1).payload.isEmpty());
    QCOMPARE(frames.at(2).payload, QByteArray(300, 'z'));
    QCOMPARE(frames.at(3).type, 6u);
    QCOMPARE(reader.pendingBytes(), 0);
}

void TestLinkFrame::headerLimits_data()
{
    QTest::addColumn<quint32>("length");
    QTest::addColumn<FrameReader::Status>("status");
    QTest::newRow("16 MiB waits for its payload") << quint32(16 * 1024 * 1024) << FrameReader::NeedMore;
    QTest::newRow("above 16 MiB") << quint32(16 * 1024 * 1024 + 1) << FrameReader::InvalidHeader;
    // With 8 header bytes added this length is 2^31, one more than a signed 32-bit int holds; 2^32
    // - 1 plus 8 would wrap to 7 in 32 bits.
    QTest::newRow("2^31 - 8") << quint32(0x7FFFFFF8u) << FrameReader::InvalidHeader;
    QTest::newRow("2^32 - 1") << quint32(0xFFFFFFFFu) << FrameReader::InvalidHeader;
}

// Sizes are neither trusted nor wrapped: a huge length never reads out of
// bounds and never waits for ever.
void TestLinkFrame::headerLimits()
{
    QFETCH(quint32, length);
    QFETCH(FrameReader::Status, status);
    FrameReader reader;
    reader.append(PanelLinkPeer::word(1) + PanelLinkPeer::word(length) + QByteArray(64, 'p'));
    PanelLink::Frame frame;
    QCOMPARE(reader.next(&frame), status);
    // Asking again gives the same answer: a refused header is not skipped.
    QCOMPARE(reader.next(&frame), status);
}

ORV_TEST_MAIN(TestLinkFrame)
#include "tst_linkframe.moc"
