#include "simulation/LinkFormat.h"

#include "Common/AttributeList.h"

#include "TestEnvironment.h"

// The frame-size limit of the link: one direction of a frame carries at most
// 16 MiB of data, summed over the entries in 64 bits.
class TestLinkFormat : public QObject
{
    Q_OBJECT
private slots:
    void dataSize_data();
    void dataSize();
};

void TestLinkFormat::dataSize_data()
{
    QTest::addColumn<QList<int>>("entries"); // multiplicity and type, pairwise
    QTest::addColumn<qint64>("size");

    const int int8 = 0;
    const int int32 = 2;
    const int real = 6;
    const int mib16 = 16 * 1024 * 1024;
    QTest::newRow("empty") << QList<int>{} << qint64(0);
    QTest::newRow("exactly 16 MiB of bytes") << QList<int>{mib16, int8} << qint64(mib16);
    QTest::newRow("one byte above") << QList<int>{mib16 + 1, int8} << qint64(-1);
    QTest::newRow("exactly 16 MiB in two entries") << QList<int>{mib16 / 8 - 1, real, 8, int8} << qint64(mib16);
    QTest::newRow("one byte above in two entries") << QList<int>{mib16 / 4, int32, 1, int8} << qint64(-1);
    // A product beyond 32 bits must not wrap into the accepted range.
    QTest::newRow("huge multiplicity") << QList<int>{0x7fffffff, real} << qint64(-1);
    QTest::newRow("negative multiplicity") << QList<int>{-1, int8} << qint64(-1);
}

void TestLinkFormat::dataSize()
{
    QFETCH(QList<int>, entries);
    QFETCH(qint64, size);
    AttributeList list;
    for (int i = 0; i + 1 < entries.size(); i += 2)
        list.add(entries[i], entries[i + 1], "v" + std::to_string(i));
    QCOMPARE(LinkFormat::dataSize(list), size);
    QCOMPARE(LinkFormat::MaxDataSize, qint64(16 * 1024 * 1024));
}

ORV_TEST_MAIN(TestLinkFormat)
#include "tst_linkformat.moc"
