/*
 * Pins down the byte format of single ports and the rules around it. Data-driven cases create a
 * port by type name, let an input decode a field in the middle of a larger buffer or an output
 * encode into one, and compare values and neighbouring bytes. The remaining cases cover refused
 * fields, repeated reads, values of a foreign type, data descriptions and the string length. Input
 * ports pass values on by signal, so ValueSpy collects what they emit, while output ports keep the
 * last accepted value until it is written.
 */
#include "Ports/BoolInputPort.h"
#include "Ports/BoolOutputPort.h"
#include "Ports/IntInputPort.h"
#include "Ports/IntOutputPort.h"
#include "Ports/RealInputPort.h"
#include "Ports/RealOutputPort.h"
#include "Ports/StringInputPort.h"

#include "PanelFixtures.h"
#include "TestEnvironment.h"

#include <QSignalSpy>

namespace {

// Every signal of an input port, whichever overload fires.
struct ValueSpy
{
    // The four connections feed one list, so a port that fired a second overload would add a
    // second value and fail the comparison. The lambdas hold this and the connections last as long
    // as the port: the spy must stay where it is, and the port must not emit once the spy is gone.
    explicit ValueSpy(InputPort *port)
    {
        QObject::connect(port, QOverload<const QString &>::of(&InputPort::valueChanged),
                         [this](const QString &v) { values << QVariant(v); });
        QObject::connect(port, QOverload<bool>::of(&InputPort::valueChanged),
                         [this](bool v) { values << QVariant(v); });
        QObject::connect(port, QOverload<int>::of(&InputPort::valueChanged),
                         [this](int v) { values << QVariant(v); });
        QObject::connect(port, QOverload<qreal>::of(&InputPort::valueChanged),
                         [this](qreal v) { values << QVariant(v); });
    }
    QVariantList values;
};

// Nonzero, so it cannot pass for the zero bytes of an unset output or for the NUL that ends a
// text.
const char filler = '\x5a';

} // namespace

class TestPorts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void decodesItsField_data();
    void decodesItsField();
    void encodesItsField_data();
    void encodesItsField();
    void fieldOutsideTheBufferIsRefused();
    void everyReadEmits();
    void outputTakesOnlyItsOwnType();
    void describesItsData_data();
    void describesItsData();
    void stringLength();
};

void TestPorts::initTestCase()
{
    LxTest::registerTypes();
}

void TestPorts::decodesItsField_data()
{
    QTest::addColumn<QString>("type");
    // Used by string ports only; the other types have a fixed size and their rows give 0.
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QVariant>("value");
    // Fields are little-endian: the bytes 04 03 02 01 read as 0x01020304.
    QTest::newRow("int") << "integer-input" << 0 << QByteArray::fromHex("04030201") << QVariant(0x01020304);
    QTest::newRow("negative int") << "integer-input" << 0 << QByteArray::fromHex("feffffff") << QVariant(-2);
    // 0x80000000 does not fit an int, so it is written as unsigned and converted to the smallest
    // int.
    QTest::newRow("int minimum") << "integer-input" << 0 << QByteArray::fromHex("00000080")
                                 << QVariant(int(0x80000000u));
    QTest::newRow("bool 0") << "boolean-input" << 0 << QByteArray::fromHex("00") << QVariant(false);
    QTest::newRow("bool 1") << "boolean-input" << 0 << QByteArray::fromHex("01") << QVariant(true);
    // A nonzero byte other than 1 also counts as true.
    QTest::newRow("bool 2") << "boolean-input" << 0 << QByteArray::fromHex("02") << QVariant(true);
    QTest::newRow("real 1.5") << "real-input" << 0 << QByteArray::fromHex("000000000000f83f") << QVariant(1.5);
    QTest::newRow("real -0.1") << "real-input" << 0 << QByteArray::fromHex("9a9999999999b9bf") << QVariant(-0.1);
    // The size is given explicitly because the constructor would otherwise stop at the embedded
    // NUL and make a field of three bytes instead of six.
    QTest::newRow("text ends at NUL") << "string-input" << 6 << QByteArray("abc\0zz", 6) << QVariant("abc");
    QTest::newRow("text fills the field") << "string-input" << 3 << QByteArray("abc") << QVariant("abc");
    QTest::newRow("text starts with NUL") << "string-input" << 4 << QByteArray("\0abc", 4) << QVariant("");
    // Each byte is one character. The expected text is written as UTF-8, where the same two
    // characters take four bytes.
    QTest::newRow("text is Latin-1") << "string-input" << 2 << QByteArray("\xe9\xff", 2)
                                     << QVariant(QString::fromUtf8("\xc3\xa9\xc3\xbf"));
    QTest::newRow("empty field") << "string-input" << 0 << QByteArray() << QVariant("");
}

void TestPorts::decodesItsField()
{
    QFETCH(QString, type);
    QFETCH(int, length);
    QFETCH(QByteArray, field);
    QFETCH(QVariant, value);
    QScopedPointer<Port> port(Port::createPort(type, "p", nullptr));
    // The length must be set before the size check and the read, as it decides how many bytes the
    // port takes.
    if (auto *text = qobject_cast<StringInputPort *>(port.data()))
        text->setLength(length);
    QCOMPARE(port->byteSize(), field.size());

    // The field sits between other bytes, at offset 3.
    const QByteArray buffer = QByteArray(3, filler) + field + QByteArray(5, filler);
    auto *input = qobject_cast<InputPort *>(port.data());
    ValueSpy spy(input);
    QVERIFY(input->consumeInput(buffer, 3));
    // Exactly one value, also for the zero-length field, which still emits an empty text.
    QCOMPARE(spy.values, QVariantList({value}));
}

void TestPorts::encodesItsField_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("int") << "integer-output" << QVariant(0x01020304) << QByteArray::fromHex("04030201");
    QTest::newRow("negative int") << "integer-output" << QVariant(-2) << QByteArray::fromHex("feffffff");
    QTest::newRow("bool true") << "boolean-output" << QVariant(true) << QByteArray::fromHex("01");
    QTest::newRow("bool false") << "boolean-output" << QVariant(false) << QByteArray::fromHex("00");
    QTest::newRow("real") << "real-output" << QVariant(1.5) << QByteArray::fromHex("000000000000f83f");
    QTest::newRow("real -0.1") << "real-output" << QVariant(-0.1) << QByteArray::fromHex("9a9999999999b9bf");
}

void TestPorts::encodesItsField()
{
    QFETCH(QString, type);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, field);
    QScopedPointer<Port> port(Port::createPort(type, "p", nullptr));
    auto *output = qobject_cast<OutputPort *>(port.data());
    QCOMPARE(output->byteSize(), field.size());

    QByteArray buffer(2 + field.size() + 2, filler);
    // A port that has received no value writes zeros across its field and leaves the two bytes on
    // either side alone.
    QVERIFY(output->writeOutput(buffer, 2));
    QCOMPARE(buffer, QByteArray(2, filler) + QByteArray(field.size(), '\0') + QByteArray(2, filler));

    // Through the slot an element connects to, by the value's own type.
    const QByteArray signature = "updateValue(" + QByteArray(value.typeName()) + ")";
    const int slot = output->metaObject()->indexOfSlot(signature);
    QVERIFY2(slot >= 0, signature.constData());
    // The argument points straight at the data inside the variant, so no copy or conversion takes
    // place. A direct call has finished by the time invoke returns, and the write below sees the
    // new value.
    QVERIFY(output->metaObject()->method(slot).invoke(output, Qt::DirectConnection,
                                                      QGenericArgument(value.typeName(), value.constData())));
    QVERIFY(output->writeOutput(buffer, 2));
    QCOMPARE(buffer, QByteArray(2, filler) + field + QByteArray(2, filler));
}

void TestPorts::fieldOutsideTheBufferIsRefused()
{
    IntInputPort input("i");
    ValueSpy spy(&input);
    // Three ways to miss a four-byte field: a buffer of three bytes, five bytes with only three
    // left after offset 2, and a negative offset.
    QVERIFY(!input.consumeInput(QByteArray::fromHex("010203"), 0));
    QVERIFY(!input.consumeInput(QByteArray::fromHex("0102030405"), 2));
    QVERIFY(!input.consumeInput(QByteArray::fromHex("01020304"), -1));
    // A refused read neither emits nor changes the stored value.
    QVERIFY(spy.values.isEmpty());
    QCOMPARE(input.value(), 0);

    StringInputPort text("s");
    text.setLength(4);
    ValueSpy textSpy(&text);
    // A text field has to be there in full too; it is not shortened to the three bytes available.
    QVERIFY(!text.consumeInput(QByteArray("abc"), 0));
    QVERIFY(textSpy.values.isEmpty());

    RealOutputPort output("r");
    output.updateValue(2.0);
    // One byte too small for a real. Offset 8 lies beyond the end altogether, and neither attempt
    // may write part of the field.
    QByteArray buffer(7, filler);
    QVERIFY(!output.writeOutput(buffer, 0));
    QVERIFY(!output.writeOutput(buffer, 8));
    QCOMPARE(buffer, QByteArray(7, filler));
}

void TestPorts::everyReadEmits()
{
    IntInputPort port("i");
    QSignalSpy spy(&port, QOverload<int>::of(&InputPort::valueChanged));
    const QByteArray buffer = QByteArray::fromHex("07000000");
    // The same bytes twice give two signals, so a receiver must not take valueChanged as proof
    // that the value differs from the last one.
    QVERIFY(port.consumeInput(buffer, 0));
    QVERIFY(port.consumeInput(buffer, 0));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(port.value(), 7);
}

void TestPorts::outputTakesOnlyItsOwnType()
{
    IntOutputPort port("o");
    // The calls go through the base class, where updateValue can be called with each of these
    // types. An integer port ignores the foreign ones instead of converting them: true does not
    // become 1, nor "9" the number 9.
    OutputPort *base = &port;
    base->updateValue(true);
    base->updateValue(2.5);
    base->updateValue(QStringLiteral("9"));
    QCOMPARE(port.value(), 0);
    base->updateValue(9);
    QCOMPARE(port.value(), 9);
}

void TestPorts::describesItsData_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("input");
    // Holds the DataType as an int, a type QTest can store without further registration; the test
    // casts it back.
    QTest::addColumn<int>("dataType");
    QTest::addColumn<int>("count");
    QTest::newRow("integer-input") << "integer-input" << true << int(DT_INT32) << 1;
    QTest::newRow("boolean-input") << "boolean-input" << true << int(DT_INT8) << 1;
    QTest::newRow("real-input") << "real-input" << true << int(DT_REAL) << 1;
    // A text counts its bytes, 16 being the default length, while the other types are one item
    // each.
    QTest::newRow("string-input") << "string-input" << true << int(DT_UINT8) << 16;
    QTest::newRow("integer-output") << "integer-output" << false << int(DT_INT32) << 1;
    QTest::newRow("boolean-output") << "boolean-output" << false << int(DT_INT8) << 1;
    QTest::newRow("real-output") << "real-output" << false << int(DT_REAL) << 1;
}

void TestPorts::describesItsData()
{
    QFETCH(QString, type);
    QFETCH(bool, input);
    QFETCH(int, dataType);
    QFETCH(int, count);
    QScopedPointer<Port> port(Port::createPort(type, "p", nullptr));
    QCOMPARE(port->type(), type);
    QCOMPARE(port->isInput(), input);
    QCOMPARE(port->dataDesc(), DataDesc(DataType(dataType), count));
    // The type information reached through the port must carry the same name that createPort was
    // given.
    QCOMPARE(port->portType().typeName, type);
}

void TestPorts::stringLength()
{
    StringInputPort port("s");
    QCOMPARE(port.length(), StringInputPort::DefaultLength);
    QCOMPARE(port.length(), 16);
    // setProperty returns true only for a declared property, so this also proves that "length" is
    // one and not a dynamic property added on the fly.
    QVERIFY(port.setProperty("length", 4));
    QCOMPARE(port.byteSize(), 4);
    QCOMPARE(port.dataDesc(), DataDesc(DT_UINT8, 4));

    // Negative lengths are clamped to 0, which keeps the byte size and the item count from going
    // negative.
    port.setLength(-3);
    QCOMPARE(port.length(), 0);
    QCOMPARE(port.dataDesc(), DataDesc(DT_UINT8, 0));
    QSignalSpy spy(&port, QOverload<const QString &>::of(&InputPort::valueChanged));
    // A field of length 0 fits even an empty buffer, so the read succeeds and emits an empty text.
    QVERIFY(port.consumeInput(QByteArray(), 0));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QString());
}

ORV_TEST_MAIN(TestPorts)
#include "tst_ports.moc"
