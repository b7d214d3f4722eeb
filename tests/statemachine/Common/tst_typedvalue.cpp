/*
 * Checks TypedValue, a number stored together with a type code from 0 to 6: its text form, the
 * code each setter leaves behind, and what the getters return. A getter reports through an
 * optional flag whether its type matches the stored code, yet it returns a value in either case,
 * so callers that care have to look at the flag.
 */
#include "Common/TypedValue.h"

#include "StdStrings.h"
#include "TestEnvironment.h"

#include <limits>

// Lets TypedValue be a column type for addColumn() and QFETCH.
Q_DECLARE_METATYPE(TypedValue)

class TestTypedValue : public QObject
{
    Q_OBJECT
private slots:
    void text_data();
    void text();
    void eachTypeTagsItsValue_data();
    void eachTypeTagsItsValue();
    void getterReadsPayloadWhateverTheTag();
};

// The 8-bit rows guard against printing the value as a character, which is what a C++ stream does
// with int8_t and uint8_t. Reals are shown with six significant digits and no trailing zeros, so
// 2.0 becomes "2" and ten million switches to exponent form.
void TestTypedValue::text_data()
{
    QTest::addColumn<TypedValue>("value");
    QTest::addColumn<std::string>("expected");
    QTest::newRow("unset") << TypedValue() << std::string("undefined");
    QTest::newRow("int8 is a number") << TypedValue(int8_t(-5)) << std::string("-5");
    QTest::newRow("uint8 is a number") << TypedValue(uint8_t(200)) << std::string("200");
    QTest::newRow("int16 min") << TypedValue(int16_t(-32768)) << std::string("-32768");
    QTest::newRow("int32 min") << TypedValue(std::numeric_limits<int32_t>::min()) << std::string("-2147483648");
    QTest::newRow("uint16 max") << TypedValue(uint16_t(65535)) << std::string("65535");
    QTest::newRow("uint32 max") << TypedValue(uint32_t(4294967295u)) << std::string("4294967295");
    QTest::newRow("real tenth") << TypedValue(0.1) << std::string("0.1");
    QTest::newRow("real third") << TypedValue(1.0 / 3.0) << std::string("0.333333");
    QTest::newRow("real ten million") << TypedValue(1e7) << std::string("1e+07");
    QTest::newRow("real whole") << TypedValue(2.0) << std::string("2");
    QTest::newRow("real negative") << TypedValue(-1.5) << std::string("-1.5");
}

void TestTypedValue::text()
{
    QFETCH(TypedValue, value);
    QFETCH(std::string, expected);
    QCOMPARE(value.toString(), expected);
}

void TestTypedValue::eachTypeTagsItsValue_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("int8") << 0;
    QTest::newRow("int16") << 1;
    QTest::newRow("int32") << 2;
    QTest::newRow("uint8") << 3;
    QTest::newRow("uint16") << 4;
    QTest::newRow("uint32") << 5;
    QTest::newRow("real") << 6;
}

void TestTypedValue::eachTypeTagsItsValue()
{
    QFETCH(int, type);
    TypedValue set;
    // Signed types and the real get -7 and unsigned ones 7, so a mix-up of sign shows in the value
    // read back.
    switch (type) {
    case 0: set.setInt8(-7); break;
    case 1: set.setInt16(-7); break;
    case 2: set.setInt32(-7); break;
    case 3: set.setUInt8(7); break;
    case 4: set.setUInt16(7); break;
    case 5: set.setUInt32(7); break;
    default: set.setReal(-7.0); break;
    }
    QCOMPARE(set.type(), type);

    // Each getter says ok for its own tag only.
    bool ok[7];
    // All seven getters are called on the one value, but only the result of the matching getter is
    // compared; for the others just the flag counts.
    const double read[7] = {double(set.toInt8(&ok[0])),   double(set.toInt16(&ok[1])),
                            double(set.toInt32(&ok[2])),  double(set.toUInt8(&ok[3])),
                            double(set.toUInt16(&ok[4])), double(set.toUInt32(&ok[5])),
                            set.toReal(&ok[6])};
    for (int getter = 0; getter < 7; ++getter)
        QCOMPARE(ok[getter], getter == type);
    // Codes 0 to 2 are the signed integers and 6 is the real; these expect -7, codes 3 to 5 expect
    // 7.
    QCOMPARE(read[type], type < 3 || type == 6 ? -7.0 : 7.0);
}

void TestTypedValue::getterReadsPayloadWhateverTheTag()
{
    const TypedValue value(int16_t(0x1234));
    // The flag starts as true, so the check below proves that the getter wrote false to it.
    bool ok = true;
    QCOMPARE(value.toInt32(&ok), int32_t(0x1234));
    QVERIFY(!ok);
    QCOMPARE(value.toInt32(), int32_t(0x1234));

    bool unsetOk = true;
    // An unset value reads as 0 and matches no getter's type, so the flag is what separates it
    // from a stored zero.
    QCOMPARE(TypedValue().toUInt32(&unsetOk), 0u);
    QVERIFY(!unsetOk);
}

ORV_TEST_MAIN(TestTypedValue)
#include "tst_typedvalue.moc"
