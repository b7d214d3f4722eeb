/*
 * Tests the UDP link from the bottom up: byte swapping on bare buffers, then two managers
 * exchanging datagrams over loopback, then refused settings and a large datagram between plain
 * connections. Small integer triples become an AttributeList through layout(), which feeds both
 * the swap table and the managers. Signals arrive through the event loop, so the socket tests
 * attach a spy before they send and then wait on its count.
 */
#include "simulation/CommunicationManager.h"
#include "simulation/UdpConnection.h"
#include "simulation/UdpDatagram.h"

#include "TestEnvironment.h"
#include "WaitFor.h"

#include <QSignalSpy>
#include <QUdpSocket>

using OrvTest::waitFor;

namespace {

// type, element size, multiplicity per entry.
AttributeList layout(const QVector<QVector<int>> &entries)
{
    // add() takes the multiplicity before the type, so {4, 2, 3} becomes one entry of type 4 with
    // three elements of 2 bytes, 6 bytes together.
    AttributeList list;
    for (const QVector<int> &e : entries) {
        list.add(e[2], e[0], "");
        // Set after add(), through a cast, so that a row can also ask for a size that does not fit
        // its type.
        const_cast<AttributeData &>(list.at(list.size() - 1)).elementSize = e[1];
    }
    return list;
}

} // namespace

// The datagram link: byte swapping by layout, and two managers on loopback.
class TestUdpLink : public QObject
{
    Q_OBJECT
private slots:
    void swapBytes_data();
    void swapBytes();
    void loopback();
    void settingsMustBeAddresses();
    void largeDatagramArrivesWhole();
};

void TestUdpLink::swapBytes_data()
{
    QTest::addColumn<QVector<QVector<int>>>("entries");
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QByteArray>("out");
    // Elements are reversed one by one: AB turns into BA, CDEF into FEDC, and the single byte G
    // stays.
    QTest::newRow("int16, int32, uint8") << QVector<QVector<int>>{{1, 2, 1}, {2, 4, 1}, {3, 1, 1}}
                                         << QByteArray("ABCDEFG") << QByteArray("BAFEDCG");
    QTest::newRow("uint16 array") << QVector<QVector<int>>{{4, 2, 3}} << QByteArray("abcdef") << QByteArray("badcfe");
    // The sizes add up to 16 but the datagram holds 12. Expecting wxyz to be reversed at offset 8
    // means that the 8-byte entry is stepped over, while the type 7 entry takes no room.
    QTest::newRow("real and undefined take no swap") << QVector<QVector<int>>{{7, 4, 1}, {6, 8, 1}, {5, 4, 1}}
                                                     << QByteArray("01234567wxyz") << QByteArray("01234567zyxw");
    // An element that runs past the end is left as it is.
    QTest::newRow("short datagram") << QVector<QVector<int>>{{1, 2, 1}, {2, 4, 1}} << QByteArray("ABCDE")
                                    << QByteArray("BACDE");
    // Type 2 has 4 bytes in the first row; with size 2 the bytes must stay put, not be swapped in
    // pairs.
    QTest::newRow("element size below the type's")
        << QVector<QVector<int>>{{2, 2, 2}} << QByteArray("ABCD") << QByteArray("ABCD");
    QTest::newRow("empty datagram") << QVector<QVector<int>>{{2, 4, 1}} << QByteArray() << QByteArray();
}

void TestUdpLink::swapBytes()
{
    QFETCH(QVector<QVector<int>>, entries);
    QFETCH(QByteArray, in);
    QFETCH(QByteArray, out);
    UdpDatagram::swapBytes(in.data(), in.size(), layout(entries));
    QCOMPARE(in, out);
}

void TestUdpLink::loopback()
{
    // Two ends bound on loopback, each sending to the other.
    QUdpSocket probe;
    // a needs the port of b before b exists: the probe lets the system pick a free one and must
    // release it before b binds it.
    QVERIFY(probe.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const quint16 portB = probe.localPort();
    probe.close();

    CommunicationManager a;
    QVERIFY(a.configure({"127.0.0.1", 0, "127.0.0.1", portB}, layout({{2, 4, 1}})));
    // a was bound to port 0, so its real port has to be read back before b can name it as peer.
    const quint16 portA = a.connection()->localPort();
    CommunicationManager b;
    QVERIFY(b.configure({"127.0.0.1", portB, "127.0.0.1", portA}, layout({{2, 4, 1}})));
    b.setSwapBytes(true);

    QSignalSpy atB(&b, &CommunicationManager::newData);
    QCOMPARE(a.send(QByteArray("\x01\x02\x03\x04", 4)), qint64(4));
    QVERIFY(waitFor([&] { return atB.count() == 1; }, 10000));
    QCOMPARE(*atB.at(0).at(0).value<QSharedPointer<QByteArray>>(), QByteArray("\x04\x03\x02\x01", 4));

    QSignalSpy atA(&a, &CommunicationManager::newData);
    // b still has swapping on, yet its bytes reach a unchanged: the setting acts on what b
    // receives, not on what it sends.
    QCOMPARE(b.send(QByteArray("\x01\x02\x03\x04", 4)), qint64(4));
    QVERIFY(waitFor([&] { return atA.count() == 1; }, 10000));
    QCOMPARE(*atA.at(0).at(0).value<QSharedPointer<QByteArray>>(), QByteArray("\x01\x02\x03\x04", 4));
}

void TestUdpLink::settingsMustBeAddresses()
{
    CommunicationManager manager;
    QVERIFY(!manager.configure({"localhost", 0, "127.0.0.1", 1}, AttributeList()));
    QVERIFY(!manager.configure({"127.0.0.1", 0, "", 1}, AttributeList()));
    QVERIFY(CommunicationManager::isValid({"::1", 0, "10.0.0.1", 1}));
    // Without a default peer nothing is sent.
    UdpConnection connection;
    // The two overloads report this differently: 0 for the raw pointer, -1 for the byte array.
    QCOMPARE(connection.send("abc", 3), qint64(0));
    QCOMPARE(connection.send(QByteArray("abc")), qint64(-1));
}

void TestUdpLink::largeDatagramArrivesWhole()
{
    UdpConnection receiver;
    QVERIFY(receiver.bind(QHostAddress(QHostAddress::LocalHost), 0));
    QSignalSpy received(&receiver,
                        QOverload<QSharedPointer<QByteArray>, QHostAddress, quint16>::of(&UdpConnection::incomingData));
    UdpConnection sender;
    QByteArray big(20000, 'x');
    // A different last byte makes a cut or shifted tail show up in the comparison.
    big[19999] = 'z';
    QCOMPARE(sender.send(big, QHostAddress(QHostAddress::LocalHost), receiver.localPort()), qint64(big.size()));
    // A short datagram right after the long one must come out with its own 5 bytes, with nothing
    // left over from the 20000 before it.
    QCOMPARE(sender.send(QByteArray("small"), QHostAddress(QHostAddress::LocalHost), receiver.localPort()), qint64(5));
    QVERIFY(waitFor([&] { return received.count() == 2; }, 10000));
    QCOMPARE(*received.at(0).at(0).value<QSharedPointer<QByteArray>>(), big);
    QCOMPARE(*received.at(1).at(0).value<QSharedPointer<QByteArray>>(), QByteArray("small"));
    QCOMPARE(received.at(1).at(1).value<QHostAddress>(), QHostAddress(QHostAddress::LocalHost));
}

ORV_TEST_MAIN(TestUdpLink)
#include "tst_udplink.moc"
