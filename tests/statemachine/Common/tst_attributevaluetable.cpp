/*
 * Checks how a table turns a raw buffer into rows of typed values, one row per entry of its
 * attribute list. The tests build a list, lay out matching bytes, decode them through the
 * constructor or decode(), and compare the rows as text. Beside plain values they cover byte
 * order, buffers that end early and entries that take no bytes.
 */
#include "Common/AttributeValueTable.h"

#include "StdStrings.h"
#include "TestEnvironment.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Lays out values as a simulation buffer: each value's bytes in host order,
// or reversed for a buffer of the other byte order.
class BufferBuilder
{
public:
    explicit BufferBuilder(bool reversed = false) : reversed_(reversed) {}

    // The size of T decides how many bytes go in, so callers cast integer literals to the exact
    // width; 2.5 is already an eight-byte double.
    template <typename T>
    BufferBuilder &operator<<(T value)
    {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        // Values are reversed one at a time, so their sequence stays the same. int16_t(-30000) is
        // 0x8AD0: a little-endian host stores D0 8A, and the reversed buffer holds 8A D0.
        if (reversed_)
            std::reverse(bytes, bytes + sizeof(T));
        bytes_.append(bytes, int(sizeof(T)));
        return *this;
    }

    const QByteArray &bytes() const { return bytes_; }

private:
    bool reversed_;
    QByteArray bytes_;
};

// A heap copy of exactly size bytes, so that the sanitizer sees any read
// past its end.
std::unique_ptr<char[]> exactCopy(const QByteArray &bytes, int size)
{
    // At least one byte is allocated, so that a size of 0 or less still comes with a pointer that
    // is not null.
    std::unique_ptr<char[]> copy(new char[size > 0 ? size : 1]);
    // Bounded on both sides: size 20 with a 13-byte source copies 13 bytes and leaves the other 7
    // unset, and size -4 copies none.
    std::memcpy(copy.get(), bytes.constData(), size_t(qBound(0, size, bytes.size())));
    return copy;
}

// Every type once, as scalars, in the order of their codes.
AttributeList everyType()
{
    AttributeList list;
    list.add(1, 0, "i8");
    list.add(1, 1, "i16");
    list.add(1, 2, "i32");
    list.add(1, 3, "u8");
    list.add(1, 4, "u16");
    list.add(1, 5, "u32");
    list.add(1, 6, "real");
    return list;
}

QByteArray everyTypeBuffer(bool reversed)
{
    BufferBuilder buffer(reversed);
    // The unsigned values exceed the signed range of their width, so a read with the wrong sign
    // shows: 250 would come out as -6 and 60000 as -5536.
    buffer << int8_t(-100) << int16_t(-30000) << int32_t(-2000000000) << uint8_t(250)
           << uint16_t(60000) << uint32_t(4000000000u) << 2.5;
    return buffer.bytes();
}

// A row without values becomes an empty string, whether the entry took no bytes or the row does
// not exist. Use rowCount() to tell where the rows end.
QStringList rowTexts(const AttributeValueTable &table, int rows)
{
    QStringList texts;
    for (int i = 0; i < rows; ++i) {
        QStringList row;
        for (const TypedValue &value : table.values(i))
            row << QString::fromStdString(value.toString());
        texts << row.join(QLatin1Char(' '));
    }
    return texts;
}

// The number of rows the table holds.
int rowCount(const AttributeValueTable &table)
{
    // Stops at the first empty row, so it suits only lists in which every entry takes bytes.
    // size() counts the list's entries, decoded or not, and serves as the upper bound.
    int rows = 0;
    while (rows < table.size() && !table.values(rows).empty())
        ++rows;
    return rows;
}

} // namespace

class TestAttributeValueTable : public QObject
{
    Q_OBJECT
private slots:
    void decodesEveryType_data();
    void decodesEveryType();
    void twoByteOrderedBytes();
    void shortBuffers_data();
    void shortBuffers();
    void entriesWithoutBytesGetEmptyRows();
    void nullBufferLeavesNoRows();
    void valuesOutsideTheRowsAreEmpty();
    void decodeReplacesTheRows();
    void listPartIsAssignable();
};

void TestAttributeValueTable::decodesEveryType_data()
{
    QTest::addColumn<bool>("otherOrder");
    QTest::newRow("host order") << false;
    QTest::newRow("other order") << true;
}

void TestAttributeValueTable::decodesEveryType()
{
    QFETCH(bool, otherOrder);
    const QByteArray bytes = everyTypeBuffer(otherOrder);
    // The values lie packed without padding, 22 bytes in all.
    QCOMPARE(bytes.size(), 1 + 2 + 4 + 1 + 2 + 4 + 8);

    AttributeValueTable table(everyType());
    // The order must be set before decode(), which turns the bytes into values.
    if (otherOrder)
        table.setByteOrder(HostByteOrder + 1);
    table.decode(bytes.constData(), bytes.size());

    QCOMPARE(rowTexts(table, 7), (QStringList{"-100", "-30000", "-2000000000", "250", "60000",
                                              "4000000000", "2.5"}));
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(int(table.values(i).size()), 1);
        // everyType() adds the codes 0 to 6 in sequence, so the row number is also the expected
        // type.
        QCOMPARE(table.values(i).front().type(), i);
    }
}

void TestAttributeValueTable::twoByteOrderedBytes()
{
    AttributeList list;
    list.add(1, 4, "word");
    const char bytes[] = {0x12, 0x34};
    // The same two bytes read as 0x3412 with the low byte first and as 0x1234 with the high byte
    // first, so the expected value depends on the host.
    const uint16_t hostValue = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 0x3412 : 0x1234;

    AttributeValueTable table(bytes, 2, list);
    QCOMPARE(table.byteOrder(), HostByteOrder);
    QCOMPARE(table.values(0).front().toUInt16(), hostValue);

    table.setByteOrder(2);
    table.decode(bytes, 2);
    QCOMPARE(table.values(0).front().toUInt16(), uint16_t(hostValue == 0x3412 ? 0x1234 : 0x3412));

    // Setting the host order again must bring back the first value from the same bytes.
    table.setByteOrder(HostByteOrder);
    table.decode(bytes, 2);
    QCOMPARE(table.values(0).front().toUInt16(), hostValue);
}

void TestAttributeValueTable::shortBuffers_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("rows");
    // The list {INT8 x1, INT16 x2, REAL x1} takes 13 bytes.
    QTest::newRow("whole") << 13 << QStringList{"-1", "2 3", "0.5"};
    QTest::newRow("longer") << 20 << QStringList{"-1", "2 3", "0.5"};
    // The INT8 takes byte 0, the INT16 pair bytes 1 to 4 and the REAL bytes 5 to 12. With 12 bytes
    // the REAL lacks its last one and gets no row.
    QTest::newRow("real cut short") << 12 << QStringList{"-1", "2 3"};
    QTest::newRow("real missing") << 5 << QStringList{"-1", "2 3"};
    // Four bytes hold the first INT16 and half of the second. The row is left out whole, not
    // shortened to "2".
    QTest::newRow("second element cut short") << 4 << QStringList{"-1"};
    QTest::newRow("second element missing") << 3 << QStringList{"-1"};
    QTest::newRow("first element cut short") << 2 << QStringList{"-1"};
    QTest::newRow("one byte") << 1 << QStringList{"-1"};
    QTest::newRow("empty") << 0 << QStringList();
    QTest::newRow("negative size") << -4 << QStringList();
}

void TestAttributeValueTable::shortBuffers()
{
    QFETCH(int, size);
    QFETCH(QStringList, rows);
    AttributeList list;
    list.add(1, 0, "a");
    list.add(2, 1, "b");
    list.add(1, 6, "c");
    BufferBuilder buffer;
    buffer << int8_t(-1) << int16_t(2) << int16_t(3) << 0.5;
    const std::unique_ptr<char[]> bytes = exactCopy(buffer.bytes(), size);

    const AttributeValueTable table(bytes.get(), size, list);
    // rowTexts() is asked for just the expected number of rows, so a surplus row would escape it;
    // the count catches that.
    QCOMPARE(rowCount(table), rows.size());
    QCOMPARE(rowTexts(table, rows.size()), rows);
}

void TestAttributeValueTable::entriesWithoutBytesGetEmptyRows()
{
    // A multiplicity of 0 or below, or type 7 with its element size of 0, takes no bytes but keeps
    // its place among the rows. So "last" is row 4 and reads bytes 2 and 3, right after the INT16.
    AttributeList list;
    list.add(1, 1, "first");
    list.add(0, 5, "none");
    list.add(3, 7, "undefined");
    list.add(-2, 2, "negative");
    list.add(2, 3, "last");
    BufferBuilder buffer;
    buffer << int16_t(-9) << uint8_t(1) << uint8_t(2);

    const AttributeValueTable table(buffer.bytes().constData(), buffer.bytes().size(), list);
    QCOMPARE(rowTexts(table, 5), (QStringList{"-9", "", "", "", "1 2"}));
}

void TestAttributeValueTable::nullBufferLeavesNoRows()
{
    // The size claims 16 bytes, so only a test of the pointer itself can prevent a read here.
    const AttributeValueTable table(nullptr, 16, everyType());
    QCOMPARE(rowCount(table), 0);
}

void TestAttributeValueTable::valuesOutsideTheRowsAreEmpty()
{
    const QByteArray bytes = everyTypeBuffer(false);
    const AttributeValueTable table(bytes.constData(), bytes.size(), everyType());
    QVERIFY(table.values(-1).empty());
    QVERIFY(table.values(7).empty());
    QVERIFY(AttributeValueTable().values(0).empty());
}

void TestAttributeValueTable::decodeReplacesTheRows()
{
    AttributeList list;
    list.add(1, 3, "x");
    list.add(1, 3, "y");
    AttributeValueTable table(list);
    const char first[] = {1, 2};
    const char second[] = {3};
    table.decode(first, 2);
    QCOMPARE(rowTexts(table, 2), (QStringList{"1", "2"}));
    // One byte is enough for "x" only. The row of "y" from the first decode must be gone, not left
    // at 2.
    table.decode(second, 1);
    QCOMPARE(rowCount(table), 1);
    QCOMPARE(rowTexts(table, 1), QStringList{"3"});
}

void TestAttributeValueTable::listPartIsAssignable()
{
    AttributeValueTable table;
    // The cast selects the base class's assignment, so only the list part is replaced; the next
    // decode() must follow the new entries.
    static_cast<AttributeList &>(table) = everyType();
    QCOMPARE(table.size(), 7);
    QCOMPARE(table.at(6).alias, std::string("real"));

    const QByteArray bytes = everyTypeBuffer(false);
    table.decode(bytes.constData(), bytes.size());
    QCOMPARE(rowCount(table), 7);
}

ORV_TEST_MAIN(TestAttributeValueTable)
#include "tst_attributevaluetable.moc"
