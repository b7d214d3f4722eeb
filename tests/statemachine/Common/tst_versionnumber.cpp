/*
 * Checks how VersionNumber reads a dotted text into a list of integers, orders two versions and
 * decides whether a file's version can be read by the current one. Each group has a table of rows
 * and a test that runs once for each row. The tables also fix what remains after a bad text: the
 * numbers read before the fault are kept, while the valid flag is cleared.
 */
#include "Common/VersionNumber.h"

#include "StdStrings.h"
#include "TestEnvironment.h"

class TestVersionNumber : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void compare_data();
    void compare();
    void compatibility_data();
    void compatibility();
    void setNumbersKeepsValidFlag();
};

void TestVersionNumber::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::vector<int>>("numbers");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("printed");

    // Turns plain literals into the exact column types, which QFETCH requires to match.
    const auto row = [](const char *name, const char *text, std::vector<int> numbers, bool valid,
                        const char *printed) {
        QTest::newRow(name) << QString(text) << numbers << valid << QString(printed);
    };
    row("empty", "", {}, false, "");
    row("major only", "2", {2}, true, "2");
    row("three components", "2.1.3", {2, 1, 3}, true, "2.1.3");
    row("leading blank", " 2.1", {2, 1}, true, "2.1");
    row("trailing blank", "2.1 ", {2, 1}, true, "2.1");
    row("plus sign", "+3", {3}, true, "3");
    row("negative", "-1.0", {-1, 0}, true, "-1.0");
    // A dot must be followed by a number. The 2 read before the fault stays in the list and is
    // still printed.
    row("trailing dot", "2.", {2}, false, "2");
    row("leading dot", ".1", {}, false, "");
    // Reading stops at the empty component, so the 1 after it is not taken.
    row("two dots", "2..1", {2}, false, "2");
    row("no digits first", "a.1", {}, false, "");
    row("no digits last", "2.x", {2}, false, "2");
    // A component is its leading digits; what follows them up to the next dot is dropped, so the
    // text is printed back as 2.1.
    row("letters after digits", "2a.1", {2, 1}, true, "2.1");
    // Only decimal digits count: reading ends at the x and leaves 0.
    row("hex prefix", "0x10", {0}, true, "0");
    // One above the largest int makes the component fail rather than wrap round.
    row("above int range", "2.2147483648", {2}, false, "2");
    row("largest int", "2147483647", {2147483647}, true, "2147483647");
}

void TestVersionNumber::parse()
{
    QFETCH(QString, text);
    QFETCH(std::vector<int>, numbers);
    QFETCH(bool, valid);
    QFETCH(QString, printed);

    VersionNumber version(text.toStdString());
    QCOMPARE(version.isValid(), valid);
    QCOMPARE(version.numbers(), numbers);
    QCOMPARE(QString::fromStdString(version.toString()), printed);

    // Parsing again starts afresh.
    VersionNumber reused("9.9.9.9");
    // The four old numbers must go even when the new text is bad: "2..1" leaves just 2, with no 9
    // behind it.
    QCOMPARE(reused.setVersion(text.toStdString()), valid);
    QCOMPARE(reused.numbers(), numbers);
}

void TestVersionNumber::compare_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");
    QTest::addColumn<bool>("less");
    QTest::addColumn<bool>("greater");

    QTest::newRow("same") << "2.1" << "2.1" << true << false << false;
    QTest::newRow("both empty") << "" << "" << true << false << false;
    QTest::newRow("minor below") << "2.0" << "2.1" << false << true << false;
    QTest::newRow("major above") << "3" << "2.9" << false << false << true;
    // Equality compares the lists, while the order fills the shorter one with zeros. So 2.1 and
    // 2.1.0 are unequal, yet neither is less, and both <= and >= hold. Do not take "neither less
    // nor greater" for equal.
    QTest::newRow("trailing zero") << "2.1" << "2.1.0" << false << false << false;
    QTest::newRow("missing counts as zero") << "2.1" << "2.1.1" << false << true << false;
    QTest::newRow("empty against zero") << "" << "0" << false << false << false;
    QTest::newRow("negative") << "-1" << "0" << false << true << false;
}

void TestVersionNumber::compare()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    QFETCH(bool, less);
    QFETCH(bool, greater);

    const VersionNumber x(a.toStdString());
    const VersionNumber y(b.toStdString());
    QCOMPARE(x == y, equal);
    QCOMPARE(x != y, !equal);
    QCOMPARE(x < y, less);
    QCOMPARE(x >= y, !less);
    QCOMPARE(x > y, greater);
    QCOMPARE(x <= y, !greater);
    // The mirror image.
    QCOMPARE(y < x, greater);
    QCOMPARE(y > x, less);
}

void TestVersionNumber::compatibility_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("compatible");
    QTest::addColumn<bool>("sameMajor");

    // An older major number is compatible whatever the minor. With equal majors the file's minor
    // may not exceed the current one: 2.0 passes against 2.1, but 2.2 does not.
    QTest::newRow("older major") << "1.5" << "2.1" << true << false;
    QTest::newRow("older minor") << "2.0" << "2.1" << true << true;
    QTest::newRow("major only") << "2" << "2.1" << true << true;
    QTest::newRow("same") << "2.1" << "2.1" << true << true;
    QTest::newRow("third component ignored") << "2.1.9" << "2.1" << true << true;
    QTest::newRow("newer minor") << "2.2" << "2.1" << false << true;
    QTest::newRow("newer major") << "3" << "2.1" << false << false;
    // A current version without a minor number sets no limit on the file's minor.
    QTest::newRow("current major only") << "2.5" << "2" << true << true;
    QTest::newRow("empty file") << "" << "2.1" << false << false;
    // An empty version has no major number, so it matches nothing, not even another empty one.
    QTest::newRow("both empty") << "" << "" << false << false;
}

void TestVersionNumber::compatibility()
{
    QFETCH(QString, file);
    QFETCH(QString, current);
    QFETCH(bool, compatible);
    QFETCH(bool, sameMajor);

    const VersionNumber fileVersion(file.toStdString());
    const VersionNumber currentVersion(current.toStdString());
    // The file's version is the object and the current one the argument; swapping them would turn
    // the answer round for 2.0 and 2.1.
    QCOMPARE(fileVersion.isCompatibleWith(currentVersion), compatible);
    QCOMPARE(fileVersion.hasSameMajor(currentVersion), sameMajor);
}

void TestVersionNumber::setNumbersKeepsValidFlag()
{
    VersionNumber invalid("x");
    // setNumbers() replaces the list and returns the object, but leaves the flag as the last parse
    // set it. A version can therefore print 4.2 and still be invalid.
    QCOMPARE(invalid.setNumbers({4, 2}).toString(), std::string("4.2"));
    QVERIFY(!invalid.isValid());

    VersionNumber valid("1");
    valid.setNumbers({});
    // The reverse case: the flag stays set although no number is left to print.
    QVERIFY(valid.isValid());
    QCOMPARE(valid.toString(), std::string());
}

ORV_TEST_MAIN(TestVersionNumber)
#include "tst_versionnumber.moc"
