/*
 * Checks the drawn line of a transition: where its priority label stands, how much room its
 * bounding rectangle leaves, which way its arrow head points and when its handles show. init()
 * builds a small machine with five transitions and loads it into a new editor for each test and
 * each data row. Most tests then take transition 2, which has both ends, and move its points
 * directly. The arrow test paints the item into an image and counts dark pixels.
 */
#include "Common/DataStructures/TransitionData.h"
#include "GraphicItems/LineItem.h"
#include "GraphicObjects/GraphicTransition.h"
#include "GraphicItems/EditorCommon.h"

#include "EditorFixture.h"
#include "MachineBuilder.h"
#include "SceneMouse.h"
#include "TestEnvironment.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <memory>

class TestLineItem : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void priorityLabelPosition_data();
    void priorityLabelPosition();
    void boundingRectHoldsStartDot();
    void incompleteTransitions_data();
    void incompleteTransitions();
    void selectionShowsHandles();
    void arrowPointsAlongLastSegment_data();
    void arrowPointsAlongLastSegment();

private:
    // The id must be one that init() created, since the result of the lookup is used without a
    // check.
    LineItem *line(int id) const { return editor_->manager.getGraphicTransition(id)->lineItem(); }

    std::unique_ptr<OrvTest::EditorFixture> editor_;
};

void TestLineItem::init()
{
    editor_ = std::make_unique<OrvTest::EditorFixture>();
    OrvTest::MachineBuilder machine("i1 r2 r3");
    OrvTest::placeState(machine.state(2), 200, 150);
    OrvTest::placeState(machine.state(3), 600, 150);
    // After the first argument come the id, the source, the target and, where given, the priority;
    // -1 stands for a missing end.
    machine.addTransition(-1, 1, 1, 2); // initial, complete
    TransitionData *drawn[] = {
        machine.addTransition(-1, 2, 2, 3, 1),  // complete
        machine.addTransition(-1, 3, 2, -1, 2), // no target
        machine.addTransition(-1, 4, -1, 3),    // no source
    };
    machine.addTransition(-1, 5, 1, -1); // initial without target
    for (TransitionData *t : drawn) {
        const int id = t->id().value();
        // The id shifts each line by 5 units, which keeps the three apart. Transition 2 runs from
        // (272, 160) over (400, 110) to (528, 160). The points have to be set before take() hands
        // the machine over to be loaded.
        t->hmi().startPoint = QPointF(272, 150 + 5 * id);
        t->hmi().controlPoint = QPointF(400, 100 + 5 * id);
        t->hmi().endPoint = QPointF(528, 150 + 5 * id);
    }
    QVERIFY(editor_->loadMachine(machine.take()));
}

void TestLineItem::cleanup()
{
    editor_.reset();
}

void TestLineItem::priorityLabelPosition_data()
{
    QTest::addColumn<QPointF>("control");
    QTest::addColumn<QPointF>("reference"); // the label's centre before rounding
    const QPointF start(100, 100);
    // Without a distance there is no direction to follow, so the label stays on the start.
    QTest::newRow("control on the start") << start << start;
    // The label stands a third of the way from the start to the control point, but at most 30
    // units along. Here the distance is 300, so the limit applies.
    QTest::newRow("far control") << QPointF(400, 100) << QPointF(130, 100);
    // The distance is 50, below the limit, so the offset (30, 40) is divided by three.
    QTest::newRow("near control") << QPointF(100 + 30, 100 + 40) << QPointF(110, 100 + 40.0 / 3);
    QTest::newRow("straight above") << QPointF(100, 40) << QPointF(100, 80);
    QTest::newRow("straight below") << QPointF(100, 130) << QPointF(100, 110);
}

void TestLineItem::priorityLabelPosition()
{
    QFETCH(QPointF, control);
    QFETCH(QPointF, reference);
    LineItem *item = line(2);
    item->setStartPoint(QPointF(100, 100));
    item->setControlPoint(control);
    QFont font;
    font.setPointSize(10);
    item->setFont(font);
    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(QStringLiteral("1"));
    const int h = metrics.height();
    // The halves are integer divisions, as the position is expected in whole steps from the
    // centre: a width of 7 moves the label left by 3, not 3.5.
    QCOMPARE(item->priorityLabelPos(), reference - QPointF(w / 2, h / 2));
    // A scene repaints only what the bounding rectangle covers, so a label outside it would be cut
    // off or leave traces.
    QVERIFY(item->boundingRect().contains(QRectF(item->priorityLabelPos(), QSizeF(w, h))));
}

void TestLineItem::boundingRectHoldsStartDot()
{
    LineItem *item = line(2);
    QVERIFY(!editor_->manager.getGraphicTransition(2)->isInitial());
    // Transition 2 is not initial, yet its rectangle must have room for a dot of radius 6 at the
    // start, and for 10 units round the end.
    QVERIFY(item->boundingRect().contains(QRectF(272 - 6, 160 - 6, 12, 12)));
    QVERIFY(item->boundingRect().contains(QRectF(528 - 10, 160 - 10, 20, 20)));
}

void TestLineItem::incompleteTransitions_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("incomplete");
    // A transition is complete only with both a source and a target. Being initial makes no
    // exception, as the last row shows.
    QTest::newRow("initial with target") << 1 << false;
    QTest::newRow("both ends") << 2 << false;
    QTest::newRow("no target") << 3 << true;
    QTest::newRow("no source") << 4 << true;
    QTest::newRow("initial without target") << 5 << true;
}

void TestLineItem::incompleteTransitions()
{
    QFETCH(int, id);
    QFETCH(bool, incomplete);
    QCOMPARE(editor_->manager.getGraphicTransition(id)->isIncomplete(), incomplete);
}

void TestLineItem::selectionShowsHandles()
{
    GraphicTransition *transition = editor_->manager.getGraphicTransition(2);
    // Taken from the path itself, so the click hits the curve and not the control point beside it.
    const QPointF onLine = line(2)->path().pointAtPercent(0.5);
    OrvTest::SceneMouse mouse(&editor_->scene);
    mouse.click(onLine, Qt::RightButton);
    QVERIFY(!line(2)->isSelected());
    QVERIFY(!transition->handlesVisible());

    // This bends the line, so the point to click is worked out again from the new path.
    transition->setMiddlePoint(QPointF(400, 90));
    mouse.click(line(2)->path().pointAtPercent(0.5));
    QVERIFY(line(2)->isSelected());
    QVERIFY(transition->handlesVisible());
    // Selecting records where the points were, the old positions of moves.
    QCOMPARE(transition->savedItemPosition(TransitionItem_ControlPoint), QPointF(400, 90));

    line(2)->setSelected(false);
    QVERIFY(!transition->handlesVisible());
}

void TestLineItem::arrowPointsAlongLastSegment_data()
{
    QTest::addColumn<QPointF>("control");
    QTest::addColumn<bool>("down");
    QTest::newRow("control above") << QPointF(50, 10) << true;
    QTest::newRow("control below") << QPointF(50, 90) << false;
    // All three points coincide, so there is no segment to give a direction; the head is then
    // expected to point down.
    QTest::newRow("control on the end") << QPointF(50, 50) << true;
}

void TestLineItem::arrowPointsAlongLastSegment()
{
    QFETCH(QPointF, control);
    QFETCH(bool, down);
    LineItem *item = line(2);
    // With the start on the control point the line is straight and vertical at x = 50. In the last
    // row the start goes to the end point as well.
    item->setStartPoint(control.y() == 50 ? QPointF(50, 50) : control);
    item->setControlPoint(control);
    item->setEndPoint(QPointF(50, 50));
    // When all points lie at (50, 50), the label would be centred in the area that is counted, so
    // the priority of 1 is replaced first.
    item->setPriority(TransitionPriority());

    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Called directly, so the item's coordinates are the image's pixels. paint() must manage
    // without the option and the widget, which are null here.
    item->paint(&painter, nullptr, nullptr);
    painter.end();
    // The head lies on the side the arrow comes from: above for a downward
    // arrow. Count dark pixels beside the line.
    int above = 0;
    int below = 0;
    for (int y = 40; y < 60; ++y) {
        for (int x = 45; x <= 55; ++x) {
            // Column 50 is the line itself and would count on both sides, so only pixels beside it
            // tell where the head is. Rows 40 to 49 count as above, 50 to 59 as below.
            if (x == 50 || qGray(image.pixel(x, y)) > 128)
                continue;
            (y < 50 ? above : below) += 1;
        }
    }
    QVERIFY2(down ? above > below : below > above, qPrintable(QStringLiteral("%1 %2").arg(above).arg(below)));
}

ORV_TEST_MAIN(TestLineItem)
#include "tst_lineitem.moc"
