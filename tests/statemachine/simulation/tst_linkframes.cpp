/*
 * Checks how bytes from the link become frames, with no socket involved. One table appends pieces
 * to a FrameSplitter and compares the frames taken and the bytes left over; the other hands whole
 * frames to LinkFormat::readInputFrame, which must refuse a length other than event word plus
 * input size. Qt Test runs a _data method first and then its test once per row, so the names and
 * types fetched must match the columns added.
 */
#include "simulation/FrameSplitter.h"
#include "simulation/LinkFormat.h"

#include "TestEnvironment.h"

#include <QtTest>

class TestLinkFrames : public QObject
{
    Q_OBJECT
private slots:
    void cutsPiecesIntoFrames_data();
    void cutsPiecesIntoFrames();
    void clearDropsAnUnfinishedFrame();
    void inputFrameHasTheAnnouncedSize_data();
    void inputFrameHasTheAnnouncedSize();
};

void TestLinkFrames::cutsPiecesIntoFrames_data()
{
    QTest::addColumn<int>("frameSize");
    QTest::addColumn<QByteArrayList>("pieces");
    QTest::addColumn<QByteArrayList>("frames");
    QTest::addColumn<int>("pending");

    QTest::newRow("one frame in one piece") << 3 << QByteArrayList{"abc"} << QByteArrayList{"abc"} << 0;
    QTest::newRow("frame split over pieces") << 3 << QByteArrayList{"a", "b", "cd"} << QByteArrayList{"abc"} << 1;
    QTest::newRow("frames merged in a piece")
        << 2 << QByteArrayList{"abcdefg"} << QByteArrayList{"ab", "cd", "ef"} << 1;
    QTest::newRow("unfinished frame waits") << 4 << QByteArrayList{"abc"} << QByteArrayList{} << 3;
    QTest::newRow("empty pieces change nothing")
        << 2 << QByteArrayList{"", "a", "", "bc"} << QByteArrayList{"ab"} << 1;
    // Frame size 0 turns framing off: a non-empty piece comes out whole, an empty one gives no
    // frame, and nothing stays pending.
    QTest::newRow("unframed hands on what came")
        << 0 << QByteArrayList{"abc", "", "d"} << QByteArrayList{"abc", "d"} << 0;
}

void TestLinkFrames::cutsPiecesIntoFrames()
{
    QFETCH(int, frameSize);
    QFETCH(QByteArrayList, pieces);
    QFETCH(QByteArrayList, frames);
    QFETCH(int, pending);

    FrameSplitter splitter(frameSize);
    QByteArrayList taken;
    for (const QByteArray &piece : pieces) {
        splitter.append(piece);
        QByteArray frame;
        // One piece can complete several frames, so the splitter is drained after each append.
        while (splitter.takeFrame(&frame))
            taken << frame;
    }
    QCOMPARE(taken, frames);
    QCOMPARE(splitter.pending(), pending);
}

void TestLinkFrames::clearDropsAnUnfinishedFrame()
{
    FrameSplitter splitter(3);
    splitter.append("ab");
    splitter.clear();
    // If ab survived the clear, the first frame would be abc.
    splitter.append("cde");
    QByteArray frame;
    QVERIFY(splitter.takeFrame(&frame));
    QCOMPARE(frame, QByteArray("cde"));
}

void TestLinkFrames::inputFrameHasTheAnnouncedSize_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("inputSize");
    QTest::addColumn<bool>("read");

    // The length is given because the word contains zero bytes, at which a plain string would end.
    const QByteArray word("\x05\x00\x00\x80", 4);
    QTest::newRow("word and inputs") << word + "xyz" << 3 << true;
    QTest::newRow("word alone") << word << 0 << true;
    QTest::newRow("one byte short") << word + "xy" << 3 << false;
    QTest::newRow("one byte over") << word + "xyzw" << 3 << false;
    QTest::newRow("empty") << QByteArray() << 0 << false;
    // Four word bytes plus -1 make 3, so comparing the sum alone would accept this frame.
    QTest::newRow("negative input size") << QByteArray(3, 'x') << -1 << false;
}

void TestLinkFrames::inputFrameHasTheAnnouncedSize()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, inputSize);
    QFETCH(bool, read);

    LinkFormat::InputFrame input;
    QCOMPARE(LinkFormat::readInputFrame(frame, inputSize, &input), read);
    if (read) {
        QCOMPARE(input.events, qint32(0x80000005));
        QCOMPARE(QByteArray(input.data, inputSize), frame.mid(LinkFormat::EventWordSize));
    }
}

ORV_TEST_MAIN(TestLinkFrames)
#include "tst_linkframes.moc"
