/*
 * Checks the slider, roller and spin box elements through the widgets they wrap: QSlider, QwtWheel
 * and QSpinBox. A typical test binds an element to an integer output port, sets the range and then
 * the value, and works the widget with keys or mouse; element, signals and port must then agree on
 * one number. The range comes before the value because a value outside it is limited. Two
 * data-driven tests repeat their steps over the ranges from edgeRanges(), which also gives the
 * values a slider or roller must reach in one step.
 */
#include "PanelFixture.h"

#include "EdgeRanges.h"
#include "SpyArguments.h"
#include "TestEnvironment.h"

#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>

#include <qwt_wheel.h>

#include <limits>

namespace {

using LxTest::EdgeRange;

// Where the slider's style puts the handle for that range and value, as
// QSlider paints it.
QRect handleAt(const QSlider *slider, int minimum, int maximum, int value)
{
    // initFrom() fills in what a plain widget has, such as size, state and direction, so what
    // belongs to a slider is set by hand. Range and value come from the caller, which lets the
    // same slider be measured for another range.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.subControls = QStyle::SC_None;
    option.orientation = slider->orientation();
    option.minimum = minimum;
    option.maximum = maximum;
    option.sliderPosition = value;
    option.sliderValue = value;
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    // A vertical QSlider has its minimum at the bottom, which the style calls upside down. This
    // short form holds for a slider with normal appearance in a left-to-right layout.
    option.upsideDown = slider->orientation() == Qt::Vertical;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
}

} // namespace

class TestSliderElements : public QObject
{
    Q_OBJECT

private slots:
    void sliderDefaultsAndOrientation();
    void sliderValueReachesPort();
    void sliderDragReportsEachPosition();
    void edgeRangesDrawAndStep_data();
    void edgeRangesDrawAndStep();
    void spinBoxEdgeRanges_data();
    void spinBoxEdgeRanges();
    void rollerRangeMapsToWheel();
    void rollerUserTurnGivesWholeNumbers();
    void spinBoxLimitsValue();
    void spinBoxKeysReachPort();
    void spinBoxColours();
};

void TestSliderElements::sliderDefaultsAndOrientation()
{
    PanelFixture panel;
    auto *slider = panel.add<SliderElement>(Coord2D(0, 0), Coord2D(200, 30));
    auto *widget = qobject_cast<QSlider *>(slider->widget());
    QCOMPARE(widget->orientation(), Qt::Horizontal);
    QCOMPARE(widget->minimum(), 0);
    QCOMPARE(widget->maximum(), 1);
    QCOMPARE(widget->value(), 0);
    QVERIFY(!slider->isVertical());

    QSignalSpy spy(slider, &AbstractSliderElement::verticalChanged);
    slider->setVertical(true);
    slider->setVertical(true);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(widget->orientation(), Qt::Vertical);
}

void TestSliderElements::sliderValueReachesPort()
{
    PanelFixture panel;
    Port *port = panel.addPort("integer-output", "out");
    auto *slider = panel.add<SliderElement>(Coord2D(0, 0), Coord2D(200, 30));
    slider->setOutputPort(OutputPortRef("out"));
    QSignalSpy maximumSpy(slider, &AbstractSliderElement::maximumChanged);
    QSignalSpy valueSpy(slider, &AbstractSliderElement::valueChanged);
    // The default maximum is 1, so the range has to grow before 50 fits. The spies also show that
    // changing the maximum alone sends no value signal.
    slider->setMaximum(100);
    slider->setValue(50);
    QCOMPARE(OrvTest::firstArguments<int>(maximumSpy), QList<int>({100}));
    QCOMPARE(OrvTest::firstArguments<int>(valueSpy), QList<int>({50}));
    QCOMPARE(PanelFixture::output<int>(port), 50);
}

void TestSliderElements::sliderDragReportsEachPosition()
{
    PanelFixture panel;
    Port *port = panel.addPort("integer-output", "out");
    auto *slider = panel.add<SliderElement>(Coord2D(0, 0), Coord2D(200, 30));
    slider->setOutputPort(OutputPortRef("out"));
    slider->setMaximum(10);
    panel.show();

    auto *widget = qobject_cast<QSlider *>(slider->widget());
    QSignalSpy spy(slider, &AbstractSliderElement::valueChanged);
    QTest::keyClick(widget, Qt::Key_Right);
    QTest::keyClick(widget, Qt::Key_Right);
    QTest::keyClick(widget, Qt::Key_End);
    QCOMPARE(OrvTest::firstArguments<int>(spy), QList<int>({1, 2, 10}));
    QCOMPARE(slider->value(), 10);
    QCOMPARE(PanelFixture::output<int>(port), 10);

    // A click on the groove pages towards the pointer.
    spy.clear();
    // The handle is at the right end, so a click at x = 5 is to its left. How far it moves can
    // depend on the style, so the test asks for a smaller value and not for an exact one.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, widget->height() / 2));
    QVERIFY(!spy.isEmpty());
    QVERIFY(slider->value() < 10);
    QCOMPARE(PanelFixture::output<int>(port), slider->value());
}

void TestSliderElements::edgeRangesDrawAndStep_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("below");
    QTest::addColumn<int>("above");
    // Eight rows per range: two types, two orientations, two lengths. Slider and roller have
    // expected values of their own: below is the value after one step down from the maximum, above
    // the one after a step up from the minimum.
    for (const EdgeRange &range : LxTest::edgeRanges()) {
        for (const char *type : {"slider", "roller"}) {
            const bool slider = qstrcmp(type, "slider") == 0;
            for (const bool vertical : {false, true}) {
                // Short, and the longest a panel file holds.
                for (const int length : {120, 16384}) {
                    QTest::addRow("%s %s %s %d", type, range.name, vertical ? "vertical" : "horizontal", length)
                        << type << vertical << length << range.minimum << range.maximum
                        << (slider ? range.sliderBelow : range.rollerBelow)
                        << (slider ? range.sliderAbove : range.rollerAbove);
                }
            }
        }
    }
}

// Drawn at both ends; the keys step from either end and back to it exactly,
// and each value reaches the port; a value between two steps stays the one
// set.
void TestSliderElements::edgeRangesDrawAndStep()
{
    QFETCH(QString, type);
    QFETCH(bool, vertical);
    QFETCH(int, length);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, below);
    QFETCH(int, above);
    const Coord2D size = vertical ? Coord2D(30, length) : Coord2D(length, 30);
    PanelFixture panel(size);
    Port *port = panel.addPort("integer-output", "out");
    // The two element types are siblings, so the conditional needs one branch cast to the common
    // base before the other can convert to it.
    AbstractSliderElement *element =
        type == "slider" ? static_cast<AbstractSliderElement *>(panel.add<SliderElement>(Coord2D(0, 0), size))
                         : panel.add<RollerElement>(Coord2D(0, 0), size);
    element->setOutputPort(OutputPortRef("out"));
    element->setVertical(vertical);
    // The ends are set one after the other, so a negative maximum lies below the slider's default
    // minimum of 0 until the second call. The value has to come last, when the range is complete.
    element->setMaximum(maximum);
    element->setMinimum(minimum);
    element->setValue(maximum);
    QCOMPARE(element->value(), maximum);
    QCOMPARE(PanelFixture::output<int>(port), maximum);
    panel.show();
    QVERIFY(!panel.render().isNull());

    QWidget *widget = element->widget();
    // The element's value, and the port's where it differs.
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(widget, key);
        const int sent = PanelFixture::output<int>(port);
        const QString value = QString::number(element->value());
        // Text lets one comparison cover both numbers: a value of 5 with 4 at the port gives "5,
        // port 4", which differs from the plain "5" expected.
        return sent == element->value() ? value : value + QStringLiteral(", port %1").arg(sent);
    };
    // The order matters, as a key starts from where the last one ended: down from the maximum and
    // back, then to the minimum, up and back. A step that missed an end by rounding would fail on
    // the way back.
    QCOMPARE(press(Qt::Key_Down), QString::number(below));
    QCOMPARE(press(Qt::Key_Up), QString::number(maximum));
    QCOMPARE(press(Qt::Key_Home), QString::number(minimum));
    QCOMPARE(press(Qt::Key_Up), QString::number(above));
    QCOMPARE(press(Qt::Key_Down), QString::number(minimum));
    // The handle at either end of the groove (Qt puts that of a range of one
    // value at the origin).
    auto *slider = qobject_cast<QSlider *>(widget);
    if (slider && maximum > minimum) {
        // The range 0 to 1 serves as reference for both ends of the groove. Range and value are
        // read from the widget, so the check holds however the element maps its numbers onto it.
        QCOMPARE(handleAt(slider, slider->minimum(), slider->maximum(), slider->value()), handleAt(slider, 0, 1, 0));
        QCOMPARE(press(Qt::Key_End), QString::number(maximum));
        QCOMPARE(handleAt(slider, slider->minimum(), slider->maximum(), slider->value()), handleAt(slider, 0, 1, 1));
    }
    QVERIFY(!panel.render().isNull());

    // In int the difference would overflow for the full range, 2147483647 - (-2147483648) =
    // 4294967295, hence qint64. Above 2, minimum + 1 lies inside the range, at least two short of
    // the maximum, and cannot overflow.
    if (maximum - qint64(minimum) > 2) {
        element->setValue(minimum + 1);
        QCOMPARE(element->value(), minimum + 1);
        QCOMPARE(PanelFixture::output<int>(port), minimum + 1);
    }
}

void TestSliderElements::spinBoxEdgeRanges_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    for (const EdgeRange &range : LxTest::edgeRanges()) {
        for (const int width : {40, 16384})
            QTest::addRow("%s %d", range.name, width) << width << range.minimum << range.maximum;
    }
}

// The spin box takes every range of int as it is: drawn, stepped by one and
// kept at its ends.
void TestSliderElements::spinBoxEdgeRanges()
{
    QFETCH(int, width);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    const Coord2D size(width, 30);
    PanelFixture panel(size);
    Port *port = panel.addPort("integer-output", "out");
    auto *spinBox = panel.add<SpinBoxElement>(Coord2D(0, 0), size);
    spinBox->setOutputPort(OutputPortRef("out"));
    spinBox->setMaximum(maximum);
    spinBox->setMinimum(minimum);
    spinBox->setValue(maximum);
    QCOMPARE(PanelFixture::output<int>(port), maximum);
    panel.show();
    QVERIFY(!panel.render().isNull());

    QWidget *widget = spinBox->widget();
    widget->setFocus();
    // The value is at the maximum already, so Up must neither go past it nor wrap round to the
    // minimum.
    QTest::keyClick(widget, Qt::Key_Up);
    QCOMPARE(spinBox->value(), maximum);
    QTest::keyClick(widget, Qt::Key_Down);
    // A range of one value has no room to step: for 5 to 5, qMax(5, 4) keeps 5.
    QCOMPARE(spinBox->value(), qMax(minimum, maximum - 1));
    QCOMPARE(PanelFixture::output<int>(port), spinBox->value());
    spinBox->setValue(minimum);
    // Page Down moves a QSpinBox by ten, so from the minimum it must be cut off there.
    QTest::keyClick(widget, Qt::Key_PageDown);
    QCOMPARE(spinBox->value(), minimum);
    QCOMPARE(PanelFixture::output<int>(port), minimum);
    QVERIFY(!panel.render().isNull());
}

void TestSliderElements::rollerRangeMapsToWheel()
{
    PanelFixture panel;
    auto *roller = panel.add<RollerElement>(Coord2D(0, 0), Coord2D(40, 150));
    auto *wheel = qobject_cast<QwtWheel *>(roller->widget());
    QCOMPARE(wheel->minimum(), 0.0);
    QCOMPARE(wheel->maximum(), 1.0);
    QCOMPARE(wheel->singleStep(), 1.0);
    QCOMPARE(wheel->pageStepCount(), 1);

    roller->setMaximum(100);
    QCOMPARE(wheel->maximum(), 100.0);
    // A minimum above the maximum closes the wheel's range at 150 to 150, while the element still
    // reports the maximum of 100 it was given. The two can differ, so one cannot be read in place
    // of the other.
    roller->setMinimum(150);
    QCOMPARE(wheel->minimum(), 150.0);
    QCOMPARE(wheel->maximum(), 150.0);
    QCOMPARE(roller->maximum(), 100);
    // The wheel moved its value into the new range and the element followed.
    QCOMPARE(roller->value(), 150);

    roller->setVertical(true);
    QCOMPARE(wheel->orientation(), Qt::Vertical);
}

void TestSliderElements::rollerUserTurnGivesWholeNumbers()
{
    PanelFixture panel;
    Port *port = panel.addPort("integer-output", "out");
    auto *roller = panel.add<RollerElement>(Coord2D(0, 0), Coord2D(200, 30));
    roller->setOutputPort(OutputPortRef("out"));
    roller->setMaximum(100);
    panel.show();

    auto *wheel = qobject_cast<QwtWheel *>(roller->widget());
    QSignalSpy spy(roller, &AbstractSliderElement::valueChanged);
    QTest::keyClick(wheel, Qt::Key_Up);
    QTest::keyClick(wheel, Qt::Key_Up);
    QTest::keyClick(wheel, Qt::Key_Down);
    QCOMPARE(OrvTest::firstArguments<int>(spy), QList<int>({1, 2, 1}));

    // A drag across the wheel.
    spy.clear();
    const int y = wheel->height() / 2;
    QTest::mousePress(wheel, Qt::LeftButton, Qt::NoModifier, QPoint(20, y));
    for (int x = 25; x <= 180; x += 5) {
        // A move has no button of its own, just those held down; the left one is named there so
        // that the wheel sees a drag and not a hover. sendEvent() delivers at once, so the event
        // can live on the stack.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), wheel->mapToGlobal(QPoint(x, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(wheel, &move);
    }
    QTest::mouseRelease(wheel, Qt::LeftButton, Qt::NoModifier, QPoint(180, y));
    QVERIFY(spy.count() > 1);
    // A move of 5 pixels can leave the whole number unchanged, and then no signal may be sent:
    // neighbouring signals must differ.
    for (int i = 1; i < spy.count(); ++i)
        QVERIFY(spy.at(i).at(0).toInt() != spy.at(i - 1).at(0).toInt());
    QCOMPARE(roller->value(), spy.last().at(0).toInt());
    // After the release the wheel itself must rest on a whole number, not between two.
    QCOMPARE(double(roller->value()), wheel->value());
    QCOMPARE(PanelFixture::output<int>(port), roller->value());
}

void TestSliderElements::spinBoxLimitsValue()
{
    PanelFixture panel;
    Port *port = panel.addPort("integer-output", "out");
    auto *spinBox = panel.add<SpinBoxElement>(Coord2D(0, 0), Coord2D(80, 30));
    spinBox->setOutputPort(OutputPortRef("out"));
    spinBox->setMaximum(100);
    QSignalSpy spy(spinBox, &SpinBoxElement::valueChanged);
    spinBox->setValue(200);
    // One call gives two signals, both with the limited 100 and neither with the 200 asked for.
    QCOMPARE(OrvTest::firstArguments<int>(spy), QList<int>({100, 100}));
    QCOMPARE(spinBox->value(), 100);
    QCOMPARE(PanelFixture::output<int>(port), 100);
}

void TestSliderElements::spinBoxKeysReachPort()
{
    PanelFixture panel;
    Port *port = panel.addPort("integer-output", "out");
    auto *spinBox = panel.add<SpinBoxElement>(Coord2D(0, 0), Coord2D(80, 30));
    spinBox->setOutputPort(OutputPortRef("out"));
    spinBox->setMaximum(20);
    panel.show();

    auto *widget = qobject_cast<QSpinBox *>(spinBox->widget());
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Up);
    QTest::keyClick(widget, Qt::Key_Up);
    QCOMPARE(spinBox->value(), 2);
    QCOMPARE(PanelFixture::output<int>(port), 2);
    // With the old text selected, the first digit replaces the 2; the text reads 1, then 17, both
    // within the maximum of 20. Joined to the 2, the digits would make a number too large for the
    // range.
    widget->selectAll();
    QTest::keyClicks(widget, "17");
    QCOMPARE(spinBox->value(), 17);
    QCOMPARE(PanelFixture::output<int>(port), 17);
}

void TestSliderElements::spinBoxColours()
{
    PanelFixture panel;
    auto *spinBox = panel.add<SpinBoxElement>(Coord2D(0, 0), Coord2D(80, 30));
    QWidget *widget = spinBox->widget();
    // An invalid colour goes into the palette as it is. For the background, validity also decides
    // the filling: on with yellow, off again without a valid colour.
    spinBox->setTextColor(QColor());
    QCOMPARE(widget->palette().color(QPalette::Text), QColor());
    spinBox->setBackgroundColor(Qt::yellow);
    QCOMPARE(widget->palette().color(QPalette::Base), QColor(Qt::yellow));
    QVERIFY(widget->autoFillBackground());
    spinBox->setBackgroundColor(QColor());
    QVERIFY(!widget->autoFillBackground());
}

ORV_TEST_MAIN(TestSliderElements)
#include "tst_sliderelements.moc"
