/*
 * Drives the code editor from two sides: a bare CodeTextEdit for the completion popup, and a
 * CodeEditorDlg for colours, the modified state and the edit-then-confirm round trip. init() gives
 * a test function or data row a fresh, focused editor that cleanup() deletes; the popup tests send
 * it key events and read back its completer. The dialog tests leave that editor alone and build
 * their own dialog. The editing test blocks inside a modal call, so its user actions and
 * message-box answers are queued beforehand through ModalScript and ScriptedPrompts.
 */
#include "app/dialogs/CodeEditorDlg.h"
#include "app/dialogs/CodeSyntaxHighlighter.h"
#include "app/dialogs/CodeTextEdit.h"
#include "ui_CodeEditorDlg.h"

#include "DialogTestSupport.h"
#include "TestEnvironment.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>

using DialogTest::ModalScript;
using DialogTest::ScriptedPrompts;

namespace {

// The counts expected by the tests come from words.size(), but the typed prefixes such as "Ou" and
// "lev" rely on these exact entries.
const QStringList words = {QStringLiteral("In(level)"), QStringLiteral("Out(pump)"), QStringLiteral("Var(count)"),
                           QStringLiteral("Event(alarm)"), QStringLiteral("level")};

// One key of a typed sequence: a plain text character or a key with
// modifiers.
struct Key
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // When not empty, press() types this text and ignores key, so the Qt::Key_E of the Alt row is
    // never sent as such; the "e" is, with the Alt modifier.
    QString text;
};

// Key_unknown is only a filler here: the text is one character long, so press() takes its text
// branch.
Key ch(char c)
{
    return {Qt::Key_unknown, Qt::NoModifier, QString(QLatin1Char(c))};
}

void press(QWidget *widget, const Key &key)
{
    if (!key.text.isEmpty())
        QTest::keyClicks(widget, key.text, key.modifiers);
    else
        QTest::keyClick(widget, key.key, key.modifiers);
}

// The foreground colour the highlighter gave the character at position of
// the first block; invalid when it gave none.
QColor colourAt(const QTextDocument *document, int position)
{
    // A syntax highlighter stores its colours as extra formats in the block's layout, not in the
    // document's own character formats, so a text cursor would not report them.
    const QVector<QTextLayout::FormatRange> formats = document->firstBlock().layout()->formats();
    QColor colour;
    for (const QTextLayout::FormatRange &range : formats) {
        // The range is half open: start 0 with length 2 covers positions 0 and 1 but not 2. The
        // loop does not stop at a match, so the last matching range decides.
        if (position >= range.start && position < range.start + range.length)
            colour = range.format.foreground().color();
    }
    return colour;
}

} // namespace

// Lets a test data column hold a list of keys. The macro has to stand at global scope, outside the
// unnamed namespace, and before the first addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(QList<Key>)

class TestCodeEditor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void popupFollowsTyping_data();
    void popupFollowsTyping();
    void popupKeysLeaveTheText_data();
    void popupKeysLeaveTheText();
    void completionAddsTheRestOfTheWord();
    void ctrlAOpensThePopupOnlyWithACompleter();
    void keywordColours_data();
    void keywordColours();
    void modifiedAndAutoComplete();
    void editingProcedure_data();
    void editingProcedure();

private:
    CodeTextEdit *editor_ = nullptr;
};

// Qt Test calls this before each test function, and again for each data row, so no text or popup
// state carries over.
void TestCodeEditor::init()
{
    editor_ = new CodeTextEdit;
    editor_->setCompletionWords(words);
    editor_->show();
    // The popup checks need a window that is really on screen. If this fails, Qt Test does not run
    // the test function.
    QVERIFY(QTest::qWaitForWindowExposed(editor_));
    editor_->setFocus();
}

void TestCodeEditor::cleanup()
{
    delete editor_;
    editor_ = nullptr;
}

// The prefix is compared only in rows that expect a visible popup; the empty strings in the other
// rows are fillers.
void TestCodeEditor::popupFollowsTyping_data()
{
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("prefix");

    QTest::newRow("one letter") << QList<Key>{ch('O')} << true << "O";
    QTest::newRow("two letters") << QList<Key>{ch('l'), ch('e')} << true << "le";
    // In the closing rows the first letter is typed to give the popup a chance to open, so that
    // the second key is what has to close it.
    QTest::newRow("underscore closes") << QList<Key>{ch('l'), ch('_')} << false << "";
    QTest::newRow("dot closes") << QList<Key>{ch('l'), ch('.')} << false << "";
    QTest::newRow("parenthesis at the end closes") << QList<Key>{ch('x'), ch('(')} << false << "";
    // The prefix starts anew after the parenthesis: "x(I" completes "I", not "x(I".
    QTest::newRow("letter after parenthesis opens") << QList<Key>{ch('x'), ch('('), ch('I')} << true << "I";
    QTest::newRow("alt with a letter closes")
        << QList<Key>{ch('l'), Key{Qt::Key_E, Qt::AltModifier, "e"}} << false << "";
    QTest::newRow("keypad digit closes")
        << QList<Key>{ch('l'), Key{Qt::Key_5, Qt::KeypadModifier, "5"}} << false << "";
    // Shift is needed to type capitals, so unlike Alt it must not count as a reason to close.
    QTest::newRow("shift with a letter keeps it open")
        << QList<Key>{Key{Qt::Key_I, Qt::ShiftModifier, "I"}} << true << "I";
}

void TestCodeEditor::popupFollowsTyping()
{
    QFETCH(QList<Key>, keys);
    QFETCH(bool, visible);
    QFETCH(QString, prefix);

    // The keys go to the editor itself, also while the popup is showing.
    for (const Key &key : keys)
        press(editor_, key);
    QCOMPARE(editor_->completer()->popup()->isVisible(), visible);
    if (visible)
        QCOMPARE(editor_->completer()->completionPrefix(), prefix);
}

void TestCodeEditor::popupKeysLeaveTheText_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("enter") << int(Qt::Key_Enter);
    QTest::newRow("tab") << int(Qt::Key_Tab);
    QTest::newRow("backtab") << int(Qt::Key_Backtab);
    QTest::newRow("escape") << int(Qt::Key_Escape);
}

void TestCodeEditor::popupKeysLeaveTheText()
{
    QFETCH(int, key);
    // The blank starts a new word, so the popup opens for "V", the start of "Var(count)".
    QTest::keyClicks(editor_, QStringLiteral("a V"));
    QVERIFY(editor_->completer()->popup()->isVisible());
    // The completer hands the popup's keys to the editor when it does not
    // use them itself; the editor must leave its text alone.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    // Sent straight to the editor instead of the popup, so the completer has no chance to use the
    // key first. An editor that treated Return or Tab as typing would add a line break or a tab to
    // "a V".
    QApplication::sendEvent(editor_, &event);
    QCOMPARE(editor_->toPlainText(), QStringLiteral("a V"));
}

void TestCodeEditor::completionAddsTheRestOfTheWord()
{
    QTest::keyClicks(editor_, QStringLiteral("x = Ou"));
    QAbstractItemView *popup = editor_->completer()->popup();
    QVERIFY(popup->isVisible());
    // This Return goes to the popup, as opposed to the test above. No arrow key comes first, so an
    // entry must already be current. The typed "Ou" stays and "t(pump)" is added to it.
    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(editor_->toPlainText(), QStringLiteral("x = Out(pump)"));
}

void TestCodeEditor::ctrlAOpensThePopupOnlyWithACompleter()
{
    // An empty line: the popup lists every word.
    QTest::keyClick(editor_, Qt::Key_A, Qt::ControlModifier);
    QAbstractItemView *popup = editor_->completer()->popup();
    QVERIFY(popup->isVisible());
    QCOMPARE(editor_->completer()->completionCount(), words.size());
    // Hidden again so that the next visibility check can only pass if the popup is opened anew.
    popup->hide();

    QTest::keyClicks(editor_, QStringLiteral("lev"));
    popup->hide();
    QTest::keyClick(editor_, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(popup->isVisible());
    // Ctrl+A normally selects all the text; while a completer is set it must open the popup
    // instead.
    QVERIFY(!editor_->textCursor().hasSelection());

    // Fetched before the editor is detached from it, because the test deletes the completer itself
    // at the end.
    QCompleter *completer = editor_->completer();
    editor_->setCompleter(nullptr);
    QTest::keyClick(editor_, Qt::Key_A, Qt::ControlModifier);
    // Without a completer, Ctrl+A is the usual select-all again.
    QCOMPARE(editor_->textCursor().selectedText(), QStringLiteral("lev"));
    delete completer;
}

// Positions count from 0 within the text, and an invalid QColor() means that no colour is expected
// there.
void TestCodeEditor::keywordColours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QColor>("colour");

    const QColor blue(0, 0, 200);
    const QColor purple(200, 0, 200);
    const QColor green(0, 200, 0);
    QTest::newRow("Input: I") << "Input" << 0 << blue;
    QTest::newRow("Input: n") << "Input" << 1 << blue;
    // Only the leading "In" of a longer word is coloured: positions 0 and 1 are blue, and the "p"
    // at 2 has no colour.
    QTest::newRow("Input: p") << "Input" << 2 << QColor();
    QTest::newRow("Output: t") << "Output" << 2 << purple;
    QTest::newRow("Output: p") << "Output" << 3 << QColor();
    QTest::newRow("LocVar: L") << "LocVar" << 0 << green;
    QTest::newRow("LocVar: r") << "LocVar" << 5 << green;
    // Position 5 is the final "t", so the whole of "InPort" has to be blue and not just its "In".
    QTest::newRow("InPort") << "InPort" << 5 << blue;
    QTest::newRow("OutPort") << "OutPort" << 6 << purple;
    QTest::newRow("lower-case in") << "in out var" << 0 << QColor();
    QTest::newRow("lower-case out") << "in out var" << 3 << QColor();
    QTest::newRow("lower-case var") << "in out var" << 7 << QColor();
    QTest::newRow("Event has no rule") << "Event(a)" << 0 << QColor();
    // The second "In" starts at position 8, after the eight characters of "In(a) + ".
    QTest::newRow("second occurrence") << "In(a) + In(b)" << 8 << blue;
}

void TestCodeEditor::keywordColours()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QColor, colour);

    CodeEditorDlg dialog;
    dialog.setCode(text);
    // Read directly after setCode() without running the event loop, so the colours must be in
    // place by the time it returns.
    QCOMPARE(colourAt(dialog.form()->bodyText->document(), position), colour);
}

void TestCodeEditor::modifiedAndAutoComplete()
{
    CodeEditorDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    QVERIFY(!dialog.windowIcon().isNull());
    QVERIFY(dialog.form()->autoCompleteCBox->isChecked());
    // The box is checked from the start, yet there is no completer until words are set.
    QVERIFY(!dialog.form()->bodyText->completer());

    dialog.setCode(QStringLiteral("Out(a) = 1;"));
    QVERIFY(!dialog.isModified());
    dialog.form()->bodyText->setPlainText(QStringLiteral("Out(a) = 1; "));
    QVERIFY(dialog.isModified());
    // Going back to the code given to setCode() clears the modified state, so it depends on
    // comparing texts and not on whether an edit took place.
    dialog.form()->bodyText->setPlainText(QStringLiteral("Out(a) = 1;"));
    QVERIFY(!dialog.isModified());

    dialog.setCompletionWords(words);
    QCompleter *completer = dialog.form()->bodyText->completer();
    QVERIFY(completer);
    dialog.form()->autoCompleteCBox->setChecked(false);
    QVERIFY(!dialog.form()->bodyText->completer());
    dialog.form()->autoCompleteCBox->setChecked(true);
    // The same object must return: unchecking the box detaches the completer but may not destroy
    // or rebuild it.
    QCOMPARE(dialog.form()->bodyText->completer(), completer);
    QCOMPARE(completer->model()->rowCount(), words.size());

    // New words replace the completer, also while completion is off.
    dialog.form()->autoCompleteCBox->setChecked(false);
    dialog.setCompletionWords({QStringLiteral("Var(x)")});
    // The box was unchecked just above, and still the new words bring a completer at once; its
    // single row shows that the five old words are gone.
    QVERIFY(dialog.form()->bodyText->completer());
    QCOMPARE(dialog.form()->bodyText->completer()->model()->rowCount(), 1);
}

// Each step is what the user does in one run of the code editor: replace
// the text (or leave it), then OK or Cancel; answers are given to the
// modified-text question in order.
void TestCodeEditor::editingProcedure_data()
{
    QTest::addColumn<QStringList>("runs"); // "ok:<text>", "cancel:<text>", "cancel" (text unchanged)
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("questions");

    QTest::newRow("OK takes the code") << QStringList{"ok:b = 2;"} << QList<int>{} << "b = 2;" << 0;
    QTest::newRow("Cancel unchanged") << QStringList{"cancel"} << QList<int>{} << "a = 1;" << 0;
    // The text is replaced by an equal one, so Cancel has nothing to ask about.
    QTest::newRow("Cancel after change and change back")
        << QStringList{"cancel:a = 1;"} << QList<int>{} << "a = 1;" << 0;
    // Yes saves the change even though the run ended with Cancel.
    QTest::newRow("Cancel, Yes keeps") << QStringList{"cancel:b = 2;"} << QList<int>{QMessageBox::Yes} << "b = 2;"
                                       << 1;
    QTest::newRow("Cancel, No drops") << QStringList{"cancel:b = 2;"} << QList<int>{QMessageBox::No} << "a = 1;"
                                      << 1;
    // The first Cancel raises a question answered Cancel, which reopens the dialog with "b = 2;".
    // The second run leaves that text, cancels again and answers No, so the target keeps "a = 1;"
    // after two questions.
    QTest::newRow("Cancel, Cancel reopens with the change")
        << QStringList{"cancel:b = 2;", "cancel"} << QList<int>{QMessageBox::Cancel, QMessageBox::No} << "a = 1;"
        << 2;
    QTest::newRow("Cancel, Cancel, then OK")
        << QStringList{"cancel:b = 2;", "ok"} << QList<int>{QMessageBox::Cancel} << "b = 2;" << 1;
}

void TestCodeEditor::editingProcedure()
{
    QFETCH(QStringList, runs);
    QFETCH(QList<int>, answers);
    QFETCH(QString, result);
    QFETCH(int, questions);

    ScriptedPrompts prompts;
    for (int answer : answers)
        prompts.answers.enqueue(QMessageBox::StandardButton(answer));

    QDialog owner;
    CodeEditorDlg editor(&owner);
    QTextEdit target;
    target.setPlainText(QStringLiteral("a = 1;"));

    QStringList shownTexts;
    QList<ModalScript::Action> actions;
    for (const QString &run : runs) {
        // Holds its own copy of the run but refers to shownTexts, which therefore has to outlive
        // the script.
        actions << [&shownTexts, run](QDialog *dialog) {
            auto *codeEditor = qobject_cast<CodeEditorDlg *>(dialog);
            QVERIFY(codeEditor);
            // Recorded before the text is replaced, so it shows what the dialog opened with.
            shownTexts << codeEditor->code();
            // Without a colon the result is -1 and the text stays as it is; "cancel:b = 2;" splits
            // into the button and "b = 2;".
            const int colon = run.indexOf(QLatin1Char(':'));
            if (colon >= 0)
                codeEditor->form()->bodyText->setPlainText(run.mid(colon + 1));
            QPushButton *button = codeEditor->form()->buttonBox->button(
                run.startsWith(QLatin1String("ok")) ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
            QTest::mouseClick(button, Qt::LeftButton);
        };
    }
    // Must exist before editText(), which does not return until the dialogs are closed; the
    // script's timer fires inside their event loop.
    ModalScript script(actions);
    editor.editText(&target, QStringLiteral("Entry Action"));

    // An action left over would mean that the dialog opened fewer times than the row describes.
    QVERIFY(script.finished());
    QCOMPARE(editor.windowTitle(), QStringLiteral("Entry Action"));
    QCOMPARE(target.toPlainText(), result);
    QCOMPARE(prompts.boxes.size(), questions);
    for (const ScriptedPrompts::Box &box : prompts.boxes) {
        QCOMPARE(box.title, QStringLiteral("Warning"));
        QCOMPARE(box.text, QStringLiteral("The code has been modified.\nSave the changes?"));
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    // A reopened editor shows the text as the user left it.
    if (runs.size() > 1)
        QCOMPARE(shownTexts.at(1), runs.first().mid(runs.first().indexOf(QLatin1Char(':')) + 1));
}

ORV_TEST_MAIN(TestCodeEditor)
#include "tst_codeeditor.moc"
