/*
 * Checks SimulationView and the ZoomSlider placed on top of it. The slider holds the zoom in
 * percent; buttons, wheel and direct changes all go through it, and its scale signal carries the
 * factor, which the view shows as its transform. The mouse test makes sure that dragging in the
 * view leaves the items of the scene alone.
 */
#include "simulation/SimulationView.h"
#include "simulation/ZoomSlider.h"

#include "TestEnvironment.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QWheelEvent>

// The zoom control and the view it scales: limits, steps and the wheel.
class TestSimulationView : public QObject
{
    Q_OBJECT
private slots:
    void controlIsFixed();
    void buttonsStepWithinTheLimits_data();
    void buttonsStepWithinTheLimits();
    void sliderSetsTheViewScale();
    void wheelMovesTheSliderOneStep();
    void mouseMovesDoNotReachTheScene();

private:
    static void wheel(SimulationView &view, int delta, QPoint at = QPoint(50, 50));
};

// Sends the event directly to the viewport, so it has been handled when the function returns. One
// notch of a usual wheel is a delta of 120.
void TestSimulationView::wheel(SimulationView &view, int delta, QPoint at)
{
    QWheelEvent event(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.viewport(), &event);
}

void TestSimulationView::controlIsFixed()
{
    SimulationView view;
    ZoomSlider *zoom = view.zoomSlider();
    QCOMPARE(zoom->parentWidget(), &view);
    QCOMPARE(zoom->pos(), QPoint(10, 10));
    QCOMPARE(zoom->minimumSize(), QSize(44, 204));
    QCOMPARE(zoom->maximumSize(), QSize(44, 204));
    auto *slider = zoom->findChild<QSlider *>("zoomSlider");
    QCOMPARE(slider->value(), 100);
    QCOMPARE(slider->tickInterval(), 25);
    QCOMPARE(slider->tickPosition(), QSlider::TicksRight);
    QVERIFY(zoom->findChild<QPushButton *>("plusZoomBtn")->autoRepeat());
    QVERIFY(zoom->findChild<QPushButton *>("minusZoomBtn")->autoRepeat());
}

void TestSimulationView::buttonsStepWithinTheLimits_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("emitted");
    QTest::newRow("plus once") << "plusZoomBtn" << 1 << 110 << 1;
    QTest::newRow("minus once") << "minusZoomBtn" << 1 << 90 << 1;
    // From 100 in steps of 10, ten clicks reach 200 and the other five change nothing, so they
    // emit nothing. Downwards nine clicks reach 10.
    QTest::newRow("plus stops at 200") << "plusZoomBtn" << 15 << 200 << 10;
    QTest::newRow("minus stops at 10") << "minusZoomBtn" << 15 << 10 << 9;
}

void TestSimulationView::buttonsStepWithinTheLimits()
{
    QFETCH(QString, button);
    QFETCH(int, clicks);
    QFETCH(int, value);
    QFETCH(int, emitted);
    ZoomSlider zoom;
    QSignalSpy scaled(&zoom, &ZoomSlider::scale);
    for (int i = 0; i < clicks; ++i)
        zoom.findChild<QPushButton *>(button)->click();
    QCOMPARE(zoom.value(), value);
    QCOMPARE(scaled.count(), emitted);
    // The signal carries a factor, not a percentage: 110 becomes 1.1.
    QCOMPARE(scaled.last().at(0).toDouble(), value / 100.0);
}

void TestSimulationView::sliderSetsTheViewScale()
{
    SimulationView view;
    auto *slider = view.zoomSlider()->findChild<QSlider *>("zoomSlider");
    slider->setValue(150);
    QCOMPARE(view.transform().m11(), 1.5);
    slider->setValue(30);
    QCOMPARE(view.zoom(), 0.3);
    // 0.3 has no exact binary form, unlike 1.5 above, so the matrix entries are compared with a
    // tolerance.
    QVERIFY(qFuzzyCompare(view.transform().m11(), 0.3));
    QVERIFY(qFuzzyCompare(view.transform().m22(), 0.3));
}

void TestSimulationView::wheelMovesTheSliderOneStep()
{
    // Much larger than the view of 300 by 300, so there is room to scroll and the centre can be
    // kept.
    QGraphicsScene scene(0, 0, 2000, 2000);
    SimulationView view;
    view.setScene(&scene);
    view.resize(300, 300);
    view.show();
    wheel(view, 720); // a large turn is still one step
    QCOMPARE(view.zoomSlider()->value(), 110);
    QVERIFY(qFuzzyCompare(view.transform().m11(), 1.1));
    // Taken after zooming in, so the comparison below covers the step back from 110 to 100 alone.
    // A difference under 2 scene units is allowed because scroll bars move in whole pixels.
    const QPointF centre = view.mapToScene(view.viewport()->rect().center());
    wheel(view, -120);
    QCOMPARE(view.zoomSlider()->value(), 100);
    // Zooming out leaves the centre where it was.
    QVERIFY((view.mapToScene(view.viewport()->rect().center()) - centre).manhattanLength() < 2.0);
}

void TestSimulationView::mouseMovesDoNotReachTheScene()
{
    QGraphicsScene scene;
    auto *item = scene.addRect(0, 0, 100, 100);
    // Movable, so the drag of 40 by 40 below would shift the rectangle if the scene received it.
    item->setFlag(QGraphicsItem::ItemIsMovable);
    SimulationView view;
    view.setScene(&scene);
    view.resize(300, 300);
    view.show();
    const QPoint at = view.mapFromScene(QPointF(50, 50));
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseMove(view.viewport(), at + QPoint(40, 40));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at + QPoint(40, 40));
    QCOMPARE(item->pos(), QPointF(0, 0));
}

ORV_TEST_MAIN(TestSimulationView)
#include "tst_simulationview.moc"
