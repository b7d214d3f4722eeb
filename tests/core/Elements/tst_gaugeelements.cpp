/*
 * Tests the needle and the filling colour bar, two gauge elements that show a port's value. Some
 * tests call a bar directly and read back its value, level, text and filled rectangle. The others
 * put an element on a PanelFixture, bind it to a named port, show the panel, feed the port and
 * read pixels of the rendered image. Three tests get their rows from a slot of the same name
 * ending in _data, which Qt Test runs first. Each test builds its own element or panel, so no
 * state passes between them.
 */
#include "PanelFixture.h"

#include "EdgeRanges.h"
#include "SpyArguments.h"
#include "TestEnvironment.h"

#include <QSignalSpy>

#include <climits>
#include <limits>

// Qt Test finds the tests through the private slots, so a helper added there would run as a test.
// A data slot is matched to its test by name alone; rename both together.
class TestGaugeElements : public QObject
{
    Q_OBJECT

private slots:
    void needlePlacesImagePivotOnElementPivot();
    void needleTurnsCounterClockwise();
    void barFill_data();
    void barFill();
    void barRendersFillAndBackground();
    void barLimitsValue();
    void barRangeOrder();
    void barWideRangeDoesNotOverflow();
    void barEdgeRanges_data();
    void barEdgeRanges();
    void needleAtTheEdges_data();
    void needleAtTheEdges();
};

// The image is laid so that its pivot pixel falls on the element's pivot: the top-left corner is
// element pivot minus image pivot, here (70 - 8, 70 - 66) = (62, 4).
void TestGaugeElements::needlePlacesImagePivotOnElementPivot()
{
    PanelFixture panel;
    auto *needle = panel.add<NeedleElement>(Coord2D(0, 0), Coord2D(140, 140));
    needle->setNeedleImagePath(panel.image("needle.png", Qt::red, QSize(16, 80)));
    needle->setImagePivotPoint(Coord2D(8, 66));
    needle->setElementPivotPoint(Coord2D(70, 70));
    panel.show();

    // The image's black top-left pixel lands at (62, 4).
    const QImage image = panel.render();
    QCOMPARE(PanelFixture::pixel(image, QPoint(62, 4)), QColor(Qt::black));
    QCOMPARE(PanelFixture::pixel(image, QPoint(63, 5)), QColor(Qt::red));
    QVERIFY(PanelFixture::pixel(image, QPoint(61, 3)) != QColor(Qt::red));
}

// At angle 0 the needle points up: its pivot (5, 59) is at the image's bottom end, so the image
// reaches from y = 11 down to the pivot at y = 70 and covers (70, 30).
void TestGaugeElements::needleTurnsCounterClockwise()
{
    PanelFixture panel;
    Port *port = panel.addPort("real-input", "angle");
    auto *needle = panel.add<NeedleElement>(Coord2D(0, 0), Coord2D(140, 140));
    needle->setInputPort(InputPortRef("angle"));
    needle->setNeedleImagePath(panel.image("needle.png", Qt::red, QSize(10, 60)));
    needle->setImagePivotPoint(Coord2D(5, 59));
    needle->setElementPivotPoint(Coord2D(70, 70));
    panel.show();
    QCOMPARE(PanelFixture::pixel(panel.render(), QPoint(70, 30)), QColor(Qt::red));

    // A quarter turn against the clock moves the point 40 pixels above the pivot, (70, 30), to 40
    // pixels left of it, (30, 70).
    PanelFixture::feed(port, 90.0);
    QCOMPARE(needle->value(), 90.0);
    const QImage quarter = panel.render();
    QCOMPARE(PanelFixture::pixel(quarter, QPoint(30, 70)), QColor(Qt::red));
    QVERIFY(PanelFixture::pixel(quarter, QPoint(70, 30)) != QColor(Qt::red));

    // 450 is 360 + 90, so the picture has to equal the quarter turn, while the property keeps the
    // full 450. Reducing the stored angle to one turn would break the property check.
    PanelFixture::feed(port, 450.0);
    QCOMPARE(needle->property("initialValue").toDouble(), 450.0);
    QCOMPARE(panel.render(), quarter);
}

// Length and text round differently. The filled length is cut to whole pixels: 33 of 100 on 150
// pixels is 49.5 and gives 49. The percentage goes to the nearest number: 2 of 3 is 66.67 and
// gives 67%. No row sets a minimum, so all of them count on a bar that starts at 0.
void TestGaugeElements::barFill_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("textOption");
    QTest::addColumn<QRect>("filled");
    QTest::addColumn<QString>("text");

    // Half of 150 is 75, and the fill grows from the bottom, so its top edge is at 150 - 75 = 75.
    QTest::newRow("bottom to top half") << 100 << 50 << int(FillingColorBarElement::BottomToTop)
                                        << int(FillingColorBarElement::Absolute) << QRect(0, 75, 50, 75)
                                        << "50";
    QTest::newRow("top to bottom") << 100 << 50 << int(FillingColorBarElement::TopToBottom)
                                   << int(FillingColorBarElement::NoText) << QRect(0, 0, 50, 75) << "";
    // The 49 filled pixels end at the right edge, so they start at 150 - 49 = 101.
    QTest::newRow("right to left") << 100 << 33 << int(FillingColorBarElement::RightToLeft)
                                   << int(FillingColorBarElement::Percentage) << QRect(101, 0, 49, 50)
                                   << "33%";
    QTest::newRow("left to right") << 100 << 33 << int(FillingColorBarElement::LeftToRight)
                                   << int(FillingColorBarElement::NoText) << QRect(0, 0, 49, 50) << "";
    QTest::newRow("percent rounded") << 3 << 2 << int(FillingColorBarElement::LeftToRight)
                                     << int(FillingColorBarElement::Percentage) << QRect(0, 0, 100, 50)
                                     << "67%";
    // 5 of 100 on 150 pixels is 7.5, cut to 7. A one-digit percentage gets a leading space.
    QTest::newRow("percent padded") << 100 << 5 << int(FillingColorBarElement::LeftToRight)
                                    << int(FillingColorBarElement::Percentage) << QRect(0, 0, 7, 50)
                                    << " 5%";
    // Minimum and maximum are both 0, so the range is zero and cannot serve as a divisor. The
    // result is a rectangle of no height on the bottom edge, and the text still reads 0.
    QTest::newRow("empty range") << 0 << 0 << int(FillingColorBarElement::BottomToTop)
                                 << int(FillingColorBarElement::Absolute) << QRect(0, 150, 50, 0) << "0";
}

void TestGaugeElements::barFill()
{
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(int, orientation);
    QFETCH(int, textOption);
    QFETCH(QRect, filled);
    QFETCH(QString, text);

    FillingColorBarElement bar;
    // The maximum goes before the value because setValue limits the value to the range in force.
    bar.setMaximum(maximum);
    bar.setValue(value);
    bar.setOrientation(FillingColorBarElement::Orientations(orientation));
    bar.setTextOption(FillingColorBarElement::TextOptions(textOption));
    // Relies on the enum listing the vertical orientations before the horizontal ones.
    const bool vertical = orientation <= FillingColorBarElement::BottomToTop;
    const QRect rect = vertical ? QRect(0, 0, 50, 150) : QRect(0, 0, 150, 50);
    QCOMPARE(bar.filledRect(rect), filled);
    QCOMPARE(bar.text(), text);
}

void TestGaugeElements::barRendersFillAndBackground()
{
    PanelFixture panel;
    Port *port = panel.addPort("integer-input", "level");
    auto *bar = panel.add<FillingColorBarElement>(Coord2D(0, 0), Coord2D(50, 150));
    bar->setInputPort(InputPortRef("level"));
    bar->setMaximum(100);
    bar->setFillColor(Qt::blue);
    bar->setBackgroundColor(Qt::white);
    bar->setTextColor(Qt::black);
    bar->setTextOption(FillingColorBarElement::Absolute);
    panel.show();

    // 50 of 100 fills 75 of the 150 rows. The orientation is left at its default, which fills from
    // the bottom, so row 74 is the last white one and row 75 the first blue one. Column 2 keeps
    // clear of the centred text.
    PanelFixture::feed(port, 50);
    QCOMPARE(bar->value(), 50);
    QImage image = panel.render();
    QCOMPARE(PanelFixture::pixel(image, QPoint(2, 74)), QColor(Qt::white));
    QCOMPARE(PanelFixture::pixel(image, QPoint(2, 75)), QColor(Qt::blue));
    QCOMPARE(PanelFixture::pixel(image, QPoint(2, 149)), QColor(Qt::blue));
    // The text sits in the middle of the whole bar.
    bool hasText = false;
    // Only text pixels can be this dark: pure blue has a lightness of about 127 and white has 255.
    // The scanned window surrounds the bar's centre at (25, 75).
    for (int x = 10; x < 40 && !hasText; ++x)
        for (int y = 65; y < 86 && !hasText; ++y)
            hasText = PanelFixture::pixel(image, QPoint(x, y)).lightness() < 100;
    QVERIFY(hasText);

    // Nothing filled: no text either.
    PanelFixture::feed(port, 0);
    image = panel.render();
    for (int x = 0; x < 50; ++x)
        for (int y = 0; y < 150; ++y)
            QCOMPARE(PanelFixture::pixel(image, QPoint(x, y)), QColor(Qt::white));
}

void TestGaugeElements::barLimitsValue()
{
    FillingColorBarElement bar;
    bar.setMaximum(100);
    // The signal is expected for each call, even when the second one changes nothing, and it
    // carries the limited value: 150 twice gives 100 twice.
    QSignalSpy valueSpy(&bar, &FillingColorBarElement::valueChanged);
    bar.setValue(150);
    bar.setValue(150);
    QCOMPARE(bar.value(), 100);
    QCOMPARE(OrvTest::firstArguments<int>(valueSpy), QList<int>({100, 100}));

    // The value follows a lower maximum before the maximum is announced.
    QList<QString> order;
    // Connected after the setValue calls, so the list holds only what setMaximum emits.
    connect(&bar, &FillingColorBarElement::valueChanged, [&](int) { order << "value"; });
    connect(&bar, &FillingColorBarElement::maximumChanged, [&](int) { order << "maximum"; });
    bar.setMaximum(60);
    QCOMPARE(bar.value(), 60);
    QCOMPARE(order, QList<QString>({"value", "maximum"}));
}

void TestGaugeElements::barRangeOrder()
{
    // A new bar has a maximum of 1, so a minimum of 10 is cut to 1. The requested 10 is not
    // remembered: raising the maximum later leaves the minimum at 1.
    FillingColorBarElement minimumFirst;
    minimumFirst.setMinimum(10);
    QCOMPARE(minimumFirst.minimum(), 1);
    minimumFirst.setMaximum(100);
    QCOMPARE(minimumFirst.minimum(), 1);

    // With the maximum raised first the 10 is kept, and the value, now below the minimum, is
    // lifted to 10.
    FillingColorBarElement maximumFirst;
    maximumFirst.setMaximum(100);
    maximumFirst.setMinimum(10);
    QCOMPARE(maximumFirst.minimum(), 10);
    QCOMPARE(maximumFirst.maximum(), 100);
    QCOMPARE(maximumFirst.value(), 10);
}

// INT_MAX - INT_MIN is 4294967295, too large for an int, so the level needs a wider type. 0 lies
// 2147483648 above the minimum, slightly more than half the range, hence the tolerance.
void TestGaugeElements::barWideRangeDoesNotOverflow()
{
    FillingColorBarElement bar;
    bar.setMaximum(INT_MAX);
    bar.setMinimum(INT_MIN);
    bar.setValue(0);
    QVERIFY(qAbs(bar.level() - 0.5) < 1e-6);
    QCOMPARE(bar.filledRect(QRect(0, 0, 10, 100)), QRect(0, 50, 10, 50));
}

void TestGaugeElements::barEdgeRanges_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    for (const LxTest::EdgeRange &range : LxTest::edgeRanges()) {
        // Needs consecutive enum values with TopToBottom first and RightToLeft last.
        for (int orientation = FillingColorBarElement::TopToBottom; orientation <= FillingColorBarElement::RightToLeft;
             ++orientation) {
            for (const int length : {120, 16384}) {
                QTest::addRow("%s orientation %d %d", range.name, orientation, length)
                    << orientation << length << range.minimum << range.maximum;
            }
        }
    }
}

// Full at the maximum and empty at the minimum that its port sends, drawn
// either way.
void TestGaugeElements::barEdgeRanges()
{
    QFETCH(int, orientation);
    QFETCH(int, length);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    const bool vertical = orientation <= FillingColorBarElement::BottomToTop;
    const Coord2D size = vertical ? Coord2D(30, length) : Coord2D(length, 30);
    PanelFixture panel(size);
    Port *port = panel.addPort("integer-input", "level");
    auto *bar = panel.add<FillingColorBarElement>(Coord2D(0, 0), size);
    bar->setInputPort(InputPortRef("level"));
    bar->setOrientation(FillingColorBarElement::Orientations(orientation));
    bar->setTextOption(FillingColorBarElement::Percentage);
    bar->setFillColor(Qt::blue);
    bar->setTextColor(Qt::black);
    // In the order that keeps each bound: the maximum first unless it lies
    // below the minimum in force.
    if (maximum >= bar->minimum()) {
        // Setting the minimum first would cut it to the starting maximum, as barRangeOrder shows.
        bar->setMaximum(maximum);
        bar->setMinimum(minimum);
    } else {
        // A range such as -10 to -5 comes here: its maximum is below the starting minimum of 0, so
        // the minimum has to drop to -10 first.
        bar->setMinimum(minimum);
        bar->setMaximum(maximum);
    }
    QCOMPARE(bar->minimum(), minimum);
    QCOMPARE(bar->maximum(), maximum);
    panel.show();
    const QRect whole = bar->widget()->rect();

    PanelFixture::feed(port, maximum);
    QCOMPARE(bar->value(), maximum);
    // A range of one value leaves the bar empty.
    const bool full = minimum < maximum;
    QCOMPARE(bar->filledRect(whole).isEmpty(), !full);
    if (full)
        QCOMPARE(bar->filledRect(whole), whole);
    QCOMPARE(bar->text(), full ? QStringLiteral("100%") : QStringLiteral(" 0%"));
    QVERIFY(!panel.render().isNull());
    // With a range of one value this feeds the same number again, and the bar stays empty.
    PanelFixture::feed(port, minimum);
    QCOMPARE(bar->value(), minimum);
    QVERIFY(bar->filledRect(whole).isEmpty());
    QCOMPARE(bar->text(), QStringLiteral(" 0%"));
    QVERIFY(!panel.render().isNull());
}

// The first five rows make the distance between the pivots overflow an int or come close to it: 70
// - INT_MIN is 2147483718. The last two keep ordinary pivots and strain only the angle.
void TestGaugeElements::needleAtTheEdges_data()
{
    QTest::addColumn<Coord2D>("imagePivot");
    QTest::addColumn<Coord2D>("elementPivot");
    QTest::addColumn<double>("angle");
    // The lowest double is written as -largest, because numeric_limits<double>::min() is the
    // smallest positive normal number.
    const double largest = std::numeric_limits<double>::max();
    QTest::newRow("lowest image pivot") << Coord2D(INT_MIN, INT_MIN) << Coord2D(70, 70) << 0.0;
    QTest::newRow("largest image pivot") << Coord2D(INT_MAX, INT_MAX) << Coord2D(70, 70) << 90.0;
    QTest::newRow("lowest element pivot") << Coord2D(8, 66) << Coord2D(INT_MIN, INT_MIN) << 180.0;
    QTest::newRow("largest element pivot") << Coord2D(8, 66) << Coord2D(INT_MAX, INT_MAX) << 270.0;
    QTest::newRow("both pivots apart") << Coord2D(INT_MIN, INT_MAX) << Coord2D(INT_MAX, INT_MIN) << 45.0;
    QTest::newRow("largest angle") << Coord2D(8, 66) << Coord2D(70, 70) << largest;
    QTest::newRow("lowest angle") << Coord2D(8, 66) << Coord2D(70, 70) << -largest;
}

// Pivots and angles at the edges of their types draw; a needle that the
// pivots put far off the element leaves it blank.
void TestGaugeElements::needleAtTheEdges()
{
    QFETCH(Coord2D, imagePivot);
    QFETCH(Coord2D, elementPivot);
    QFETCH(double, angle);
    PanelFixture panel(Coord2D(140, 140));
    Port *port = panel.addPort("real-input", "angle");
    auto *needle = panel.add<NeedleElement>(Coord2D(0, 0), Coord2D(140, 140));
    needle->setInputPort(InputPortRef("angle"));
    needle->setNeedleImagePath(panel.image("needle.png", Qt::red, QSize(16, 80)));
    needle->setImagePivotPoint(imagePivot);
    needle->setElementPivotPoint(elementPivot);
    panel.show();
    PanelFixture::feed(port, angle);
    QCOMPARE(needle->value(), angle);
    const QImage image = panel.render();
    QVERIFY(!image.isNull());
    // Widened to qint64 before subtracting, since the difference of two extreme pivots does not
    // fit an int. The angle rows differ by 70 - 8 = 62 and skip the blank check, as their needle
    // may be visible.
    if (qAbs(qint64(elementPivot.x()) - imagePivot.x()) > 1000) {
        const QColor background = PanelFixture::pixel(image, QPoint(0, 0));
        // Every seventh pixel is enough: the needle is 16 pixels wide, so it cannot lie between
        // the samples.
        for (int x = 0; x < image.width(); x += 7)
            for (int y = 0; y < image.height(); y += 7)
                QCOMPARE(PanelFixture::pixel(image, QPoint(x, y)), background);
    }
}

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it.
ORV_TEST_MAIN(TestGaugeElements)
#include "tst_gaugeelements.moc"
