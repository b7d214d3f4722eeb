/*
 * Checks the graphic object of a transition: where its labels go and what they show, which states
 * its ends may connect to, and how marks, selection and the mouse act on its line, handles and
 * labels. There is no shared fixture; a test that needs a scene builds its own editor and loads a
 * machine into it, while the pure label tests work without one. Changes go in through the
 * transition, its items or simulated mouse events, and the results are read back from the items,
 * the stored data or painted pixels.
 */
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "GraphicItems/ConnectionPointItem.h"
#include "GraphicItems/LineItem.h"
#include "GraphicItems/TextItem.h"
#include "GraphicObjects/GraphicTransition.h"

#include "EditorFixture.h"
#include "MachineBuilder.h"
#include "SceneMouse.h"
#include "TransitionMachine.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtTest>

#include <memory>

class TestGraphicTransition : public QObject
{
    Q_OBJECT
private slots:
    void labelPosition_data();
    void labelPosition();
    void labelTextsAndVisibility();
    void labelBounds_data();
    void labelBounds();
    void labelFrameColours_data();
    void labelFrameColours();
    void labelsShownAgainGoToDefaults();
    void connectionRules_data();
    void connectionRules();
    void fitSceneRectOnlyGrows();
    void marksAndLock();
    void hoverCursors();
};

// The label is centred on a rightward segment that has room for it: from (100, 100) to (300, 100)
// its x is 200 minus half the text width. A leftward segment, one without length or one too short
// for the text puts it at the x of the first point.
void TestGraphicTransition::labelPosition_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("atStart"); // the label starts at from.x, else it is centred

    QTest::newRow("rightward segment") << QPointF(100, 100) << QPointF(300, 100) << "ab" << false;
    QTest::newRow("three lines") << QPointF(100, 100) << QPointF(300, 100) << "a\nbbbb\n\nc" << false;
    QTest::newRow("leftward segment") << QPointF(300, 100) << QPointF(100, 100) << "ab" << true;
    QTest::newRow("no length") << QPointF(0, 0) << QPointF(0, 0) << "ab" << true;
    QTest::newRow("wider than the segment") << QPointF(100, 100) << QPointF(110, 140) << QString(40, 'w') << true;
}

void TestGraphicTransition::labelPosition()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QString, text);
    QFETCH(bool, atStart);
    const QFont font("DejaVu Sans", 10);
    const QFontMetricsF metrics(font);
    double width = 0.0;
    // The widest line counts, and empty lines are skipped. Measuring with the same font that is
    // passed in keeps the expected value right even if the system substitutes another font.
    for (const QString &line : text.split('\n', Qt::SkipEmptyParts))
        width = std::max(width, metrics.horizontalAdvance(line));
    // Vertically centred on one line, whatever the number of lines.
    const QPointF middle = (from + to) / 2;
    const QPointF expected(atStart ? from.x() : middle.x() - width / 2, middle.y() - metrics.height() / 2);
    QCOMPARE(GraphicTransition::labelPosition(from, to, text, font), expected);
}

void TestGraphicTransition::labelTextsAndVisibility()
{
    OrvTest::EditorFixture editor;
    QVERIFY(OrvTest::loadTransitionMachine(editor));
    // Transition 1: events "go", guard "ready", action "start();", shown.
    GraphicTransition *shown = editor.manager.getGraphicTransition(1);
    // The guard label joins the events, a space and the guard in square brackets, which is why a
    // transition with neither reads " []" with a leading space.
    QCOMPARE(shown->guardLabel()->text(), QStringLiteral("go [ready]"));
    QCOMPARE(shown->actionLabel()->text(), QStringLiteral("{start();}"));
    QVERIFY(shown->guardLabel()->isVisible());
    QVERIFY(shown->actionLabel()->isVisible());
    QCOMPARE(shown->actionLabel()->pos(), QPointF(260, 90));

    // Empty texts still make brackets; an initial transition shows only
    // its action, whatever its guard.
    GraphicTransition *initial = editor.manager.getGraphicTransition(5);
    QCOMPARE(initial->guardLabel()->text(), QStringLiteral(" []"));
    QCOMPARE(initial->actionLabel()->text(), QStringLiteral("{init();}"));
    QVERIFY(!initial->guardLabel()->isVisible());
    QVERIFY(initial->actionLabel()->isVisible());

    // Hidden labels stay on the scene, invisible.
    GraphicTransition *hidden = editor.manager.getGraphicTransition(2);
    QCOMPARE(hidden->actionLabel()->text(), QStringLiteral("{}"));
    QVERIFY(!hidden->actionLabel()->isVisible());
    QCOMPARE(hidden->actionLabel()->scene(), &editor.scene);

    // New events show in the guard label.
    TransitionData values;
    values.setEvents("tick");
    values.setGuard("ready");
    values.hmi().visible = true;
    // The new data replaces the events and the guard together, so the guard is set again above to
    // stay in the text.
    shown->applyTransitionData(values);
    QCOMPARE(shown->guardLabel()->text(), QStringLiteral("tick [ready]"));
}

void TestGraphicTransition::labelBounds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("one line") << "{x = 1;}" << 1;
    QTest::newRow("two lines around an empty one") << "a = 1;\n\nbb = 22;" << 2;
}

// The box is the widest line and the height of the non-empty lines, plus 4 in each direction. An
// empty text therefore still has a 4 x 4 box, and "a = 1;\n\nbb = 22;" counts as two lines.
// Integer metrics are used here, unlike in labelPosition(), because rounding would change the
// size.
void TestGraphicTransition::labelBounds()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    TextItem label(TransitionItem_ActionLabel, nullptr, Qt::black);
    const QFont font("DejaVu Sans", 10);
    label.setFont(font);
    label.setText(text);
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString &line : text.split('\n', Qt::SkipEmptyParts))
        width = std::max(width, metrics.horizontalAdvance(line));
    QCOMPARE(label.boundingRect(), QRectF(0, 0, width + 4, lines * metrics.height() + 4));
    QCOMPARE(label.zValue(), 2.0);
    QVERIFY(!(label.flags() & QGraphicsItem::ItemIsMovable));
}

// Comparing channels instead of exact colours lets the shades change without breaking the test.
// The last row sets the order of precedence: an error hides the colour of the selection.
void TestGraphicTransition::labelFrameColours_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("current");
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("channel"); // the strongest colour of the frame: 0 red, 1 green, 2 blue; -1 none

    QTest::newRow("plain") << false << false << false << -1;
    QTest::newRow("selected") << true << false << false << 2;
    QTest::newRow("current") << false << true << false << 1;
    QTest::newRow("selected with an error") << true << false << true << 0;
}

// Paints the label into an image of its own size, so the item's origin falls on pixel (0, 0) and
// no view is needed. The white background makes an undrawn frame show up as a white pixel.
void TestGraphicTransition::labelFrameColours()
{
    QFETCH(bool, selected);
    QFETCH(bool, current);
    QFETCH(bool, error);
    QFETCH(int, channel);
    OrvTest::EditorFixture editor;
    QVERIFY(OrvTest::loadTransitionMachine(editor));
    GraphicTransition *t = editor.manager.getGraphicTransition(1);
    TextItem *label = t->guardLabel();
    label->setSelected(selected);
    if (current)
        t->setCurrent(true);
    t->setError(error);
    QImage image(label->boundingRect().size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    label->paint(&painter, nullptr, nullptr);
    painter.end();
    // The frame's outline runs along the top row, above the text.
    const QColor c = image.pixelColor(image.width() / 2, 0);
    const int channels[] = {c.red(), c.green(), c.blue()};
    // Without a frame there is no strongest channel, and going on would index the array with -1.
    if (channel == -1) {
        QCOMPARE(c, QColor(Qt::white));
        return;
    }
    for (int other = 0; other < 3; ++other) {
        if (other != channel)
            QVERIFY(channels[channel] > channels[other]);
    }
}

// Going from hidden to visible puts the labels at their default places, in the items and in the
// data. The same values applied to a transition that is already visible must leave its labels
// alone, so the change of visibility triggers the move, not the call itself.
void TestGraphicTransition::labelsShownAgainGoToDefaults()
{
    OrvTest::EditorFixture editor;
    QVERIFY(OrvTest::loadTransitionMachine(editor));
    GraphicTransition *hidden = editor.manager.getGraphicTransition(2);
    TransitionData values;
    values.hmi().visible = true;
    hidden->applyTransitionData(values);
    QCOMPARE(hidden->actionLabel()->pos(), hidden->defaultActionPosition());
    QCOMPARE(hidden->getTransitionData()->hmi().guardPoint, hidden->defaultGuardPosition());

    // Labels that stay visible stay where they are.
    GraphicTransition *shown = editor.manager.getGraphicTransition(1);
    shown->applyTransitionData(values);
    QCOMPARE(shown->actionLabel()->pos(), QPointF(260, 90));
    QCOMPARE(shown->guardLabel()->pos(), QPointF(320, 90));
}

// The rule looks at the offered state together with the one at the other end. Transition 20 starts
// at a junction and so refuses junction 3, but accepts it once its source is detached. An initial
// state may lead to a nested OR state such as 9, but not to the OR state 5 that contains it.
void TestGraphicTransition::connectionRules_data()
{
    QTest::addColumn<int>("transition");
    QTest::addColumn<bool>("freeSource"); // detach the source first
    QTest::addColumn<bool>("target");     // ask the target rule, else the source rule
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("accepted");

    // 20: junction 2 -> junction 3; 21: regular 1 -> junction 2;
    // 22: junction 3 -> regular 1; 23: initial 6 -> regular 7 inside OR 5.
    QTest::newRow("junction to junction") << 20 << false << true << 3 << false;
    QTest::newRow("junction to regular") << 20 << false << true << 1 << true;
    QTest::newRow("no source to junction") << 20 << true << true << 3 << true;
    // An id that matches no state must give a refusal, not a crash.
    QTest::newRow("no state") << 20 << false << true << 99 << false;
    QTest::newRow("initial to AND") << 23 << false << true << 4 << true;
    QTest::newRow("initial to history") << 23 << false << true << 8 << true;
    QTest::newRow("initial to its own OR") << 23 << false << true << 5 << false;
    QTest::newRow("initial to another OR") << 23 << false << true << 9 << true;
    QTest::newRow("initial to junction") << 23 << false << true << 13 << false;
    QTest::newRow("source junction, target junction") << 21 << false << false << 3 << false;
    QTest::newRow("source regular, target junction") << 21 << false << false << 1 << true;
    QTest::newRow("source junction, target regular") << 22 << false << false << 2 << true;
    // Initial to junction is refused from both ends: above as a new target for 23, here as a new
    // source for 21, whose target is junction 2.
    QTest::newRow("source of an initial state") << 21 << false << false << 6 << false;
}

void TestGraphicTransition::connectionRules()
{
    QFETCH(int, transition);
    QFETCH(bool, freeSource);
    QFETCH(bool, target);
    QFETCH(int, state);
    QFETCH(bool, accepted);

    // Braces nest the children: state 6 is the initial state of OR state 5, and OR state 9 lies
    // beside it at the same level.
    OrvTest::MachineBuilder machine("r1 j2 j3 a4{r10} o5{i6 r7 h8 o9{r11} j13}");
    machine.addTransition(-1, 20, 2, 3);
    machine.addTransition(-1, 21, 1, 2, 1);
    machine.addTransition(-1, 22, 3, 1, 1);
    machine.addTransition(5, 23, 6, 7);
    OrvTest::EditorFixture editor;
    QVERIFY(editor.loadMachine(machine.take()));
    GraphicTransition *t = editor.manager.getGraphicTransition(transition);
    // Has to come before the question, because the target rule takes the current source into
    // account.
    if (freeSource)
        editor.manager.disconnectTransitionSource(transition);
    QCOMPARE(target ? t->canConnectTarget(state) : t->canConnectSource(state), accepted);
}

// An explicit call on a large enough rectangle changes nothing, while setEndPoint() enlarges it
// without a separate call.
void TestGraphicTransition::fitSceneRectOnlyGrows()
{
    OrvTest::EditorFixture editor;
    QVERIFY(OrvTest::loadTransitionMachine(editor));
    GraphicTransition *t = editor.manager.getGraphicTransition(1);
    editor.scene.setSceneRect(0, 0, 800, 600);
    t->fitSceneRect();
    QCOMPARE(editor.scene.sceneRect(), QRectF(0, 0, 800, 600));
    // Moving the end handle grows the rectangle around the line.
    t->setEndPoint(QPointF(900, 100));
    // The rectangle starts at x 0, so its width equals the right edge of the line. The height
    // stays at 600 because the line does not reach below it.
    QCOMPARE(editor.scene.sceneRect().width(), t->lineItem()->sceneBoundingRect().right());
    QCOMPARE(editor.scene.sceneRect().height(), 600.0);
}

// A transition passes its state on to its parts: an error marks the line, the three handles and
// both labels, and selecting the line shows the handles and marks the guard label as current. Each
// mark is also taken back, since one left behind would stay visible.
void TestGraphicTransition::marksAndLock()
{
    OrvTest::EditorFixture editor;
    QVERIFY(OrvTest::loadTransitionMachine(editor));
    GraphicTransition *t = editor.manager.getGraphicTransition(1);
    const std::initializer_list<FsmItem *> items = {t->lineItem(),   t->startHandle(), t->middleHandle(),
                                                    t->endHandle(),  t->actionLabel(), t->guardLabel()};
    t->setError(true);
    for (FsmItem *item : items)
        QVERIFY(item->isError());
    t->setError(false);
    for (FsmItem *item : items)
        QVERIFY(!item->isError());

    t->lineItem()->setSelected(true);
    QVERIFY(t->handlesVisible());
    QVERIFY(t->guardLabel()->isCurrent());
    t->lineItem()->setSelected(false);
    QVERIFY(!t->handlesVisible());
    QVERIFY(!t->guardLabel()->isCurrent());

    // Locked: the line and the labels cannot be selected; the handles keep
    // their flags.
    t->disableSelection();
    QVERIFY(!(t->lineItem()->flags() & QGraphicsItem::ItemIsSelectable));
    QVERIFY(!(t->actionLabel()->flags() & QGraphicsItem::ItemIsSelectable));
    QVERIFY(t->endHandle()->flags() & QGraphicsItem::ItemIsMovable);
    // A click through the scene tests the lock as a user meets it, beyond the flags. The line was
    // deselected above, so a selection found here could only come from this click.
    OrvTest::SceneMouse(&editor.scene).click(QPointF(300, 140));
    QVERIFY(!t->isSelected());
    t->enableSelection();
    QVERIFY(t->guardLabel()->flags() & QGraphicsItem::ItemIsSelectable);
}

void TestGraphicTransition::hoverCursors()
{
    OrvTest::EditorFixture editor;
    QVERIFY(OrvTest::loadTransitionMachine(editor));
    GraphicTransition *t = editor.manager.getGraphicTransition(1);
    OrvTest::SceneMouse mouse(&editor.scene);
    // Just inside the label's top left corner, so the point is on the label however wide the text
    // is.
    const QPointF onLabel = t->guardLabel()->pos() + QPointF(3, 3);
    mouse.move(onLabel);
    QCOMPARE(t->guardLabel()->cursor().shape(), Qt::OpenHandCursor);
    mouse.move(QPointF(600, 300));
    QCOMPARE(t->guardLabel()->cursor().shape(), Qt::ArrowCursor);

    // The handles are shown only while the line is selected, and a hidden item gets no hover or
    // press events.
    t->lineItem()->setSelected(true);
    mouse.move(t->middlePoint());
    QCOMPARE(t->middleHandle()->cursor().shape(), Qt::OpenHandCursor);
    mouse.press(t->middlePoint());
    QCOMPARE(t->middleHandle()->cursor().shape(), Qt::ClosedHandCursor);
    // Ends the press, so that the handle no longer grabs the mouse when the scene is destroyed.
    mouse.release(t->middlePoint());
}

QTEST_MAIN(TestGraphicTransition)
#include "tst_graphictransition.moc"
