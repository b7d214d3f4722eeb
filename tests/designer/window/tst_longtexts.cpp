// A text of any length that a panel file holds is edited whole in the
// property table of the designer window: a cell opened and confirmed without
// typing changes nothing, and a text pasted into it is saved whole. One row
// per kind of text cell; saved files are opened again.
#include "window/Editor.h"

#include "Common/TypedObject.h"
#include "GUI/GUI.h"

#include "EditedPanel.h"
#include "EditorWindow.h"
#include "ScriptedPrompts.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QLineEdit>
#include <QUndoStack>

#include <memory>

using LxTest::cellText;
using LxTest::EditorWindow;
using LxTest::objectAt;
using LxTest::ScriptedPrompts;
using LxTest::textFieldOf;

namespace {

// Longer than a text field takes by default.
const int LongText = 40000;
const int PastedText = 200000;

// A link, a label and a text input, with text in the place of the cell's
// value.
QByteArray panelWith(const QString &cell, const QString &text)
{
    QString element = QStringLiteral("<element type='link'><name>link</name><position x='10' y='10'/>"
                                     "<size x='100' y='20'/><text>a link</text><url>http://example.org</url>"
                                     "</element><element type='text'><name>label</name><position x='10' y='40'/>"
                                     "<size x='100' y='20'/><initialText>a label</initialText></element>");
    QString ports = QStringLiteral("<inputs><port name='in' type='string-input' size='8'/></inputs>");
    if (cell == "port name")
        ports.replace("'in'", "'" + text + "'");
    else if (cell == "label text")
        element.replace("a label", text);
    else if (cell == "link text")
        element.replace("a link", text);
    else if (cell == "link url")
        element.replace("http://example.org", text);
    else
        element.replace("<name>link", "<name>" + text);
    return (ports + "<frame><name>F</name><size x='400' y='300'/>" + element + "</frame>").toUtf8();
}

} // namespace

class TestLongTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void untouchedCellChangesNothing_data();
    void untouchedCellChangesNothing();
    void pastedTextIsSavedWhole_data() { untouchedCellChangesNothing_data(); }
    void pastedTextIsSavedWhole();
};

void TestLongTexts::initTestCase()
{
    LxTest::prepareDesigner();
    LxTest::setDesignerIdentity();
}

void TestLongTexts::untouchedCellChangesNothing_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("label text") << "label text" << "element 2" << "initialText" << "";
    QTest::newRow("link text") << "link text" << "element 1" << "text" << "";
    QTest::newRow("link url") << "link url" << "element 1" << "url" << "http://example.org/";
    QTest::newRow("element name") << "element name" << "element 1" << "name" << "";
    QTest::newRow("port name") << "port name" << "input 1" << "name" << "";
}

// Return in the cell of a long text: the panel is still the file, and Exit
// asks nothing.
void TestLongTexts::untouchedCellChangesNothing()
{
    QFETCH(QString, cell);
    QFETCH(QString, where);
    QFETCH(QString, property);
    QFETCH(QString, prefix);
    ScriptedPrompts prompts;
    const QString text = prefix + QString(LongText, 'a') + "END";
    EditorWindow window(panelWith(cell, text));
    Editor *editor = window.editor();
    editor->setSelection(objectAt(editor->gui(), where));
    QCOMPARE(cellText(objectAt(editor->gui(), where), property), text);
    QWidget *cellEditor = window.openCellEditor(property);
    QVERIFY(cellEditor);
    QCOMPARE(textFieldOf(cellEditor)->text(), text);
    QVERIFY(window.confirmCellEditor(textFieldOf(cellEditor)));
    QVERIFY(editor->undoStack()->isClean());
    QVERIFY(!editor->windowTitle().startsWith("*"));
    QVERIFY(!window.action("Save")->isEnabled());
    QCOMPARE(cellText(objectAt(editor->gui(), where), property), text);
    window.action("E&xit")->trigger();
    QVERIFY(prompts.questions.isEmpty());
    QVERIFY(!editor->isVisible());
    QVERIFY(prompts.messages.isEmpty());
}

void TestLongTexts::pastedTextIsSavedWhole()
{
    QFETCH(QString, cell);
    QFETCH(QString, where);
    QFETCH(QString, property);
    QFETCH(QString, prefix);
    ScriptedPrompts prompts;
    EditorWindow window(panelWith(cell, prefix + "short"));
    Editor *editor = window.editor();
    editor->setSelection(objectAt(editor->gui(), where));
    QWidget *cellEditor = window.openCellEditor(property);
    QVERIFY(cellEditor);
    QLineEdit *field = textFieldOf(cellEditor);
    const QString pasted = prefix + QString(PastedText, 'b') + "END";
    field->selectAll();
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, pasted, Qt::NoModifier);
    QCOMPARE(field->text(), pasted);
    QVERIFY(window.confirmCellEditor(field));
    window.save();
    const std::unique_ptr<GUI> saved = window.reopened();
    QVERIFY(saved);
    QCOMPARE(cellText(objectAt(saved.get(), where), property), pasted);
    QVERIFY(prompts.messages.isEmpty());
}

ORV_TEST_MAIN(TestLongTexts)

#include "tst_longtexts.moc"
