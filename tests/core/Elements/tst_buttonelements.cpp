/*
 * Sends simulated mouse events to the switch, push button, image button, LED button and knob
 * elements, and checks what comes out at the ports, the signals and the rendered picture. Each
 * test builds a panel of its own, so no state passes from one to the next. Where ports are used
 * they are added before the element is bound to them by name, and the outcome is read back through
 * the port's own encoding. Pictures are solid colours, so one pixel away from the black corner dot
 * tells which image is showing.
 */
#include "PanelFixture.h"

#include "SpyArguments.h"
#include "TestEnvironment.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>

#include <cmath>

// Qt Test runs the private slots in the order they are declared, so a new test has to be declared
// there as well as defined. The helpers above the slots are plain private functions and are not
// run as tests.
class TestButtonElements : public QObject
{
    Q_OBJECT

private:
    // Gives null when the element's widget is not a QLabel. The push button element is the
    // exception here: its test casts the widget to QPushButton instead.
    static QLabel *labelOf(Element *element) { return qobject_cast<QLabel *>(element->widget()); }
    // Press, release, double-click and release, as the window system sends
    // a double click.
    static void doubleClick(QWidget *widget, const QPoint &point)
    {
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, point);
        // The second press reaches the widget as a double-click event, not as a press event, so an
        // element that handles only presses misses it.
        QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, point);
    }
    // A move with the left button held.
    static void drag(QWidget *widget, const QPointF &point)
    {
        // In a move event the first button argument is NoButton, because no button changed; the
        // held left button goes into the button state. The local position stays fractional, which
        // the small steps of knobAccumulatesSmallSteps depend on.
        QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point.toPoint()), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    // Point at an angle around (50, 50), the centre of the 100 x 100 knobs used below. The sine is
    // subtracted because widget y grows downwards, so growing angles run counterclockwise: 0 gives
    // (90, 50), 90 gives (50, 10).
    static QPointF onCircle(double degrees, double radius = 40.0)
    {
        const double radians = degrees / 57.2957795;
        return QPointF(50.0 + radius * std::cos(radians), 50.0 - radius * std::sin(radians));
    }

private slots:
    void switchTogglesOnEachClick();
    void switchDoubleClickFlipsTwice();
    void switchSamePathLoadsNothing();
    void buttonWidgetReportsWhileHeld();
    void buttonImageReportsWhileHeld();
    void buttonLedImages();
    void buttonLedImagePathShowsInitialState();
    void knobTurnsWithPointer();
    void knobPressedAtCentreTurnsNothing();
    void knobAccumulatesSmallSteps();
    void knobAngleFoldsLargeSteps();
};

void TestButtonElements::switchTogglesOnEachClick()
{
    PanelFixture panel;
    Port *port = panel.addPort("boolean-output", "out");
    auto *element = panel.add<SwitchElement>(Coord2D(0, 0), Coord2D(20, 20));
    element->setOutputPort(OutputPortRef("out"));
    element->setOnImagePath(panel.image("on.png", Qt::green));
    element->setOffImagePath(panel.image("off.png", Qt::red));
    panel.show();
    QCOMPARE(PanelFixture::pixel(panel.render(), QPoint(10, 10)), QColor(Qt::red));

    QTest::mouseClick(labelOf(element), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(PanelFixture::output<bool>(port));
    QCOMPARE(PanelFixture::pixel(panel.render(), QPoint(10, 10)), QColor(Qt::green));
    // The right button flips the switch just as the left one does, so the second click turns it
    // off again.
    QTest::mouseClick(labelOf(element), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(!PanelFixture::output<bool>(port));
    QCOMPARE(PanelFixture::pixel(panel.render(), QPoint(10, 10)), QColor(Qt::red));
}

void TestButtonElements::switchDoubleClickFlipsTwice()
{
    PanelFixture panel;
    auto *element = panel.add<SwitchElement>(Coord2D(0, 0), Coord2D(20, 20));
    QSignalSpy spy(element, &SwitchElement::toggled);
    doubleClick(labelOf(element), QPoint(5, 5));
    // Two presses and two releases give only two reports, so a click flips the switch once, not on
    // both of its halves. The pair ends where it began, at off.
    QCOMPARE(OrvTest::firstArguments<bool>(spy), QList<bool>({true, false}));
    QVERIFY(!element->isOn());
}

void TestButtonElements::switchSamePathLoadsNothing()
{
    PanelFixture panel;
    auto *element = panel.add<SwitchElement>(Coord2D(0, 0), Coord2D(20, 20));
    const ImagePath path = panel.image("off.png", Qt::red);
    element->setOffImagePath(path);
    panel.show();
    // Called only to overwrite the file: the returned path equals the one already set. The red
    // pixel below then shows that setting an equal path does not read the file again, unlike
    // ImageElement in the display tests.
    panel.image("off.png", Qt::blue);
    element->setOffImagePath(path);
    QCOMPARE(PanelFixture::pixel(panel.render(), QPoint(10, 10)), QColor(Qt::red));
}

void TestButtonElements::buttonWidgetReportsWhileHeld()
{
    PanelFixture panel;
    Port *port = panel.addPort("boolean-output", "out");
    auto *element = panel.add<ButtonWidgetElement>(Coord2D(0, 0), Coord2D(80, 30));
    element->setOutputPort(OutputPortRef("out"));
    QSignalSpy textSpy(element, &ButtonWidgetElement::textChanged);
    element->setText("Start");
    // Setting the same text again must not emit, hence a count of 1 after two calls.
    element->setText("Start");
    QCOMPARE(textSpy.count(), 1);
    auto *button = qobject_cast<QPushButton *>(element->widget());
    QCOMPARE(button->text(), QString("Start"));

    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(40, 15));
    QVERIFY(PanelFixture::output<bool>(port));
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(40, 15));
    QVERIFY(!PanelFixture::output<bool>(port));
}

void TestButtonElements::buttonImageReportsWhileHeld()
{
    PanelFixture panel;
    Port *port = panel.addPort("boolean-output", "out");
    auto *element = panel.add<ButtonImageElement>(Coord2D(0, 0), Coord2D(20, 20));
    element->setOutputPort(OutputPortRef("out"));
    element->setPressedImagePath(panel.image("down.png", Qt::darkBlue));
    element->setReleasedImagePath(panel.image("up.png", Qt::cyan));
    panel.show();

    QTest::mousePress(labelOf(element), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(PanelFixture::output<bool>(port));
    QCOMPARE(PanelFixture::pixel(panel.render(), QPoint(10, 10)), QColor(Qt::darkBlue));
    QTest::mouseRelease(labelOf(element), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(!PanelFixture::output<bool>(port));
    QCOMPARE(PanelFixture::pixel(panel.render(), QPoint(10, 10)), QColor(Qt::cyan));

    // The second press of a double click is not reported.
    QSignalSpy spy(element, &ButtonImageElement::toggled);
    // The spy was created after the single press and release above, so it holds only this
    // sequence: true for the first press, false for its release, nothing for the double-click
    // event and false for the last release. That last false is emitted although the button already
    // counted as released.
    doubleClick(labelOf(element), QPoint(10, 10));
    QCOMPARE(OrvTest::firstArguments<bool>(spy), QList<bool>({true, false, false}));
}

// The picture depends on two states, the LED input and whether the button is held. The steps go
// from inactive released (dark green) to active pressed (red), then to inactive pressed (dark red)
// when the LED goes off under a held button, and back to dark green on release.
void TestButtonElements::buttonLedImages()
{
    PanelFixture panel;
    Port *led = panel.addPort("boolean-input", "led");
    Port *out = panel.addPort("boolean-output", "out");
    auto *element = panel.add<ButtonLedElement>(Coord2D(0, 0), Coord2D(20, 20));
    element->setInputPort(InputPortRef("led"));
    element->setOutputPort(OutputPortRef("out"));
    element->setActivePressedImagePath(panel.image("ap.png", Qt::red));
    element->setInactivePressedImagePath(panel.image("ip.png", Qt::darkRed));
    element->setActiveReleasedImagePath(panel.image("ar.png", Qt::green));
    element->setInactiveReleasedImagePath(panel.image("ir.png", Qt::darkGreen));
    panel.show();
    const QPoint centre(10, 10);
    QCOMPARE(PanelFixture::pixel(panel.render(), centre), QColor(Qt::darkGreen));

    PanelFixture::feed(led, true);
    QTest::mousePress(labelOf(element), Qt::LeftButton, Qt::NoModifier, centre);
    QVERIFY(PanelFixture::output<bool>(out));
    QCOMPARE(PanelFixture::pixel(panel.render(), centre), QColor(Qt::red));
    PanelFixture::feed(led, false);
    QCOMPARE(PanelFixture::pixel(panel.render(), centre), QColor(Qt::darkRed));
    QTest::mouseRelease(labelOf(element), Qt::LeftButton, Qt::NoModifier, centre);
    QVERIFY(!PanelFixture::output<bool>(out));
    QCOMPARE(PanelFixture::pixel(panel.render(), centre), QColor(Qt::darkGreen));
}

void TestButtonElements::buttonLedImagePathShowsInitialState()
{
    PanelFixture panel;
    Port *led = panel.addPort("boolean-input", "led");
    auto *element = panel.add<ButtonLedElement>(Coord2D(0, 0), Coord2D(20, 20));
    element->setInputPort(InputPortRef("led"));
    element->setActiveReleasedImagePath(panel.image("ar.png", Qt::green));
    panel.show();
    PanelFixture::feed(led, true);
    QCOMPARE(PanelFixture::pixel(panel.render(), QPoint(10, 10)), QColor(Qt::green));

    // The last value fed was true, yet the inactive picture appears at once: assigning a path
    // shows the initial state, not the latest input.
    element->setInactiveReleasedImagePath(panel.image("ir.png", Qt::darkGreen));
    QCOMPARE(PanelFixture::pixel(panel.render(), QPoint(10, 10)), QColor(Qt::darkGreen));
}

void TestButtonElements::knobTurnsWithPointer()
{
    PanelFixture panel;
    Port *pressed = panel.addPort("boolean-output", "pressed");
    Port *rotation = panel.addPort("real-output", "rotation");
    auto *knob = panel.add<ButtonKnobElement>(Coord2D(0, 0), Coord2D(100, 100));
    knob->setOutputPort(OutputPortRef("pressed"));
    knob->setRotationOutputPort(OutputPortRef("rotation"));
    // The picture is wider than high so that a quarter turn can be recognised from the pixmap size
    // alone.
    knob->setReleasedImagePath(panel.image("up.png", Qt::gray, QSize(40, 20)));
    knob->setPressedImagePath(panel.image("down.png", Qt::darkGray, QSize(40, 20)));
    QLabel *label = labelOf(knob);
    QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(40, 20));

    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, onCircle(0).toPoint());
    QVERIFY(PanelFixture::output<bool>(pressed));
    // Nine moves of 10 degrees add up to 90. A single large move would not do, since big angles
    // fold back, as knobAngleFoldsLargeSteps shows.
    for (int degrees = 10; degrees <= 90; degrees += 10)
        drag(label, onCircle(degrees));
    QVERIFY(std::fabs(knob->rotation() - 90.0) < 1.0);
    QCOMPARE(PanelFixture::output<double>(rotation), knob->rotation());
    // Turned by a quarter, the wide picture stands upright.
    QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(20, 40));

    // Turning back subtracts, so the rotation returns to about 0 instead of adding up the distance
    // travelled.
    for (int degrees = 80; degrees >= 0; degrees -= 10)
        drag(label, onCircle(degrees));
    QVERIFY(std::fabs(knob->rotation()) < 1.0);
    QCOMPARE(PanelFixture::output<double>(rotation), knob->rotation());
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, onCircle(0).toPoint());
    QVERIFY(!PanelFixture::output<bool>(pressed));
}

void TestButtonElements::knobPressedAtCentreTurnsNothing()
{
    PanelFixture panel;
    auto *knob = panel.add<ButtonKnobElement>(Coord2D(0, 0), Coord2D(100, 100));
    QSignalSpy spy(knob, &ButtonKnobElement::rotationChanged);
    // A press exactly at the centre has no direction to measure from. The drags that follow are
    // well away from the centre, but they must still neither turn the knob nor emit.
    QTest::mousePress(labelOf(knob), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    for (int degrees = 0; degrees <= 180; degrees += 30)
        drag(labelOf(knob), onCircle(degrees));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(knob->rotation(), 0.0);
}

// At radius 40 a step of 0.06 degrees is about 0.04 pixels. The first such step is too small to
// report, but it is not lost: at 0.12 degrees one signal comes and the rotation is the whole 0.12,
// not just the last 0.06.
void TestButtonElements::knobAccumulatesSmallSteps()
{
    PanelFixture panel;
    auto *knob = panel.add<ButtonKnobElement>(Coord2D(0, 0), Coord2D(100, 100));
    QSignalSpy spy(knob, &ButtonKnobElement::rotationChanged);
    QTest::mousePress(labelOf(knob), Qt::LeftButton, Qt::NoModifier, onCircle(0).toPoint());
    drag(labelOf(knob), onCircle(0.0, 40.0));
    drag(labelOf(knob), onCircle(0.06, 40.0));
    QCOMPARE(spy.count(), 0);
    drag(labelOf(knob), onCircle(0.12, 40.0));
    QCOMPARE(spy.count(), 1);
    QVERIFY(std::fabs(knob->rotation() - 0.12) < 0.01);
}

void TestButtonElements::knobAngleFoldsLargeSteps()
{
    PanelFixture panel;
    auto *knob = panel.add<ButtonKnobElement>(Coord2D(0, 0), Coord2D(100, 100));
    QTest::mousePress(labelOf(knob), Qt::LeftButton, Qt::NoModifier, onCircle(0).toPoint());
    // One move of 120 degrees counts as 180 - 120 = 60, so steps beyond a right angle are not
    // measured at their true size.
    drag(labelOf(knob), onCircle(120));
    QVERIFY(std::fabs(knob->rotation() - 60.0) < 1.0);
    // The two vectors are perpendicular, yet the result is 0 because of the first one, which is
    // only 0.5 long.
    QCOMPARE(ButtonKnobElement::angleBetween(QPointF(0.5, 0), QPointF(0, 1)), 0.0);
}

// The test class has Q_OBJECT inside a source file, so the .moc include after it has to stay: it
// supplies the meta-object through which the slots are found.
ORV_TEST_MAIN(TestButtonElements)
#include "tst_buttonelements.moc"
