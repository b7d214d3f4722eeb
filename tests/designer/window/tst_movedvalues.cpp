// Edits in the designer window that make an element move other values by
// itself (a value kept inside a new range): the edit is one undo step that
// keeps every property it changed, undo gives back the whole element and
// redo the whole result, the modified mark follows, and the status bar names
// each value the element moved. Saved files are opened again.
#include "window/Editor.h"

#include "properties/PropertiesDelegate.h"

#include "Common/Coord2D.h"
#include "Common/TypedObject.h"
#include "GUI/GUI.h"

#include "EdgeRanges.h"
#include "EditedPanel.h"
#include "EditorWindow.h"
#include "ScriptedPrompts.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QStatusBar>
#include <QTableView>

#include <memory>

using LxTest::EditorWindow;
using LxTest::objectAt;
using LxTest::ScriptedPrompts;

namespace {

// One element of each ranged type, in the range 20 to 100 at 60.
QByteArray rangePanel()
{
    return LxTest::rangedElementsFrame(20, 100, 60);
}

// Every property of the object, "name=text" as the table shows the value.
QStringList propertyTexts(const TypedObject *object)
{
    const PropertiesDelegate delegate;
    QStringList texts;
    for (const QMetaProperty &property : object->propertiesList())
        texts << QString::fromLatin1(property.name()) + '=' + delegate.displayText(property.read(object), QLocale::c());
    return texts;
}

QString bounds(const TypedObject *object)
{
    return QStringLiteral("%1..%2 at %3")
        .arg(object->property("minimum").toInt())
        .arg(object->property("maximum").toInt())
        .arg(object->property("value").toInt());
}

// Clicks the name cell of the property table, which leaves the value cell
// as the user does before pressing an undo key.
void clickNameCell(const Editor *editor)
{
    auto *table = editor->findChild<QTableView *>("tableView");
    const QModelIndex name = table->model()->index(0, 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(name).center());
}

const QString Modified = "title, Save, Undo";

} // namespace

class TestMovedValues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void undoGivesBackTheWholeElement_data();
    void undoGivesBackTheWholeElement();
    void undoneMoveIsNotSaved();
    void limitedToTheSameValueIsNoStep();
};

void TestMovedValues::initTestCase()
{
    LxTest::prepareDesigner();
    LxTest::setDesignerIdentity();
}

void TestMovedValues::undoGivesBackTheWholeElement_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("status");
    for (int i = 0; i < LxTest::rangedElementTypes().size(); ++i) {
        const QString where = QStringLiteral("element %1").arg(i + 1);
        const QByteArray name = LxTest::rangedElementTypes().at(i).toLatin1();
        const char *type = name.constData();
        QTest::addRow("%s maximum below the value", type)
            << where << "maximum" << "40" << "20..40 at 40" << "\"maximum\" moved \"value\": 60 became 40.";
        QTest::addRow("%s minimum above the value", type)
            << where << "minimum" << "80" << "80..100 at 80" << "\"minimum\" moved \"value\": 60 became 80.";
        QTest::addRow("%s maximum below the minimum", type)
            << where << "maximum" << "10" << "20..20 at 20"
            << "\"maximum\" is at least 20: 10 became 20. \"maximum\" moved \"value\": 60 became 20.";
        QTest::addRow("%s minimum above the maximum", type)
            << where << "minimum" << "150" << "100..100 at 100"
            << "\"minimum\" is at most 100: 150 became 100. \"minimum\" moved \"value\": 60 became 100.";
        QTest::addRow("%s value above the maximum", type)
            << where << "value" << "150" << "20..100 at 100" << "\"value\" is at most 100: 150 became 100.";
        QTest::addRow("%s value below the minimum", type)
            << where << "value" << "5" << "20..100 at 20" << "\"value\" is at least 20: 5 became 20.";
    }
}

// Edit, leave the cell, undo and redo by their keys, then save the redone
// edit and open the file again.
void TestMovedValues::undoGivesBackTheWholeElement()
{
    QFETCH(QString, where);
    QFETCH(QString, property);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(QString, status);
    ScriptedPrompts prompts;
    EditorWindow window(rangePanel());
    Editor *editor = window.editor();
    TypedObject *element = objectAt(editor->gui(), where);
    editor->setSelection(element);
    const QStringList before = propertyTexts(element);

    QVERIFY(window.typeIntoCell(property, typed));
    QCOMPARE(bounds(element), after);
    QCOMPARE(editor->statusBar()->currentMessage(), status);
    QCOMPARE(window.modifiedMarks(), Modified);
    const QStringList edited = propertyTexts(element);

    clickNameCell(editor);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(propertyTexts(element), before);
    QCOMPARE(window.modifiedMarks(), QString());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(propertyTexts(element), edited);
    QCOMPARE(window.modifiedMarks(), Modified);
    window.save();
    const std::unique_ptr<GUI> reopened = window.reopened();
    QVERIFY(reopened);
    QCOMPARE(propertyTexts(objectAt(reopened.get(), where)), edited);
    QVERIFY(prompts.messages.isEmpty());
}

// The slider of the example panel: an edit undone leaves nothing of itself
// in the file that a later edit saves.
void TestMovedValues::undoneMoveIsNotSaved()
{
    ScriptedPrompts prompts;
    const std::unique_ptr<EditorWindow> window =
        EditorWindow::onCopyOf(QStringLiteral(LX_EXAMPLES_DIR "/panels/tank-panel.xml"));
    Editor *editor = window->editor();
    TypedObject *slider = objectAt(editor->gui(), "element 8");
    QCOMPARE(slider->name(), QString("setpointSlider"));
    editor->setSelection(slider);
    QVERIFY(window->typeIntoCell("maximum", "40"));
    QCOMPARE(editor->statusBar()->currentMessage(), QString("\"maximum\" moved \"value\": 60 became 40."));
    clickNameCell(editor);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->modifiedMarks(), QString());

    QVERIFY(window->typeIntoCell("position", "200, 248"));
    window->save();
    const std::unique_ptr<GUI> reopened = window->reopened();
    QVERIFY(reopened);
    TypedObject *saved = objectAt(reopened.get(), "element 8");
    QCOMPARE(saved->property("position").value<Coord2D>(), Coord2D(200, 248));
    QCOMPARE(bounds(saved), QString("0..100 at 60"));
    QVERIFY(prompts.messages.isEmpty());
}

// Typed beyond its range at the limit already: the note says so, and the
// panel is as saved, with one step to undo (the first edit).
void TestMovedValues::limitedToTheSameValueIsNoStep()
{
    ScriptedPrompts prompts;
    EditorWindow window(rangePanel());
    Editor *editor = window.editor();
    TypedObject *bar = objectAt(editor->gui(), "element 4");
    editor->setSelection(bar);
    QVERIFY(window.typeIntoCell("value", "150"));
    window.save();
    QVERIFY(window.typeIntoCell("value", "150"));
    QCOMPARE(editor->statusBar()->currentMessage(), QString("\"value\" is at most 100: 150 became 100."));
    QCOMPARE(window.modifiedMarks(), QString("Undo"));
    clickNameCell(editor);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(bounds(bar), QString("20..100 at 60"));
    QVERIFY(prompts.messages.isEmpty());
}

ORV_TEST_MAIN(TestMovedValues)

#include "tst_movedvalues.moc"
