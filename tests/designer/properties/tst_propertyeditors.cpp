/*
 * Tests the property editors one by one, without a table around them. Each test gives an editor a
 * value, acts on it with simulated key, wheel, focus or button events, and then reads back its
 * value, its text and its change signals. Typing goes through a shared helper that finds the line
 * edit of any editor and replaces its text in one step. Where a button or an invalid entry would
 * bring up a dialog, a ScriptedPrompts object supplies the answer or records the message, so it
 * has to exist before the event is sent.
 */
#include "editors/ColorEditor.h"
#include "editors/EnumEditor.h"
#include "editors/FontEditor.h"
#include "editors/GeometryEditor.h"
#include "editors/NumberEditor.h"
#include "editors/PortEditors.h"
#include "editors/TextEditor.h"
#include "editors/UrlEditor.h"

#include "panelfile/DoubleText.h"
#include "properties/ValueText.h"

#include "Elements/FillingColorBarElement.h"

#include "EditedPanel.h"
#include "ScriptedPrompts.h"
#include "TestEnvironment.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QWheelEvent>

#include <cmath>

using LxTest::ScriptedPrompts;

namespace {

// Some editors are line edits themselves and others hold one as a child, so both are tried. An
// editor with neither gives null.
QLineEdit *lineEditOf(QWidget *editor)
{
    if (auto *lineEdit = qobject_cast<QLineEdit *>(editor))
        return lineEdit;
    return editor->findChild<QLineEdit *>();
}

// Replaces the text as a user would, in one edit (a paste): the line
// edit's textEdited fires once.
void typeText(QWidget *editor, const QString &text)
{
    QLineEdit *lineEdit = lineEditOf(editor);
    lineEdit->selectAll();
    // A key event with empty text would insert nothing and leave the old text in place, so the
    // selection is deleted instead.
    if (text.isEmpty())
        QTest::keyClick(lineEdit, Qt::Key_Delete);
    else
        QTest::sendKeyEvent(QTest::Click, lineEdit, Qt::Key_unknown, text, Qt::NoModifier);
}

// The decimal text of digits / 10^places.
QString decimalText(qint64 digits, int places)
{
    // Pads to at least one digit before the point: 5 with 3 places becomes "0005" and then
    // "0.005". The sign is added last so that it doesn't count towards the padding.
    QString text = QString::number(std::abs(digits)).rightJustified(places + 1, QLatin1Char('0'));
    if (places > 0)
        text.insert(text.size() - places, QLatin1Char('.'));
    return digits < 0 ? QLatin1Char('-') + text : text;
}

// The angle is in eighths of a degree, and 120 is one notch of an ordinary wheel. The event is
// sent straight to the widget, so neither the real pointer nor the focus matters.
void turnWheel(QWidget *widget, int angle)
{
    const QPointF centre = QRectF(widget->rect()).center();
    QWheelEvent event(centre, centre, QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestPropertyEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LxTest::prepareDesigner(); }
    void numberTyping_data();
    void numberTyping();
    void realSteps();
    void geometryTyping_data();
    void geometryTyping();
    void colorTyping_data();
    void colorTyping();
    void colorDialogCommitsAtOnce();
    void enumEditor();
    void urlEditor();
    void textEditor();
    void fontText_data();
    void fontText();
    void fontDialog();
    void portEditors();
};

void TestPropertyEditors::numberTyping_data()
{
    // Holds the meta type id that NumberEditor is built with. It decides which kind of value the
    // editor is given before the typing starts.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    const int point = Coord2D::MetaType;
    QTest::newRow("point") << point << "10, 20";
    QTest::newRow("point with blanks") << point << " 10 ,20 ";
    QTest::newRow("point beyond an int") << point << "99999999999, 1";
    QTest::newRow("one number of a point") << point << "10";
    QTest::newRow("semicolon") << point << "1; 2";
    const int whole = QMetaType::Int;
    QTest::newRow("whole number") << whole << "-1500000";
    QTest::newRow("two whole numbers") << whole << "1, 2";
    QTest::newRow("fraction") << whole << "1.5";
    const int real = QMetaType::Double;
    QTest::newRow("real") << real << "0.000123456789012345";
    QTest::newRow("real beyond a double") << real << "1e400";
    QTest::newRow("not a number") << real << "nan";
    QTest::newRow("comma") << real << "1,5";
    QTest::newRow("letters") << real << "abc";
}

// Whatever is typed stays as it is, and is the value that the table is
// handed, which says what it cannot take; unedited, the value is the one
// given.
void TestPropertyEditors::numberTyping()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    NumberEditor editor(type, nullptr);
    // The starting values differ from all the typed texts, so an edit that was ignored would show.
    const QVariant given = type == Coord2D::MetaType ? QVariant::fromValue(Coord2D(3, 4))
                           : type == QMetaType::Int  ? QVariant(7)
                                                     : QVariant(0.125);
    editor.setValue(given);
    QCOMPARE(valueText(editor.value()), valueText(given));
    typeText(&editor, text);
    QCOMPARE(editor.text(), text);
    // After typing, the value is the text itself and not a number, even for "10, 20" or
    // "-1500000". Reading and refusing it is left to whoever receives it.
    QCOMPARE(editor.value(), QVariant(text));
    editor.clear();
    // Types the same text key by key, which shows that no half-finished entry is blocked or
    // rewritten on the way.
    QTest::keyClicks(&editor, text);
    QCOMPARE(editor.text(), text);
}

// Each typed real stepped by whole numbers is the decimal sum, and back
// where it started: many reals of up to 12 digits, with up to 12 decimal
// places, so that every sum has no more digits than a double holds.
void TestPropertyEditors::realSteps()
{
    // The fixed seed gives the same 3000 cases in every run, so a failure can be repeated.
    QRandomGenerator random(20261216);
    NumberEditor editor(QMetaType::Double, nullptr);
    for (int i = 0; i < 3000; ++i) {
        // The upper bound is excluded, so this gives 0 to 12 places, and the notches below run
        // from 1 to 3 in either direction.
        const int places = random.bounded(13);
        qint64 digits = qint64(random.generate64() % 1000000000000u);
        digits >>= random.bounded(40); // short numbers as well
        digits *= random.bounded(2) ? 1 : -1;
        const int notches = random.bounded(1, 4) * (random.bounded(2) ? 1 : -1);
        const QString typed = decimalText(digits, places);
        // The expected sum is worked out in whole numbers to keep rounding out of it. With 2
        // places, 12.50 is 1250, and two notches up add 2 * 100, giving 1450 or "14.50". The
        // largest sum stays below 4 * 10^12, which is 13 digits and within the 15 that a double
        // keeps.
        const QString sum = decimalText(digits + notches * qint64(std::pow(10, places)), places);
        double expected = 0;
        QVERIFY(readDouble(sum, &expected));
        editor.setValue(0.0);
        typeText(&editor, typed);
        turnWheel(&editor, notches * 120);
        // Compared exactly, since a tolerance would hide the rounding errors that this test looks
        // for.
        QVERIFY2(editor.value().toDouble() == expected, qPrintable(typed + " by " + QString::number(notches)));
        QCOMPARE(editor.text(), doubleText(expected));
        // Goes back with the arrow keys, which shows that a key press and a wheel notch step by
        // the same amount.
        for (int step = 0; step < std::abs(notches); ++step)
            QTest::keyClick(&editor, notches > 0 ? Qt::Key_Down : Qt::Key_Up);
        double back = 0;
        QVERIFY(readDouble(typed, &back));
        QVERIFY2(editor.value().toDouble() == back, qPrintable(typed + " by " + QString::number(notches)));
    }
}

void TestPropertyEditors::geometryTyping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("rect");
    // Must equal the rectangle that geometryTyping() sets before typing: a row that expects it
    // says that the text is not taken.
    const QRect unchanged(1, 2, 3, 4);
    QTest::newRow("four numbers") << "10, 20, 30, 40" << QRect(10, 20, 30, 40);
    QTest::newRow("blanks") << " 10 , 20 ,30,  40 " << QRect(10, 20, 30, 40);
    QTest::newRow("three numbers") << "10, 20, 30" << unchanged;
    QTest::newRow("five numbers") << "1, 2, 3, 4, 5" << unchanged;
    QTest::newRow("letter") << "1, 2, a, 4" << unchanged;
    // An empty part makes the whole text invalid; it is not read as 0.
    QTest::newRow("empty part") << "1, 2,, 4" << unchanged;
}

void TestPropertyEditors::geometryTyping()
{
    QFETCH(QString, text);
    QFETCH(QRect, rect);
    GeometryEditor editor(nullptr);
    // The editor shows a null rectangle as empty text, whereas rectText() at the end of this test
    // writes it as four zeros.
    editor.setGeometryProperty(QRect());
    QVERIFY(editor.text().isEmpty());
    editor.setGeometryProperty(QRect(1, 2, 3, 4));
    QCOMPARE(editor.text(), QStringLiteral("1, 2, 3, 4"));
    typeText(&editor, text);
    QCOMPARE(editor.geometryProperty(), rect);
    QCOMPARE(rectText(QRect()), QStringLiteral("0, 0, 0, 0"));
}

void TestPropertyEditors::colorTyping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    // The colour that colorTyping() starts from, so these rows expect the text to be refused.
    const QColor unchanged(1, 2, 3, 4);
    QTest::newRow("opaque") << "FF8000" << QColor(255, 128, 0, 255);
    QTest::newRow("alpha") << "ff800080" << QColor(255, 128, 0, 128);
    // The text is read in pairs as FF, 80 and a last single 0, which still makes three parts.
    // Alpha is 255 when it isn't given.
    QTest::newRow("odd last chunk") << "FF800" << QColor(255, 128, 0, 255);
    QTest::newRow("hash") << "#FF8000" << unchanged;
    QTest::newRow("two pairs") << "FF80" << unchanged;
    // Reading ends at GG, which leaves two parts where at least three are needed. The valid 00
    // after it doesn't help.
    QTest::newRow("stops at GG") << "FF80GG00" << unchanged;
}

void TestPropertyEditors::colorTyping()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    ColorEditor editor(nullptr);
    editor.setColorProperty(QColor(1, 2, 3, 4));
    // Connected after the starting colour is set, so the count below covers the typing alone.
    QSignalSpy changed(&editor, &ColorEditor::colorPropertyChanged);
    typeText(&editor, text);
    QCOMPARE(editor.colorProperty(), colour);
    // Typed colours wait for the end of the editing.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(colorText(QColor(255, 128, 0)), QStringLiteral("FF8000FF"));
    QCOMPARE(colorText(QColor()), QString());
}

void TestPropertyEditors::colorDialogCommitsAtOnce()
{
    ScriptedPrompts prompts;
    ColorEditor editor(nullptr);
    QSignalSpy changed(&editor, &ColorEditor::colorPropertyChanged);
    QPushButton *button = editor.findChild<QPushButton *>();
    button->click(); // cancelled: invalid colour
    QCOMPARE(changed.count(), 0);
    // Accepting the dialog changes the colour and emits the signal at once, unlike typing. 10, 20,
    // 30 is 0A, 14, 1E in hex, followed by FF for opaque.
    prompts.colour = QColor(10, 20, 30);
    button->click();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(lineEditOf(&editor)->text(), QStringLiteral("0A141EFF"));
}

void TestPropertyEditors::enumEditor()
{
    const QMetaObject &mo = FillingColorBarElement::staticMetaObject;
    EnumEditor editor(mo.enumerator(mo.indexOfEnumerator("TextOptions")), nullptr);
    QCOMPARE(editor.count(), 3);
    QCOMPARE(editor.itemText(2), QStringLiteral("Percentage"));
    QCOMPARE(editor.value(), 0);
    // No entry has the value 42, so the selection stays where it was.
    editor.setValue(42);
    QCOMPARE(editor.currentIndex(), 0);
    editor.setValue(FillingColorBarElement::Percentage);
    QCOMPARE(editor.currentText(), QStringLiteral("Percentage"));
}

void TestPropertyEditors::urlEditor()
{
    ScriptedPrompts prompts;
    UrlEditor editor(nullptr);
    editor.setUrl(QUrl(QStringLiteral("http://example.org")));
    // Text without a scheme becomes an http address.
    typeText(&editor, QStringLiteral("example.com"));
    QCOMPARE(editor.url(), QUrl(QStringLiteral("http://example.com")));

    typeText(&editor, QString());
    QCOMPARE(editor.url(), QUrl());

    typeText(&editor, QStringLiteral("a@b@c:d:e"));
    // Taken before the focus leaves, to show that the warning doesn't change the address.
    const QUrl kept = editor.url();
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(&editor, &focusOut);
    QCOMPARE(prompts.messages, QStringList{"Warning: Invalid url\na@b@c:d:e"});
    QCOMPARE(editor.url(), kept);
}

void TestPropertyEditors::textEditor()
{
    TextEditor editor(nullptr);
    editor.setText(QStringLiteral("abc"));
    QLineEdit *lineEdit = lineEditOf(&editor);
    // A new text arrives selected, so that typing replaces it.
    QCOMPARE(lineEdit->selectedText(), QStringLiteral("abc"));
    lineEdit->setCursorPosition(1);
    // Setting the text that is already there must not touch the cursor or select again, or an
    // update in the middle of typing would disturb the user. The cursor stays after the "a", and
    // "xy" lands there to give "axybc".
    editor.setText(QStringLiteral("abc"));
    QCOMPARE(lineEdit->cursorPosition(), 1);
    QVERIFY(!lineEdit->hasSelectedText());
    QTest::keyClicks(lineEdit, QStringLiteral("xy"));
    QCOMPARE(editor.text(), QStringLiteral("axybc"));
}

void TestPropertyEditors::fontText_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    QFont boldItalic(QStringLiteral("Plain Family"), 10, 75, true);
    QTest::newRow("bold italic") << boldItalic << "Plain Family Bold Italic, 10";
    // The style isn't repeated when the family name already contains it, whatever its case.
    QTest::newRow("bold in the family") << QFont(QStringLiteral("Family BOLD"), 12, 75) << "Family BOLD, 12";
    QTest::newRow("normal") << QFont(QStringLiteral("Plain Family"), 9) << "Plain Family, 9";
}

void TestPropertyEditors::fontText()
{
    QFETCH(QFont, font);
    QFETCH(QString, text);
    // The :: is needed because the test slot of the same name hides the free function inside this
    // class.
    QCOMPARE(::fontText(font), text);
}

void TestPropertyEditors::fontDialog()
{
    ScriptedPrompts prompts;
    FontEditor editor(nullptr);
    QSignalSpy changed(&editor, &FontEditor::fontPropertyChanged);
    QPushButton *button = editor.findChild<QPushButton *>();
    button->click();
    prompts.fontAccepted = true;
    // Accepts the dialog with the font that the editor already has. Neither this click nor the
    // cancelled one before it may count as a change.
    prompts.chosenFont = editor.fontProperty();
    button->click();
    QCOMPARE(changed.count(), 0);
    prompts.chosenFont = QFont(QStringLiteral("Other"), 20);
    button->click();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(editor.fontProperty().family(), QStringLiteral("Other"));
}

void TestPropertyEditors::portEditors()
{
    LxTest::EditedPanel panel(R"(
      <inputs><port name="a" type="integer-input"/><port name="b" type="real-input"/></inputs>
      <outputs><port name="out" type="integer-output"/></outputs>
      <frame><size x="100" y="100"/><element type="text"><name>t</name></element>
        <element type="slider"><name>s</name></element></frame>)");
    InputPortEditor inputs(panel.element(0), "inputPort", nullptr);
    // The two inputs come after an empty entry that stands for no port.
    QCOMPARE(inputs.count(), 3);
    QCOMPARE(inputs.itemText(0), QString());
    QCOMPARE(inputs.itemText(2), QStringLiteral("b"));
    inputs.setPortRef(InputPortRef(QStringLiteral("b")));
    QCOMPARE(inputs.portRef().name(), QStringLiteral("b"));
    // Names are matched by case, so "B" finds nothing: no entry is selected, and the reference
    // read back is null instead of the earlier "b".
    inputs.setPortRef(InputPortRef(QStringLiteral("B")));
    QCOMPARE(inputs.currentIndex(), -1);
    QVERIFY(inputs.portRef().isNull());

    OutputPortEditor outputs(panel.element(1), "outputPort", nullptr);
    QCOMPARE(outputs.count(), 2);
    // Without an element the list has no entries at all, not even the empty one.
    InputPortEditor detached(nullptr, "inputPort", nullptr);
    QCOMPARE(detached.count(), 0);
}

ORV_TEST_MAIN(TestPropertyEditors)

#include "tst_propertyeditors.moc"
