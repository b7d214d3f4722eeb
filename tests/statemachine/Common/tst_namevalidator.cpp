/*
 * Checks the two answers NameValidator gives about a text: the state that validate() reports while
 * a name is typed, and the stricter isValidName(). They differ for an empty text and for a kept
 * name, which setKeptName() must supply before validate() is called.
 */
#include "Common/NameValidator.h"

#include "TestEnvironment.h"

class TestNameValidator : public QObject
{
    Q_OBJECT
private slots:
    void validate_data();
    void validate();
};

void TestNameValidator::validate_data()
{
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("validName");

    const int acceptable = QValidator::Acceptable;
    const int invalid = QValidator::Invalid;
    QTest::newRow("letter") << "" << "a" << acceptable << true;
    QTest::newRow("underscore first") << "" << "_tank_2" << acceptable << true;
    QTest::newRow("upper case") << "" << "Pump" << acceptable << true;
    // Intermediate lets an input field be cleared on the way to a new name, although empty is no
    // valid name.
    QTest::newRow("empty may be typed") << "" << "" << int(QValidator::Intermediate) << false;
    QTest::newRow("leading digit") << "" << "2a" << invalid << false;
    QTest::newRow("blank") << "" << "a b" << invalid << false;
    QTest::newRow("comma") << "" << "a,b" << invalid << false;
    QTest::newRow("trailing line feed") << "" << "a\n" << invalid << false;
    QTest::newRow("non-ASCII letter") << "" << QString::fromUtf8("t\xC3\xA4nk") << invalid << false;
    // The kept name is accepted exactly as it stands despite its blank. Removing one letter makes
    // it an ordinary invalid text, and removing the blank makes it valid in its own right.
    QTest::newRow("kept loaded name") << "my state" << "my state" << acceptable << false;
    QTest::newRow("kept name changed") << "my state" << "my stat" << invalid << false;
    QTest::newRow("kept name mended") << "my state" << "mystate" << acceptable << true;
}

void TestNameValidator::validate()
{
    QFETCH(QString, kept);
    QFETCH(QString, input);
    QFETCH(int, state);
    QFETCH(bool, validName);

    NameValidator validator;
    validator.setKeptName(kept);
    // QValidator::validate() takes text and cursor position by reference, so both have to be
    // variables.
    int position = input.size();
    QCOMPARE(int(validator.validate(input, position)), state);
    QCOMPARE(NameValidator::isValidName(input), validName);
}

ORV_TEST_MAIN(TestNameValidator)
#include "tst_namevalidator.moc"
