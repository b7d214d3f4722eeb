// Renders a panel with one element of each type (and captions) offscreen and
// saves it as panel-elements.png beside the test program, or at the path in
// LXGUI_SCREENSHOT. The picture in docs/ is made by this test.

#include "PanelFixture.h"

#include "TestEnvironment.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

// The static helpers paint the pictures that the elements need; the single test slot builds the
// panel row by row, sets the state of its elements, renders once and checks the area of each
// element before it saves the shot.
class TestPanelScreenshot : public QObject
{
    Q_OBJECT

private:
    // Draws a picture of the given size into an image file of the panel
    // folder and returns its reference.
    template<typename Paint>
    static ImagePath picture(const QString &folder, const QString &name, const QSize &size, Paint paint)
    {
        // A new QImage holds uninitialised pixels, so it is cleared to transparent before
        // painting; otherwise the area around a round shape would show garbage. The paint callable
        // receives the painter and a rectangle covering the whole image.
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        // Painting has to end before the image is written to disk.
        painter.end();
        image.save(QDir(folder).filePath(name));
        // The reference holds only the file name, to be looked up in the panel's folder. The
        // folder passed in must therefore be the one the panel reads its resources from.
        return ImagePath(name, ImagePath::XMLFolder);
    }

    // Light above dark makes the button look raised; pressed swaps the direction, dark above
    // light, so it looks pushed in. The shape is inset by 2 pixels on each side, which keeps the 2
    // pixel outline inside the picture.
    static void roundButton(QPainter &p, const QRectF &r, const QColor &color, bool pressed)
    {
        QLinearGradient gradient(r.topLeft(), r.bottomLeft());
        gradient.setColorAt(0, pressed ? color.darker(130) : color.lighter(130));
        gradient.setColorAt(1, pressed ? color.lighter(110) : color.darker(130));
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.setBrush(gradient);
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 8, 8);
    }

    // The gradient uses the lamp's own centre and radius, so the first colour is at the middle and
    // the second is reached exactly at the rim.
    static void led(QPainter &p, const QPointF &centre, double radius, bool on)
    {
        QRadialGradient gradient(centre, radius);
        gradient.setColorAt(0, on ? QColor(255, 240, 120) : QColor(120, 110, 60));
        gradient.setColorAt(1, on ? QColor(230, 160, 0) : QColor(70, 60, 30));
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(gradient);
        p.drawEllipse(centre, radius, radius);
    }

    // Captions are TextElements too, so renderPanel has to tell them from the text element under
    // test when it counts.
    static void caption(PanelFixture &panel, int x, int y, const QString &text)
    {
        auto *label = panel.add<TextElement>(Coord2D(x, y), Coord2D(120, 16));
        QFont font;
        font.setPointSize(8);
        label->setFont(font);
        label->setTextColor(QColor(80, 80, 80));
        label->setInitialText(text);
    }

    // Something other than the window's background is drawn in rect.
    static bool showsSomething(const QImage &image, const QRect &rect, const QColor &background)
    {
        // QRect::right() and bottom() are the last pixels inside the rectangle, hence the <= in
        // both loops. The rectangle has to lie within the image. The scan stops at the first pixel
        // that differs.
        for (int x = rect.left(); x <= rect.right(); ++x)
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                if (image.pixelColor(x, y) != background)
                    return true;
        return false;
    }

private slots:
    void renderPanel();
};

void TestPanelScreenshot::renderPanel()
{
    // The size is checked against the rendered shot further down; change both together. Each
    // element's rectangle must fit inside it: the tracker, the lowest and rightmost, ends at x =
    // 650 and y = 463.
    PanelFixture panel(Coord2D(660, 470));
    // picture() writes into this folder, and the ImagePath values it returns are relative to it.
    const QString folder = panel.gui()->resourcesPath().absolutePath();
    panel.gui()->frame()->setName("Panel elements");

    // Input ports are kept in variables because the test feeds them later. The names have to match
    // the InputPortRef strings used below.
    Port *temperature = panel.addPort("real-input", "temperature");
    Port *alarm = panel.addPort("boolean-input", "alarm");
    Port *angle = panel.addPort("real-input", "angle");
    Port *level = panel.addPort("integer-input", "level");
    Port *signal = panel.addPort("real-input", "signal");
    Port *x = panel.addPort("integer-input", "x");
    Port *y = panel.addPort("integer-input", "y");
    Port *ledOn = panel.addPort("boolean-input", "led");
    // Output ports are only bound to elements by name and not read back, so their pointers are
    // dropped.
    for (const char *name : {"switch", "button", "buttonImage", "buttonLed", "knob"})
        panel.addPort("boolean-output", name);
    panel.addPort("real-output", "rotation");
    for (const char *name : {"slider", "roller", "spinbox", "trackerX", "trackerY"})
        panel.addPort("integer-output", name);

    // Row 1: text, lamp, image, link.
    caption(panel, 10, 8, "text");
    auto *text = panel.add<TextElement>(Coord2D(10, 26), Coord2D(130, 40));
    QFont big;
    big.setPointSize(16);
    big.setBold(true);
    text->setFont(big);
    text->setTextColor(QColor(20, 60, 120));
    text->setBackgroundColor(Qt::white);
    text->setHorizontalAlignment(TextElement::HCenter);
    text->setVerticalAlignment(TextElement::VCenter);
    text->setInputPort(InputPortRef("temperature"));
    // Values are fed while the panel is still hidden; the one render at the end has to show them
    // all.
    PanelFixture::feed(temperature, 21.5);

    caption(panel, 160, 8, "panel (lamp)");
    auto *lamp = panel.add<PanelElement>(Coord2D(160, 26), Coord2D(40, 40));
    lamp->setActiveColor(QColor(220, 30, 30));
    lamp->setInactiveColor(QColor(90, 20, 20));
    lamp->setInputPort(InputPortRef("alarm"));
    PanelFixture::feed(alarm, true);

    caption(panel, 250, 8, "image");
    auto *image = panel.add<ImageElement>(Coord2D(250, 26), Coord2D(48, 48));
    // Three blades at 0, 120 and 240 degrees. Each is an ellipse drawn above the centre, turned
    // around it. save() and restore() undo the translation and rotation, which would otherwise add
    // up from blade to blade.
    image->setActiveImagePath(picture(folder, "fan-on.png", QSize(48, 48), [](QPainter &p, const QRectF &r) {
        p.setPen(QPen(Qt::darkGreen, 2));
        p.setBrush(QColor(150, 230, 150));
        p.drawEllipse(r.adjusted(2, 2, -2, -2));
        p.setBrush(Qt::darkGreen);
        for (int i = 0; i < 3; ++i) {
            p.save();
            p.translate(r.center());
            p.rotate(i * 120);
            p.drawEllipse(QRectF(-5, -20, 10, 18));
            p.restore();
        }
    }));
    // There is no input port here, and only the active picture is set, so the state has to be true
    // for something to appear.
    image->setInitialState(true);

    caption(panel, 340, 8, "link");
    auto *link = panel.add<LinkElement>(Coord2D(340, 26), Coord2D(160, 24));
    link->setUrl(QUrl("https://example.com/manual"));
    link->setText("Operator manual");

    // Row 2: switch, button widget, button image, LED button, knob.
    caption(panel, 10, 95, "switch");
    auto *toggle = panel.add<SwitchElement>(Coord2D(10, 113), Coord2D(60, 30));
    // The outer lambda picks the state and returns a painter function with the signature that
    // picture() calls. The inner one captures the flag by value, since the outer parameter is gone
    // by the time it runs.
    auto switchPicture = [](bool on) {
        return [on](QPainter &p, const QRectF &r) {
            p.setPen(QPen(QColor(60, 60, 60), 1));
            p.setBrush(on ? QColor(60, 170, 80) : QColor(170, 170, 170));
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 14, 14);
            p.setBrush(Qt::white);
            // The knob is 30 - 6 = 24 pixels wide. It starts at x = 3 when off and at 60 - 24 - 3
            // = 33 when on, which leaves 3 pixels on its outer side either way.
            const double d = r.height() - 6;
            p.drawEllipse(QRectF(on ? r.width() - d - 3 : 3, 3, d, d));
        };
    };
    toggle->setOnImagePath(picture(folder, "switch-on.png", QSize(60, 30), switchPicture(true)));
    toggle->setOffImagePath(picture(folder, "switch-off.png", QSize(60, 30), switchPicture(false)));
    toggle->setOutputPort(OutputPortRef("switch"));
    // Without a position, QTest::mouseClick presses and releases at the widget's centre, so the
    // switch is operated as a user would do it.
    QTest::mouseClick(toggle->widget(), Qt::LeftButton);

    caption(panel, 100, 95, "button-widget");
    auto *button = panel.add<ButtonWidgetElement>(Coord2D(100, 113), Coord2D(100, 32));
    button->setText("Start");
    button->setOutputPort(OutputPortRef("button"));

    caption(panel, 230, 95, "button-image");
    auto *imageButton = panel.add<ButtonImageElement>(Coord2D(230, 113), Coord2D(70, 36));
    auto buttonPicture = [](bool pressed) {
        return [pressed](QPainter &p, const QRectF &r) {
            roundButton(p, r, QColor(70, 120, 200), pressed);
            p.setPen(Qt::white);
            p.drawText(r, Qt::AlignCenter, "Stop");
        };
    };
    imageButton->setPressedImagePath(picture(folder, "button-down.png", QSize(70, 36), buttonPicture(true)));
    imageButton->setReleasedImagePath(picture(folder, "button-up.png", QSize(70, 36), buttonPicture(false)));
    imageButton->setOutputPort(OutputPortRef("buttonImage"));

    caption(panel, 330, 95, "buttonled");
    auto *ledButton = panel.add<ButtonLedElement>(Coord2D(330, 113), Coord2D(50, 50));
    // Two flags give four pictures: the first sets the lamp colours, the second the button's
    // shading. In the file names the letter a or i stands for the first and p or r for the second.
    auto ledPicture = [](bool on, bool pressed) {
        return [on, pressed](QPainter &p, const QRectF &r) {
            roundButton(p, r, QColor(150, 150, 150), pressed);
            led(p, r.center(), 11, on);
        };
    };
    const QSize ledSize(50, 50);
    ledButton->setActivePressedImagePath(picture(folder, "led-ap.png", ledSize, ledPicture(true, true)));
    ledButton->setInactivePressedImagePath(picture(folder, "led-ip.png", ledSize, ledPicture(false, true)));
    ledButton->setActiveReleasedImagePath(picture(folder, "led-ar.png", ledSize, ledPicture(true, false)));
    ledButton->setInactiveReleasedImagePath(picture(folder, "led-ir.png", ledSize, ledPicture(false, false)));
    ledButton->setInputPort(InputPortRef("led"));
    ledButton->setOutputPort(OutputPortRef("buttonLed"));
    PanelFixture::feed(ledOn, true);

    caption(panel, 420, 95, "buttonknob");
    auto *knob = panel.add<ButtonKnobElement>(Coord2D(420, 113), Coord2D(64, 64));
    // The gradient's centre is moved 8 pixels up and left, so the light seems to come from there.
    // The red line from the middle towards the top makes the knob's rotation visible, which a
    // plain disc would not.
    auto knobPicture = [](QPainter &p, const QRectF &r) {
        QRadialGradient gradient(r.center() - QPointF(8, 8), r.width() / 2);
        gradient.setColorAt(0, QColor(210, 210, 210));
        gradient.setColorAt(1, QColor(90, 90, 90));
        p.setPen(QPen(QColor(40, 40, 40), 2));
        p.setBrush(gradient);
        p.drawEllipse(r.adjusted(3, 3, -3, -3));
        p.setPen(QPen(QColor(200, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(r.center(), QPointF(r.center().x(), r.top() + 9));
    };
    knob->setReleasedImagePath(picture(folder, "knob.png", QSize(60, 60), knobPicture));
    // Both states use the same drawing; the second call writes knob.png again with identical
    // content.
    knob->setPressedImagePath(picture(folder, "knob.png", QSize(60, 60), knobPicture));
    knob->setOutputPort(OutputPortRef("knob"));
    knob->setRotationOutputPort(OutputPortRef("rotation"));

    caption(panel, 520, 95, "buzzer");
    auto *buzzer = panel.add<BuzzerElement>(Coord2D(520, 113), Coord2D(48, 48));
    auto speaker = [](bool muted) {
        return [muted](QPainter &p, const QRectF &r) {
            p.setPen(QPen(Qt::black, 2));
            p.setBrush(QColor(60, 60, 60));
            QPolygonF cone;
            // The points are fixed coordinates for a 48 by 48 picture and do not scale with r, so
            // a different picture size needs new numbers.
            cone << QPointF(6, 18) << QPointF(16, 18) << QPointF(28, 8) << QPointF(28, 40) << QPointF(16, 30)
                 << QPointF(6, 30);
            p.drawPolygon(cone);
            p.setBrush(Qt::NoBrush);
            if (muted) {
                p.setPen(QPen(QColor(200, 30, 30), 3));
                p.drawLine(QPointF(32, 16), QPointF(44, 32));
                p.drawLine(QPointF(44, 16), QPointF(32, 32));
            } else {
                // QPainter counts arc angles in sixteenths of a degree. Starting at -60 and
                // spanning 120 degrees, both arcs open to the right, away from the cone.
                p.drawArc(QRectF(22, 14, 14, 20), -60 * 16, 120 * 16);
                p.drawArc(QRectF(22, 8, 22, 32), -60 * 16, 120 * 16);
            }
            Q_UNUSED(r);
        };
    };
    buzzer->setPlayingImagePath(picture(folder, "speaker.png", QSize(48, 48), speaker(false)));
    buzzer->setMutedImagePath(picture(folder, "speaker-muted.png", QSize(48, 48), speaker(true)));

    // Row 3: needle, filling bar, slider, roller, spin box.
    caption(panel, 10, 190, "needle");
    // The dial has the same position and size as the needle and is added first, because Qt stacks
    // sibling widgets created later on top.
    auto *dial = panel.add<ImageElement>(Coord2D(10, 208), Coord2D(110, 110));
    dial->setInactiveImagePath(picture(folder, "dial.png", QSize(110, 110), [](QPainter &p, const QRectF &r) {
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.setBrush(Qt::white);
        p.drawEllipse(r.adjusted(2, 2, -2, -2));
        p.translate(r.center());
        // Thirteen ticks in steps of 22.5 degrees cover 270 degrees. QPainter turns clockwise on
        // screen, so they run from 135, lower left, over the top at 270 to 405, lower right,
        // leaving a gap of 90 degrees at the bottom.
        for (int i = 0; i <= 12; ++i) {
            p.save();
            p.rotate(135 + i * 22.5);
            p.drawLine(QPointF(40, 0), QPointF(50, 0));
            p.restore();
        }
    }));
    auto *needle = panel.add<NeedleElement>(Coord2D(10, 208), Coord2D(110, 110));
    needle->setNeedleImagePath(picture(folder, "needle.png", QSize(8, 50), [](QPainter &p, const QRectF &r) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 30));
        QPolygonF shape;
        shape << QPointF(r.center().x(), 0) << QPointF(r.width(), r.height() - 4)
              << QPointF(0, r.height() - 4);
        p.drawPolygon(shape);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(r.center().x(), r.height() - 4), 4, 4);
    }));
    // (4, 46) is the middle of the black hub drawn above: half of the width 8, and 4 pixels up
    // from the height 50. (55, 55) is the dial's centre, so the needle turns around it. Moving the
    // hub in the picture means changing this point too.
    needle->setImagePivotPoint(Coord2D(4, 46));
    needle->setElementPivotPoint(Coord2D(55, 55));
    needle->setInputPort(InputPortRef("angle"));
    // Positive angles turn against the clock, so -35 leans the needle to the right of the top.
    PanelFixture::feed(angle, -35.0);

    caption(panel, 150, 190, "filling-color-bar");
    auto *bar = panel.add<FillingColorBarElement>(Coord2D(150, 208), Coord2D(40, 110));
    bar->setMaximum(100);
    bar->setFillColor(QColor(40, 140, 220));
    bar->setBackgroundColor(Qt::white);
    bar->setTextColor(Qt::black);
    bar->setTextOption(FillingColorBarElement::Percentage);
    bar->setInputPort(InputPortRef("level"));
    // 65 of 100 on a bar 110 pixels high is 71.5, cut to 71 filled rows, with the text 65%.
    PanelFixture::feed(level, 65);

    caption(panel, 260, 190, "slider");
    auto *slider = panel.add<SliderElement>(Coord2D(260, 208), Coord2D(140, 30));
    // For the slider, the roller and the spin box the range is set before the value, so that the
    // value fits whatever range the element starts with.
    slider->setMaximum(100);
    slider->setValue(30);
    slider->setOutputPort(OutputPortRef("slider"));

    caption(panel, 260, 250, "roller");
    auto *roller = panel.add<RollerElement>(Coord2D(260, 268), Coord2D(140, 26));
    roller->setMaximum(100);
    roller->setValue(50);
    roller->setOutputPort(OutputPortRef("roller"));

    caption(panel, 430, 190, "spinbox");
    auto *spinBox = panel.add<SpinBoxElement>(Coord2D(430, 208), Coord2D(80, 30));
    spinBox->setMaximum(999);
    spinBox->setValue(120);
    spinBox->setBackgroundColor(QColor(255, 255, 220));
    spinBox->setOutputPort(OutputPortRef("spinbox"));

    // Row 4: plot, 2-D plotter, 2-D tracker.
    caption(panel, 10, 330, "plot");
    auto *plot = panel.add<PlotElement>(Coord2D(10, 348), Coord2D(300, 115));
    plot->setLineColor(QColor(200, 30, 30));
    plot->setInputPort(InputPortRef("signal"));
    // i / 8.0 runs from 0 to 12.5, just short of two full waves (12.57), with peaks at 0.8. The
    // divisor has to be a floating-point number: i / 8 would give a curve in steps of eight equal
    // samples.
    for (int i = 0; i <= 100; ++i)
        PanelFixture::feed(signal, 0.8 * std::sin(i / 8.0));

    caption(panel, 330, 330, "plotter-2d");
    auto *plotter = panel.add<Plotter2DElement>(Coord2D(330, 348), Coord2D(150, 115));
    plotter->setBackgroundColor(QColor(20, 40, 30));
    plotter->setMarkerImagePath(picture(folder, "dot.png", QSize(14, 14), [](QPainter &p, const QRectF &r) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(80, 255, 120));
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
    }));
    plotter->setXInputPort(InputPortRef("x"));
    plotter->setYInputPort(InputPortRef("y"));
    // Each coordinate has its own port, so placing the marker takes two feeds.
    PanelFixture::feed(x, 100);
    PanelFixture::feed(y, 40);

    caption(panel, 500, 330, "tracker-2d");
    auto *tracker = panel.add<Tracker2DElement>(Coord2D(500, 348), Coord2D(150, 115));
    tracker->setBackgroundColor(Qt::white);
    // No brush is set, and a new QPainter has none, so the circle stays an outline and the widget
    // shows through.
    tracker->setMarkerImagePath(picture(folder, "cross.png", QSize(21, 21), [](QPainter &p, const QRectF &r) {
        p.setPen(QPen(QColor(30, 30, 200), 2));
        p.drawEllipse(r.adjusted(3, 3, -3, -3));
        p.drawLine(QPointF(r.center().x(), 0), QPointF(r.center().x(), r.height()));
        p.drawLine(QPointF(0, r.center().y()), QPointF(r.width(), r.center().y()));
    }));
    tracker->setXOutputPort(OutputPortRef("trackerX"));
    tracker->setYOutputPort(OutputPortRef("trackerY"));
    // The point is relative to the tracker, not to the panel, and has to lie inside its 150 by 115
    // area.
    QTest::mouseClick(tracker->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 70));

    panel.show();
    const QImage shot = panel.render();
    QCOMPARE(shot.size(), QSize(660, 470));
    int elements = 0;
    for (Element *element : panel.gui()->frame()->elements()) {
        // The captions are skipped by type, except for the one text element under test, which is
        // recognised by its pointer.
        if (qobject_cast<TextElement *>(element) && element != text)
            continue; // captions
        ++elements;
        // Element positions are used directly as pixel positions, which works because the shot has
        // exactly the panel's size. The element's type is the failure message, since the loop
        // alone would not tell which one stayed blank.
        const QRect rect(element->position().x(), element->position().y(), element->size().width(),
                         element->size().height());
        QVERIFY2(showsSomething(shot, rect, panel.window()->palette().color(QPalette::Window)),
                 qPrintable(element->type()));
    }
    // An element added to the panel has to raise this number, unless it is a caption.
    QCOMPARE(elements, 19); // the eighteen types and the needle's dial

    const QString path = qEnvironmentVariableIsSet("LXGUI_SCREENSHOT")
        ? qEnvironmentVariable("LXGUI_SCREENSHOT")
        : QDir(QCoreApplication::applicationDirPath()).filePath("panel-elements.png");
    // Reached only when the checks above passed, since a failed QCOMPARE or QVERIFY returns from
    // the test. QImage::save takes the format from the file suffix, so a path given from outside
    // needs one that Qt can write.
    QVERIFY(shot.save(path));
}

// As the Q_OBJECT class is defined in a .cpp, the moc include that follows is needed to link.
ORV_TEST_MAIN(TestPanelScreenshot)
#include "tst_panelscreenshot.moc"
