/*
 * Exercises the plot, plotter and tracker elements inside a small panel and checks what they
 * really show. A test puts an element into a PanelFixture, usually binds it to ports by name, then
 * feeds values or sends clicks and reads the result back from the Qwt widget, a signal spy, an
 * output port or rendered pixels. Curve tests with a scroll window pause before their last value,
 * since a quick one is stored without being drawn. The test class has no data members, so state
 * lives in the fixture a test builds for itself.
 */
#include "PanelFixture.h"

#include "EdgeRanges.h"
#include "TestEnvironment.h"

#include <QSignalSpy>

#include <cmath>
#include <limits>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_canvas.h>
#include <qwt_scale_div.h>

class TestPlotElements : public QObject
{
    Q_OBJECT

private:
    static QwtPlot *plotOf(PlotElement *element) { return qobject_cast<QwtPlot *>(element->widget()); }
    static QwtPlotCurve *curveOf(PlotElement *element)
    {
        // The list is filtered by Rtti_PlotCurve, which makes the static cast valid. first() needs
        // a list that is not empty, so the plot must hold a curve already.
        return static_cast<QwtPlotCurve *>(plotOf(element)->itemList(QwtPlotItem::Rtti_PlotCurve).first());
    }
    static QList<double> curveX(PlotElement *element)
    {
        // Keeps the order in which the curve hands out its samples, so a ring drawn from the wrong
        // starting slot shows up as a wrong sequence.
        QList<double> x;
        QwtPlotCurve *curve = curveOf(element);
        for (size_t i = 0; i < curve->dataSize(); ++i)
            x << curve->sample(int(i)).x();
        return x;
    }
    static QPair<double, double> xAxis(PlotElement *element)
    {
        // Qwt works out the scale division in updateAxes(); without this call the axis could still
        // show the one from before the last change.
        plotOf(element)->updateAxes();
        const QwtScaleDiv &div = plotOf(element)->axisScaleDiv(QwtPlot::xBottom);
        return qMakePair(div.lowerBound(), div.upperBound());
    }
    // Values that arrive within 40 ms of the last redraw are stored only; a
    // value after a longer pause shows every stored one.
    static void addAfterPause(Port *port, double value)
    {
        // 60 ms leaves a margin over the 40 ms limit, so the value that follows triggers a redraw.
        QTest::qWait(60);
        PanelFixture::feed(port, value);
    }

private slots:
    void ringShowsLastWindowInOrder();
    void ringBeforeFirstWrap();
    void growingModeDrawsEveryValue();
    void newScrollWindowRestartsRing();
    void yScaleType();
    void edgeYRanges_data();
    void edgeYRanges();
    void lineColourDrawsCurve();
    void plotterPlacesMarker();
    void trackerReportsClicks();
    void markersAtTheEdgesOfInt_data();
    void markersAtTheEdgesOfInt();
};

void TestPlotElements::ringShowsLastWindowInOrder()
{
    // Seven values, 0 to 6, go into a window of five, so samples 0 and 1 have dropped out when the
    // curve is read. A value equals its sample number, which ties y to x.
    PanelFixture panel;
    Port *port = panel.addPort("real-input", "in");
    auto *plot = panel.add<PlotElement>(Coord2D(0, 0), Coord2D(300, 200));
    plot->setInputPort(InputPortRef("in"));
    plot->setScrollWindow(5);
    for (int i = 0; i < 6; ++i)
        PanelFixture::feed(port, double(i));
    addAfterPause(port, 6.0);
    QCOMPARE(curveX(plot), QList<double>({2, 3, 4, 5, 6}));
    QCOMPARE(curveOf(plot)->sample(0).y(), 2.0);
    // The axis starts at the oldest sample kept, 7 - 5 = 2, and spans the whole window, 2 + 5 = 7,
    // one past the last sample at 6.
    QCOMPARE(xAxis(plot), qMakePair(2.0, 7.0));
}

void TestPlotElements::ringBeforeFirstWrap()
{
    // Three values in a window of five: the curve holds just the samples fed so far, with no
    // filler for the two free places, while the axis already covers 0 to 5.
    PanelFixture panel;
    Port *port = panel.addPort("real-input", "in");
    auto *plot = panel.add<PlotElement>(Coord2D(0, 0), Coord2D(300, 200));
    plot->setInputPort(InputPortRef("in"));
    plot->setScrollWindow(5);
    PanelFixture::feed(port, 0.5);
    PanelFixture::feed(port, 0.25);
    addAfterPause(port, -0.5);
    QCOMPARE(curveX(plot), QList<double>({0, 1, 2}));
    QCOMPARE(curveOf(plot)->sample(2).y(), -0.5);
    QCOMPARE(xAxis(plot), qMakePair(0.0, 5.0));
}

void TestPlotElements::growingModeDrawsEveryValue()
{
    PanelFixture panel;
    Port *port = panel.addPort("real-input", "in");
    auto *plot = panel.add<PlotElement>(Coord2D(0, 0), Coord2D(300, 200));
    plot->setInputPort(InputPortRef("in"));
    // No scroll window is set, so the plot grows. The curve is checked right after the feed, with
    // no pause: in this mode a value must be in the curve at once, however quickly it follows the
    // last one.
    for (int i = 0; i < 4; ++i) {
        PanelFixture::feed(port, i * 0.1);
        QCOMPARE(int(curveOf(plot)->dataSize()), i + 1);
    }
    QCOMPARE(curveX(plot), QList<double>({0, 1, 2, 3}));
    QVERIFY(plotOf(plot)->axisAutoScale(QwtPlot::xBottom));
}

void TestPlotElements::newScrollWindowRestartsRing()
{
    PanelFixture panel;
    Port *port = panel.addPort("real-input", "in");
    auto *plot = panel.add<PlotElement>(Coord2D(0, 0), Coord2D(300, 200));
    plot->setInputPort(InputPortRef("in"));
    plot->setScrollWindow(5);
    for (int i = 0; i < 7; ++i)
        PanelFixture::feed(port, double(i));

    // A smaller window after values: the ring starts again at sample 0.
    plot->setScrollWindow(3);
    // The new axis must be in place before another value arrives; the seven old samples have no
    // part in it.
    QCOMPARE(xAxis(plot), qMakePair(0.0, 3.0));
    for (int i = 0; i < 3; ++i)
        PanelFixture::feed(port, double(i));
    addAfterPause(port, 3.0);
    QCOMPARE(curveX(plot), QList<double>({1, 2, 3}));

    // A larger one, and the growing mode, restart it too.
    plot->setScrollWindow(8);
    addAfterPause(port, 1.0);
    QCOMPARE(curveX(plot), QList<double>({0}));
    plot->setScrollWindow(0);
    PanelFixture::feed(port, 1.0);
    PanelFixture::feed(port, 2.0);
    QCOMPARE(curveX(plot), QList<double>({0, 1}));
    plot->setScrollWindow(2);
    // Changing the window empties the curve by itself, before the next value comes.
    QCOMPARE(int(curveOf(plot)->dataSize()), 0);
    addAfterPause(port, 1.0);
    QCOMPARE(curveX(plot), QList<double>({0}));
}

void TestPlotElements::yScaleType()
{
    PanelFixture panel;
    auto *plot = panel.add<PlotElement>(Coord2D(0, 0), Coord2D(300, 200));
    // Whether yMinimum can be edited depends on this object's scale type, editable when manual and
    // not when automatic, so the property is asked together with the object.
    const QMetaObject *meta = plot->metaObject();
    const QMetaProperty yMinimum = meta->property(meta->indexOfProperty("yMinimum"));
    QCOMPARE(plot->yScaleType(), PlotElement::Manual);
    QVERIFY(plot->isPropertyDesignable(yMinimum));

    QSignalSpy spy(plot, &PlotElement::scaleChanged);
    plot->setYScaleType(PlotElement::Auto);
    plot->setYScaleType(PlotElement::Auto);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 0);
    QVERIFY(!plot->isPropertyDesignable(yMinimum));
    QVERIFY(plotOf(plot)->axisAutoScale(QwtPlot::yLeft));

    // Stored while automatic, applied when manual again.
    plot->setYMinimum(-5.0);
    // QwtPlot::setAxisScale() switches autoscaling off, so a minimum passed straight on to the
    // axis would fail the second check here.
    QCOMPARE(plot->yMinimum(), -5.0);
    QVERIFY(plotOf(plot)->axisAutoScale(QwtPlot::yLeft));
    plot->setYScaleType(PlotElement::Manual);
    QVERIFY(!plotOf(plot)->axisAutoScale(QwtPlot::yLeft));
    plot->setYMaximum(5.0);
    plotOf(plot)->updateAxes();
    const QwtScaleDiv &div = plotOf(plot)->axisScaleDiv(QwtPlot::yLeft);
    QCOMPARE(div.lowerBound(), -5.0);
    QCOMPARE(div.upperBound(), 5.0);
}

void TestPlotElements::edgeYRanges_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("scrollWindow");
    QTest::addColumn<QSize>("size");
    // Crosses the ranges with two windows and three sizes, six rows per range. Window 0 is the
    // growing mode; the sizes go from a single pixel to a very wide, low strip.
    for (const LxTest::EdgeRealRange &range : LxTest::edgeRealRanges()) {
        for (const int window : {0, 1000000}) {
            for (const QSize &size : {QSize(1, 1), QSize(300, 200), QSize(16384, 40)})
                QTest::addRow("%s window %d %dx%d", range.name, window, size.width(), size.height())
                    << range.minimum << range.maximum << window << size;
        }
    }
}

// The plot draws the largest values of either sign in every range; its
// scale shows each range that Qwt divides, one of a width above 0 and
// within a double.
void TestPlotElements::edgeYRanges()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(int, scrollWindow);
    QFETCH(QSize, size);
    const Coord2D side(size.width(), size.height());
    PanelFixture panel(side);
    Port *port = panel.addPort("real-input", "in");
    auto *plot = panel.add<PlotElement>(Coord2D(0, 0), side);
    plot->setInputPort(InputPortRef("in"));
    plot->setScrollWindow(scrollWindow);
    plot->setYMinimum(minimum);
    plot->setYMaximum(maximum);
    panel.show();
    // The distance from lowest to max is twice the largest double and overflows to infinity, so
    // drawing has to cope with a span that no double holds.
    for (const double value : {0.0, std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()})
        PanelFixture::feed(port, value);
    QVERIFY(!panel.render().isNull());
    // fabs makes a range with its minimum above its maximum count by its width too. From lowest to
    // max the difference is infinite; such a row ends here, as does one of width 0, with just the
    // drawing checked.
    const double width = std::fabs(maximum - minimum);
    if (width == 0 || std::isinf(width))
        return;
    plotOf(plot)->updateAxes();
    const QwtScaleDiv &div = plotOf(plot)->axisScaleDiv(QwtPlot::yLeft);
    QCOMPARE(div.lowerBound(), minimum);
    QCOMPARE(div.upperBound(), maximum);
}

void TestPlotElements::lineColourDrawsCurve()
{
    PanelFixture panel;
    Port *port = panel.addPort("real-input", "in");
    auto *plot = panel.add<PlotElement>(Coord2D(0, 0), Coord2D(300, 200));
    plot->setInputPort(InputPortRef("in"));
    plot->setLineColor(Qt::red);
    panel.show();
    for (int i = 0; i < 20; ++i)
        PanelFixture::feed(port, i % 2 ? 0.5 : -0.5);

    // Grabs the canvas alone, which keeps axes and labels out of the count. Pure red counts,
    // blended edge pixels do not.
    const QImage image = plotOf(plot)->canvas()->grab().toImage();
    int red = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            red += image.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
    QVERIFY2(red > 50, qPrintable(QString::number(red)));
}

void TestPlotElements::plotterPlacesMarker()
{
    PanelFixture panel;
    Port *x = panel.addPort("integer-input", "x");
    Port *y = panel.addPort("integer-input", "y");
    auto *plotter = panel.add<Plotter2DElement>(Coord2D(0, 0), Coord2D(100, 100));
    plotter->setXInputPort(InputPortRef("x"));
    plotter->setYInputPort(InputPortRef("y"));
    plotter->setBackgroundColor(Qt::white);
    plotter->setMarkerImagePath(panel.image("marker.png", Qt::red, QSize(10, 7)));
    panel.show();

    // Centred on (0, 0): drawn from (-5, -3), partly clipped.
    QImage image = panel.render();
    QCOMPARE(PanelFixture::pixel(image, QPoint(0, 0)), QColor(Qt::red));
    // Ten by seven pixels centred on the origin cover x from -5 to 4 and y from -3 to 3, so (4, 3)
    // is the last marker pixel, while (5, 0) and (0, 4) lie just outside.
    QCOMPARE(PanelFixture::pixel(image, QPoint(4, 3)), QColor(Qt::red));
    QCOMPARE(PanelFixture::pixel(image, QPoint(5, 0)), QColor(Qt::white));
    QCOMPARE(PanelFixture::pixel(image, QPoint(0, 4)), QColor(Qt::white));

    PanelFixture::feed(x, 50);
    PanelFixture::feed(y, 60);
    QCOMPARE(plotter->property("initialX").toInt(), 50);
    image = panel.render();
    // Centred on (50, 60) the marker begins at 50 - 5, 60 - 3 and ends at (54, 63). Its first
    // pixel is expected black and its last red, which pins both corners; white at (0, 0) shows
    // that the old place was repainted.
    QCOMPARE(PanelFixture::pixel(image, QPoint(45, 57)), QColor(Qt::black));
    QCOMPARE(PanelFixture::pixel(image, QPoint(54, 63)), QColor(Qt::red));
    QCOMPARE(PanelFixture::pixel(image, QPoint(0, 0)), QColor(Qt::white));
}

void TestPlotElements::trackerReportsClicks()
{
    PanelFixture panel;
    Port *x = panel.addPort("integer-output", "x");
    Port *y = panel.addPort("integer-output", "y");
    auto *tracker = panel.add<Tracker2DElement>(Coord2D(10, 10), Coord2D(100, 100));
    tracker->setXOutputPort(OutputPortRef("x"));
    tracker->setYOutputPort(OutputPortRef("y"));
    tracker->setBackgroundColor(Qt::white);
    tracker->setMarkerImagePath(panel.image("marker.png", Qt::blue, QSize(5, 5)));
    panel.show();

    QSignalSpy xSpy(tracker, &Tracker2DElement::xChanged);
    QSignalSpy ySpy(tracker, &Tracker2DElement::yChanged);
    // Click positions are relative to the tracker's widget, not to the panel. The second click
    // keeps x at 30 and changes y alone, so x signals once and y twice; it also uses the right
    // button, which must work like the left.
    QTest::mouseClick(tracker->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    QTest::mouseClick(tracker->widget(), Qt::RightButton, Qt::NoModifier, QPoint(30, 55));
    QCOMPARE(xSpy.count(), 1);
    QCOMPARE(xSpy.at(0).at(0).toInt(), 30);
    QCOMPARE(ySpy.count(), 2);
    QCOMPARE(ySpy.at(1).at(0).toInt(), 55);
    QCOMPARE(PanelFixture::output<int>(x), 30);
    QCOMPARE(PanelFixture::output<int>(y), 55);
    QCOMPARE(PanelFixture::pixel(panel.render(), QPoint(10 + 30, 10 + 55)), QColor(Qt::blue));

    // A property write reaches the port as well.
    tracker->setProperty("initialX", 70);
    QCOMPARE(PanelFixture::output<int>(x), 70);
}

void TestPlotElements::markersAtTheEdgesOfInt_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // Centring a marker ten pixels wide on the lowest int would put its left edge 5 below what int
    // holds, so these positions show whether the placing copes with overflow.
    const int lowest = std::numeric_limits<int>::min();
    const int largest = std::numeric_limits<int>::max();
    for (const char *type : {"plotter", "tracker"}) {
        QTest::addRow("%s lowest", type) << type << lowest << lowest;
        QTest::addRow("%s largest", type) << type << largest << largest;
        QTest::addRow("%s apart", type) << type << lowest << largest;
    }
}

// A marker at the edges of int lies far off the element: it draws nothing
// there, wherever the plotter's ports or the tracker's file put it.
void TestPlotElements::markersAtTheEdgesOfInt()
{
    QFETCH(QString, type);
    QFETCH(int, x);
    QFETCH(int, y);
    PanelFixture panel(Coord2D(100, 100));
    Port *xPort = panel.addPort("integer-input", "x");
    Port *yPort = panel.addPort("integer-input", "y");
    Element *element = nullptr;
    // The plotter gets its position through the ports, the tracker through its setters; colour and
    // image then go by property name through the common Element base.
    if (type == "plotter") {
        auto *plotter = panel.add<Plotter2DElement>(Coord2D(0, 0), Coord2D(100, 100));
        plotter->setXInputPort(InputPortRef("x"));
        plotter->setYInputPort(InputPortRef("y"));
        PanelFixture::feed(xPort, x);
        PanelFixture::feed(yPort, y);
        element = plotter;
    } else {
        auto *tracker = panel.add<Tracker2DElement>(Coord2D(0, 0), Coord2D(100, 100));
        tracker->setX(x);
        tracker->setY(y);
        element = tracker;
    }
    element->setProperty("backgroundColor", QColor(Qt::white));
    element->setProperty("markerImagePath", QVariant::fromValue(panel.image("marker.png", Qt::red, QSize(10, 7))));
    // The extreme position has to be kept as given, not clamped to the element.
    QCOMPARE(element->property("initialX").toInt(), x);
    QCOMPARE(element->property("initialY").toInt(), y);
    panel.show();
    const QImage image = panel.render();
    // Steps of 3 cannot miss a marker of 10 by 7 pixels, and the grid includes the outermost rows
    // and columns, 0 and 99.
    for (int px = 0; px < 100; px += 3)
        for (int py = 0; py < 100; py += 3)
            QCOMPARE(PanelFixture::pixel(image, QPoint(px, py)), QColor(Qt::white));
}

ORV_TEST_MAIN(TestPlotElements)
#include "tst_plotelements.moc"
