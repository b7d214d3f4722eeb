// Ranges at the edges of int in the designer window: a panel of every
// ranged element at each edge range opens, draws and sends the values of its
// file; a range typed into the property table (the maximum, then the
// minimum, or the other way where the maximum lies below the minimum shown)
// is taken as typed, drawn, saved and opened again.
#include "window/Editor.h"

#include "Common/TypedObject.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"

#include "EdgeRanges.h"
#include "EditedPanel.h"
#include "EditorWindow.h"
#include "ScriptedPrompts.h"
#include "TestEnvironment.h"

#include <QFrame>

#include <memory>

using LxTest::EditorWindow;
using LxTest::objectAt;
using LxTest::ScriptedPrompts;

namespace {

// One element of each ranged type, in the range 0 to 100 at 60.
QByteArray rangePanel()
{
    return LxTest::rangedElementsFrame(0, 100, 60);
}

QString bounds(const TypedObject *object)
{
    return QStringLiteral("%1..%2 at %3")
        .arg(object->property("minimum").toInt())
        .arg(object->property("maximum").toInt())
        .arg(object->property("value").toInt());
}

bool draws(const GUI *gui)
{
    return !gui->frame()->qFrame()->grab().isNull();
}

} // namespace

class TestEdgeRanges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void panelOpensDrawsAndSends();
    void typedRangeIsTaken_data();
    void typedRangeIsTaken();
};

void TestEdgeRanges::initTestCase()
{
    LxTest::prepareDesigner();
    LxTest::setDesignerIdentity();
}

void TestEdgeRanges::panelOpensDrawsAndSends()
{
    ScriptedPrompts prompts;
    EditorWindow window(LxTest::edgeRangesPanel());
    GUI *gui = window.editor()->gui();
    QVERIFY(draws(gui));
    const QByteArray expected = LxTest::edgeRangesOutputs();
    QByteArray outputs(expected.size(), '\x7f');
    QCOMPARE(gui->writeOutput(outputs), expected.size());
    QCOMPARE(outputs, expected);
    QVERIFY(prompts.messages.isEmpty());
}

void TestEdgeRanges::typedRangeIsTaken_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    for (int i = 0; i < LxTest::rangedElementTypes().size(); ++i) {
        for (const LxTest::EdgeRange &range : LxTest::edgeRanges()) {
            QTest::addRow("%s %s", qPrintable(LxTest::rangedElementTypes().at(i)), range.name)
                << QStringLiteral("element %1").arg(i + 1) << range.minimum << range.maximum;
        }
    }
}

void TestEdgeRanges::typedRangeIsTaken()
{
    QFETCH(QString, where);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    ScriptedPrompts prompts;
    EditorWindow window(rangePanel());
    Editor *editor = window.editor();
    TypedObject *element = objectAt(editor->gui(), where);
    editor->setSelection(element);
    const QString typedMaximum = QString::number(maximum);
    const QString typedMinimum = QString::number(minimum);
    if (maximum >= element->property("minimum").toInt()) {
        QVERIFY(window.typeIntoCell("maximum", typedMaximum));
        QVERIFY(window.typeIntoCell("minimum", typedMinimum));
    } else {
        QVERIFY(window.typeIntoCell("minimum", typedMinimum));
        QVERIFY(window.typeIntoCell("maximum", typedMaximum));
    }
    const QString expected = QStringLiteral("%1..%2 at %3").arg(minimum).arg(maximum).arg(qBound(minimum, 60, maximum));
    QCOMPARE(bounds(element), expected);
    QVERIFY(draws(editor->gui()));

    window.save();
    const std::unique_ptr<GUI> reopened = window.reopened();
    QVERIFY(reopened);
    QCOMPARE(bounds(objectAt(reopened.get(), where)), expected);
    QVERIFY(draws(reopened.get()));
    QVERIFY(prompts.messages.isEmpty());
}

ORV_TEST_MAIN(TestEdgeRanges)

#include "tst_edgeranges.moc"
