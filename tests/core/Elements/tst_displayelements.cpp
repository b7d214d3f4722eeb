/*
 * Checks the elements that display something: text, colour lamp, image and link. The first three
 * take values from input ports, so these tests bind a port, feed it an encoded value and look at
 * the label's text or at a rendered pixel. Much of what they pin down is timing, namely whether a
 * changed property shows at once, with the next value or not at all. The link tests replace the
 * desktop's URL handler with a sink, so that a click records an address instead of starting a
 * program.
 */
#include "PanelFixture.h"

#include "TestEnvironment.h"

#include <QDesktopServices>
#include <QLabel>
#include <QSignalSpy>

// Receives the addresses that the desktop would open.
class UrlSink : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by the name given to setUrlHandler, so it must remain a slot
    // called "open" that takes one QUrl.
    void open(const QUrl &url) { opened << url; }
};

class TestDisplayElements : public QObject
{
    Q_OBJECT

private:
    static QLabel *labelOf(Element *element) { return qobject_cast<QLabel *>(element->widget()); }

private slots:
    void textShowsInputValues_data();
    void textShowsInputValues();
    void textIgnoresBooleanInput();
    void textInitialText();
    void textAlignment();
    void textColours();
    void lampColours();
    void lampInactiveColourShownWithNextValue();
    void imageFollowsInput();
    void imageReloadsSamePath();
    void linkEscapesText();
    void linkOpensOnlyWebAndFileAddresses_data();
    void linkOpensOnlyWebAndFileAddresses();
};

// Reals are shown with six significant digits, so pi is cut to 3.14159 and 1e7 switches to
// exponent form. The type held by each QVariant must suit the port type beside it, because it
// decides how the value is encoded.
void TestDisplayElements::textShowsInputValues_data()
{
    QTest::addColumn<QString>("portType");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("real pi") << "real-input" << QVariant(3.14159265) << "3.14159";
    QTest::newRow("real tenth") << "real-input" << QVariant(0.1) << "0.1";
    QTest::newRow("real large") << "real-input" << QVariant(1e7) << "1e+07";
    QTest::newRow("integer") << "integer-input" << QVariant(-5) << "-5";
    QTest::newRow("string") << "string-input" << QVariant(QByteArray("abc")) << "abc";
}

void TestDisplayElements::textShowsInputValues()
{
    QFETCH(QString, portType);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);

    PanelFixture panel;
    Port *port = panel.addPort(portType, "in");
    auto *text = panel.add<TextElement>(Coord2D(0, 0), Coord2D(100, 20));
    // Set through the property system, unlike the direct setter calls in the other text tests, so
    // the conversion from QVariant is covered too.
    text->setProperty("inputPort", QVariant::fromValue(InputPortRef("in")));
    QCOMPARE(text->inputPort().name(), QString("in"));

    // Picks the feed overload that matches the port: text is resized to the port's field, an int
    // or a double is sent as its own bytes. Any other QVariant type would end up in the double
    // branch.
    if (value.type() == QVariant::ByteArray)
        PanelFixture::feed(port, value.toByteArray());
    else if (value.type() == QVariant::Int)
        PanelFixture::feed(port, value.toInt());
    else
        PanelFixture::feed(port, value.toDouble());
    QCOMPARE(labelOf(text)->text(), shown);
}

void TestDisplayElements::textIgnoresBooleanInput()
{
    PanelFixture panel;
    Port *port = panel.addPort("boolean-input", "in");
    auto *text = panel.add<TextElement>(Coord2D(0, 0), Coord2D(100, 20));
    text->setInitialText("idle");
    text->setInputPort(InputPortRef("in"));
    PanelFixture::feed(port, true);
    // The binding itself is accepted, but a boolean value never replaces the initial text.
    QCOMPARE(labelOf(text)->text(), QString("idle"));
}

void TestDisplayElements::textInitialText()
{
    PanelFixture panel;
    Port *port = panel.addPort("integer-input", "in");
    auto *text = panel.add<TextElement>(Coord2D(0, 0), Coord2D(100, 20));
    text->setInputPort(InputPortRef("in"));
    text->setInitialText("start");
    QCOMPARE(labelOf(text)->text(), QString("start"));

    PanelFixture::feed(port, 42);
    // Equal to the initial text already stored, so nothing happens and the 42 stays. A different
    // initial text, as set next, does replace the shown input value.
    text->setInitialText("start");
    QCOMPARE(labelOf(text)->text(), QString("42"));
    text->setInitialText("other");
    QCOMPARE(labelOf(text)->text(), QString("other"));
}

void TestDisplayElements::textAlignment()
{
    PanelFixture panel;
    auto *text = panel.add<TextElement>(Coord2D(0, 0), Coord2D(100, 20));
    QCOMPARE(labelOf(text)->alignment(), Qt::AlignLeft | Qt::AlignTop);
    text->setVerticalAlignment(TextElement::VCenter);
    text->setHorizontalAlignment(TextElement::Right);
    QCOMPARE(labelOf(text)->alignment(), Qt::AlignRight | Qt::AlignVCenter);

    // The enumerations are not metatypes: their properties read as int.
    const QMetaProperty property = text->metaObject()->property(
        text->metaObject()->indexOfProperty("horizontalAlignment"));
    QVERIFY(property.isEnumType());
    QCOMPARE(property.userType(), int(QMetaType::Int));
    // A plain int is enough to write the enumeration property, and the getter then returns the
    // matching enumerator.
    QVERIFY(text->setProperty("verticalAlignment", int(TextElement::Bottom)));
    QCOMPARE(text->verticalAlignment(), TextElement::Bottom);
}

void TestDisplayElements::textColours()
{
    PanelFixture panel;
    auto *text = panel.add<TextElement>(Coord2D(10, 10), Coord2D(100, 20));
    text->setBackgroundColor(Qt::blue);
    text->setTextColor(Qt::yellow);
    panel.show();
    QImage image = panel.render();
    // The label covers x from 10 to 109 and y from 10 to 29, so this point is inside it, near the
    // right edge.
    QCOMPARE(PanelFixture::pixel(image, QPoint(100, 20)), QColor(Qt::blue));
    QCOMPARE(labelOf(text)->palette().color(labelOf(text)->foregroundRole()), QColor(Qt::yellow));

    // An invalid colour means no background: the label stops filling itself and whatever lies
    // behind it shows through.
    text->setBackgroundColor(QColor());
    QVERIFY(!labelOf(text)->autoFillBackground());
    image = panel.render();
    QVERIFY(PanelFixture::pixel(image, QPoint(100, 20)) != QColor(Qt::blue));
}

void TestDisplayElements::lampColours()
{
    PanelFixture panel;
    Port *port = panel.addPort("boolean-input", "lamp");
    auto *lamp = panel.add<PanelElement>(Coord2D(0, 0), Coord2D(30, 30));
    lamp->setInputPort(InputPortRef("lamp"));
    // Initial state true selects the active colour, so this valid inactive colour must not be used
    // in its place while the active one is still unset.
    lamp->setInactiveColor(Qt::darkGreen);
    lamp->setInitialState(true);
    // The active colour is invalid: no fill at all.
    QVERIFY(!labelOf(lamp)->autoFillBackground());

    lamp->setActiveColor(Qt::green);
    panel.show();
    QCOMPARE(PanelFixture::pixel(panel.render(), QPoint(15, 15)), QColor(Qt::green));
    PanelFixture::feed(port, false);
    QCOMPARE(PanelFixture::pixel(panel.render(), QPoint(15, 15)), QColor(Qt::darkGreen));
}

// Changing the inactive colour does not repaint the lamp; the new colour waits for the next value.
// That value may equal the previous one, as the second false does here, so repeated values must
// not be skipped.
void TestDisplayElements::lampInactiveColourShownWithNextValue()
{
    PanelFixture panel;
    Port *port = panel.addPort("boolean-input", "lamp");
    auto *lamp = panel.add<PanelElement>(Coord2D(0, 0), Coord2D(30, 30));
    lamp->setInputPort(InputPortRef("lamp"));
    lamp->setInactiveColor(Qt::red);
    PanelFixture::feed(port, false);
    panel.show();

    lamp->setInactiveColor(Qt::blue);
    QCOMPARE(PanelFixture::pixel(panel.render(), QPoint(15, 15)), QColor(Qt::red));
    PanelFixture::feed(port, false);
    QCOMPARE(PanelFixture::pixel(panel.render(), QPoint(15, 15)), QColor(Qt::blue));
}

void TestDisplayElements::imageFollowsInput()
{
    PanelFixture panel;
    Port *port = panel.addPort("boolean-input", "on");
    auto *image = panel.add<ImageElement>(Coord2D(0, 0), Coord2D(20, 20));
    image->setInputPort(InputPortRef("on"));
    image->setActiveImagePath(panel.image("on.png", Qt::red));
    image->setInactiveImagePath(panel.image("off.png", Qt::gray));
    // The element keeps the path as it was given, relative to the panel folder, and not the
    // absolute location it loaded from.
    QCOMPARE(image->activeImagePath(), ImagePath("on.png", ImagePath::XMLFolder));
    panel.show();

    QCOMPARE(PanelFixture::pixel(panel.render(), QPoint(10, 10)), QColor(Qt::gray));
    PanelFixture::feed(port, true);
    QCOMPARE(PanelFixture::pixel(panel.render(), QPoint(10, 10)), QColor(Qt::red));
    PanelFixture::feed(port, false);
    QCOMPARE(PanelFixture::pixel(panel.render(), QPoint(10, 10)), QColor(Qt::gray));
}

void TestDisplayElements::imageReloadsSamePath()
{
    PanelFixture panel;
    Port *port = panel.addPort("boolean-input", "on");
    auto *image = panel.add<ImageElement>(Coord2D(0, 0), Coord2D(20, 20));
    image->setInputPort(InputPortRef("on"));
    image->setInitialState(true);
    const ImagePath path = panel.image("on.png", Qt::red);
    image->setActiveImagePath(path);
    // Moves the lamp image away from its initial state first. The green pixel at the end can then
    // only appear if setting the path both reads the file again and returns to the active picture.
    PanelFixture::feed(port, false);
    panel.show();

    // The same path again loads the file again and shows the initial state.
    panel.image("on.png", Qt::green);
    image->setActiveImagePath(path);
    QCOMPARE(PanelFixture::pixel(panel.render(), QPoint(10, 10)), QColor(Qt::green));
}

// The label shows rich text, so the user's text has to be escaped or its tags would be
// interpreted. A raw double quote from the URL would end the href attribute early, hence the check
// that it does not occur.
void TestDisplayElements::linkEscapesText()
{
    PanelFixture panel;
    auto *link = panel.add<LinkElement>(Coord2D(0, 0), Coord2D(200, 20));
    link->setUrl(QUrl("http://example.com/a?b=1&c=\"2\""));
    link->setText("<b>Tom & Jerry</b>");
    const QString text = labelOf(link)->text();
    QVERIFY2(text.contains("&lt;b&gt;Tom &amp; Jerry&lt;/b&gt;"), qPrintable(text));
    QVERIFY2(!text.contains("\"2\""), qPrintable(text));
    QCOMPARE(labelOf(link)->textFormat(), Qt::RichText);
    // 13 is Qt::TextBrowserInteraction: text selectable by mouse (1), links usable by mouse (4)
    // and by keyboard (8).
    QCOMPARE(int(labelOf(link)->textInteractionFlags()), 13);

    link->setText(QString());
    // Even with an empty text the label still holds the anchor.
    QVERIFY(labelOf(link)->text().startsWith("<a href="));
}

void TestDisplayElements::linkOpensOnlyWebAndFileAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opened");
    QTest::newRow("http") << "http://example.com/" << true;
    QTest::newRow("https") << "https://example.com/" << true;
    QTest::newRow("file") << "file:///tmp/manual.pdf" << true;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("mailto") << "mailto:someone@example.com" << false;
}

void TestDisplayElements::linkOpensOnlyWebAndFileAddresses()
{
    QFETCH(QString, url);
    QFETCH(bool, opened);

    UrlSink sink;
    const QString scheme = QUrl(url).scheme();
    // The handler is also set for the schemes that must be refused; otherwise a link opened by
    // mistake would go to the desktop and the sink would stay empty.
    QDesktopServices::setUrlHandler(scheme, &sink, "open");

    PanelFixture panel;
    auto *link = panel.add<LinkElement>(Coord2D(0, 0), Coord2D(300, 30));
    link->setUrl(QUrl(url));
    link->setText("Manual of the panel");
    panel.show();

    QLabel *label = labelOf(link);
    // The click has to land on the link text itself, so it goes close to the left edge at half the
    // label's height.
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(10, label->height() / 2));
    // Handlers are global to the application and this one points to a local object. It is removed
    // before the comparisons because a failing QCOMPARE returns from the function at once.
    QDesktopServices::unsetUrlHandler(scheme);
    QCOMPARE(sink.opened.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(sink.opened.first(), QUrl(url));
}

ORV_TEST_MAIN(TestDisplayElements)
#include "tst_displayelements.moc"
