/*
 * Checks what elements have in common, using a small test element inside a 600 x 400 panel:
 * placing and sizing within the frame, binding to ports by name, finding images and deleting the
 * widget. Fixture builds the panel, and its feed() sends one exchange buffer through the whole
 * GUI, so a binding is proved by what the element then shows. A port reference is looked up at the
 * moment it is set, so the element must already be in the frame and the port must exist. Deletions
 * can be deferred, so tests flush them before looking at the result.
 */
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/IntInputPort.h"
#include "Ports/IntOutputPort.h"

#include "PanelFixtures.h"
#include "TestElement.h"
#include "TestEnvironment.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// A 600 x 400 panel with input ports "in" and "other" (integers) and an
// integer output "out"; the element is 150 x 30 at (0, 0) in its frame.
struct Fixture
{
    // The folder of this file name is the base for image paths. The casts in the body are
    // unchecked, so each type name has to match the class it is cast to.
    explicit Fixture(const QString &fileName = "/panels/demo.xml") : gui(fileName)
    {
        in = static_cast<IntInputPort *>(LxTest::addPort(gui.inputPortsList(), "integer-input", "in"));
        other = static_cast<IntInputPort *>(LxTest::addPort(gui.inputPortsList(), "integer-input", "other"));
        out = static_cast<IntOutputPort *>(LxTest::addPort(gui.outputPortsList(), "integer-output", "out"));
        gui.frame()->setSize(Coord2D(600, 400));
        element = static_cast<TestElement *>(Element::createElement("test-element"));
        gui.frame()->addElement(element);
        // Set after the frame's size and after the element has joined the frame, because a size is
        // cut to the room the frame offers.
        element->setSize(Coord2D(150, 30));
    }

    // The fields follow the order in which the input ports were added, four little-endian bytes
    // each: feed(42, 7) writes 2a 00 00 00 07 00 00 00. A failing QVERIFY leaves only this helper,
    // and the calling test goes on.
    void feed(qint32 inValue, qint32 otherValue)
    {
        QByteArray buffer(8, '\0');
        qToLittleEndian<qint32>(inValue, buffer.data());
        qToLittleEndian<qint32>(otherValue, buffer.data() + 4);
        QVERIFY(gui.readInput(buffer));
    }

    GUI gui;
    IntInputPort *in;
    IntInputPort *other;
    IntOutputPort *out;
    TestElement *element;
};

} // namespace

class TestElementBase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void positionIsClamped_data();
    void positionIsClamped();
    void sizeIsCut();
    void outsideAFrameNothingIsClamped();
    void unchangedPositionEmitsNothing();
    void bindsInputByName();
    void rebindingDropsTheOldPort();
    void unknownOrOtherDirectionLeavesUnbound();
    void referenceBeforeTheFrameStaysUnbound();
    void deletedPortUnbinds();
    void renamedPortKeepsTheBinding();
    void bindsOutputByName();
    void imagesResolveAgainstThePanel();
    void destructorDeletesTheWidget();
};

void TestElementBase::initTestCase()
{
    // Elements and ports are created from type names, so the types must be registered before the
    // first test builds a Fixture; Qt Test runs initTestCase before the others.
    LxTest::registerTypes();
}

// The furthest position is the frame minus the element: 600 - 150 = 450 across and 400 - 30 = 370
// down. So (500, 390) becomes (450, 370), and negative values become 0.
void TestElementBase::positionIsClamped_data()
{
    QTest::addColumn<Coord2D>("requested");
    QTest::addColumn<Coord2D>("placed");
    QTest::newRow("inside") << Coord2D(10, 20) << Coord2D(10, 20);
    QTest::newRow("past the far edges") << Coord2D(500, 390) << Coord2D(450, 370);
    QTest::newRow("before the near edges") << Coord2D(-10, -10) << Coord2D(0, 0);
    QTest::newRow("exactly fits") << Coord2D(450, 370) << Coord2D(450, 370);
}

void TestElementBase::positionIsClamped()
{
    QFETCH(Coord2D, requested);
    QFETCH(Coord2D, placed);
    Fixture f;
    QSignalSpy spy(f.element, &Element::positionChanged);
    f.element->setPosition(requested);
    QCOMPARE(f.element->position(), placed);
    QCOMPARE(f.element->widget()->pos(), QPoint(placed));
    // A new element sits at (0, 0), so asking for that very position would be no change and emit
    // nothing. The (-10, -10) row ends there too but does emit, since the request differed.
    if (requested != Coord2D(0, 0)) {
        QCOMPARE(spy.count(), 1);
        // The signal carries the position after clamping, not the requested one.
        QCOMPARE(spy.at(0).at(0).value<Coord2D>(), placed);
    }
}

void TestElementBase::sizeIsCut()
{
    Fixture f;
    f.element->setPosition(Coord2D(450, 370));
    QSignalSpy spy(f.element, &Element::sizeChanged);
    // From (450, 370) only 150 x 30 is left before the frame's edges, so the size is cut to what
    // it already was. The signal comes all the same because the request was different.
    f.element->setSize(Coord2D(300, 100));
    QCOMPARE(f.element->size(), Coord2D(150, 30));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<Coord2D>(), Coord2D(150, 30));
    QCOMPARE(f.element->widget()->size(), QSize(150, 30));
    // Minimum and maximum equal the size, which fixes the widget's size.
    QCOMPARE(f.element->widget()->minimumSize(), QSize(150, 30));
    QCOMPARE(f.element->widget()->maximumSize(), QSize(150, 30));

    // An element larger than its frame is placed at 0 and keeps its size.
    f.element->setPosition(Coord2D(0, 0));
    f.element->setSize(Coord2D(700, 500));
    QCOMPARE(f.element->size(), Coord2D(600, 400));
    Fixture g;
    // Shrinking the frame leaves the element at 150 x 30. The furthest position would now be 100 -
    // 150 = -50, and the lower limit of 0 wins.
    g.gui.frame()->setSize(Coord2D(100, 20));
    g.element->setPosition(Coord2D(5, 5));
    QCOMPARE(g.element->position(), Coord2D(0, 0));
    QCOMPARE(g.element->size(), Coord2D(150, 30));
}

// Without a frame there are no limits to apply, so negative positions and very large sizes are
// stored as given.
void TestElementBase::outsideAFrameNothingIsClamped()
{
    QScopedPointer<Element> element(Element::createElement("test-element"));
    QCOMPARE(element->position(), Coord2D(0, 0));
    QCOMPARE(element->size(), Coord2D(0, 0));
    element->setPosition(Coord2D(-50, 5000));
    element->setSize(Coord2D(9000, 3));
    QCOMPARE(element->position(), Coord2D(-50, 5000));
    QCOMPARE(element->size(), Coord2D(9000, 3));
    QVERIFY(element->setProperty("position", QVariant::fromValue(Coord2D(1, 2))));
    QCOMPARE(element->property("position").value<Coord2D>(), Coord2D(1, 2));
    element.reset();
    LxTest::flushDeletions();
}

void TestElementBase::unchangedPositionEmitsNothing()
{
    Fixture f;
    f.element->setPosition(Coord2D(450, 370));
    QSignalSpy position(f.element, &Element::positionChanged);
    QSignalSpy size(f.element, &Element::sizeChanged);
    f.element->setPosition(Coord2D(450, 370));
    f.element->setSize(Coord2D(150, 30));
    QCOMPARE(position.count() + size.count(), 0);

    // A request that differs but clamps back to the stored value still emits.
    f.element->setPosition(Coord2D(460, 370));
    QCOMPARE(position.count(), 1);
    QCOMPARE(f.element->position(), Coord2D(450, 370));
}

void TestElementBase::bindsInputByName()
{
    Fixture f;
    f.element->setProperty("input", QVariant::fromValue(InputPortRef("in")));
    QCOMPARE(f.element->property("input").value<InputPortRef>(), InputPortRef("in"));
    f.feed(42, 7);
    QCOMPARE(f.element->shown(), 42);
    // The count shows that one buffer delivers the value exactly once.
    QCOMPARE(f.element->shownCount(), 1);
}

void TestElementBase::rebindingDropsTheOldPort()
{
    Fixture f;
    f.element->setInput(InputPortRef("in"));
    f.element->setInput(InputPortRef("other"));
    QCOMPARE(f.element->input(), InputPortRef("other"));
    f.feed(42, 7);
    // The old port still received 42 in the same buffer; a 7 with a count of 1 shows that it no
    // longer reaches the element. An empty reference, set next, unbinds altogether.
    QCOMPARE(f.element->shown(), 7);
    QCOMPARE(f.element->shownCount(), 1);

    f.element->setInput(InputPortRef());
    QVERIFY(f.element->input().isNull());
    f.feed(1, 2);
    QCOMPARE(f.element->shownCount(), 1);
}

// Names are case-sensitive, so "In" does not find "in". An input reference is looked up among the
// input ports only and an output reference among the outputs, so a name from the other direction
// finds nothing.
void TestElementBase::unknownOrOtherDirectionLeavesUnbound()
{
    Fixture f;
    f.element->setInput(InputPortRef("In"));
    QVERIFY(f.element->input().isNull());
    f.element->setInput(InputPortRef("out"));
    QVERIFY(f.element->input().isNull());
    f.element->setOutput(OutputPortRef("in"));
    QVERIFY(f.element->output().isNull());
    f.feed(3, 4);
    QCOMPARE(f.element->shownCount(), 0);
}

void TestElementBase::referenceBeforeTheFrameStaysUnbound()
{
    Fixture f;
    auto *element = static_cast<TestElement *>(Element::createElement("test-element"));
    element->setInput(InputPortRef("in"));
    QVERIFY(element->input().isNull());
    f.gui.frame()->addElement(element);
    // The failed reference is not remembered and tried again when the element joins the frame.
    // This is why elements have to be added before their port properties are set.
    QVERIFY(element->input().isNull());
    f.feed(5, 6);
    QCOMPARE(element->shownCount(), 0);
}

void TestElementBase::deletedPortUnbinds()
{
    Fixture f;
    f.element->setInput(InputPortRef("in"));
    f.element->setOutput(OutputPortRef("out"));
    f.gui.inputPortsList()->removePort(f.in);
    f.gui.outputPortsList()->removePort(f.out);
    LxTest::flushDeletions();
    QVERIFY(f.element->input().isNull());
    QVERIFY(f.element->output().isNull());
    f.element->press(3); // no port any more: nothing happens
}

void TestElementBase::renamedPortKeepsTheBinding()
{
    Fixture f;
    f.element->setInput(InputPortRef("in"));
    f.in->setName("speed");
    // The element is bound to the port object, not to its name, and the reference it returns is
    // made from the port's current name.
    QCOMPARE(f.element->input(), InputPortRef("speed"));
    f.feed(8, 9);
    QCOMPARE(f.element->shown(), 8);
}

void TestElementBase::bindsOutputByName()
{
    Fixture f;
    f.element->setProperty("output", QVariant::fromValue(OutputPortRef("out")));
    QCOMPARE(f.element->output(), OutputPortRef("out"));
    f.element->press(-5);
    QCOMPARE(f.out->value(), -5);
    QByteArray buffer(4, '\0');
    // The return value is the number of bytes written, four for the single integer output. The
    // bytes are -5 in two's complement with the lowest byte first.
    QCOMPARE(f.gui.writeOutput(buffer), 4);
    QCOMPARE(buffer, QByteArray::fromHex("fbffffff"));

    // Unbinding disconnects.
    f.element->setOutput(OutputPortRef());
    f.element->press(11);
    QCOMPARE(f.out->value(), -5);
}

void TestElementBase::imagesResolveAgainstThePanel()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage picture(6, 5, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(dir.filePath("lamp.png")));

    // panel.xml itself is never created; only its folder matters for finding lamp.png. The picture
    // is 6 x 5 so that swapped width and height would be noticed.
    Fixture f(dir.filePath("panel.xml"));
    QCOMPARE(f.element->resourcesPath().path(), dir.path());
    f.element->setProperty("image", QVariant::fromValue(ImagePath("lamp.png")));
    QCOMPARE(f.element->pixmap().size(), QSize(6, 5));
    QCOMPARE(f.element->image(), ImagePath("lamp.png"));

    // Outside a frame the working directory is the base.
    QScopedPointer<TestElement> loose(static_cast<TestElement *>(Element::createElement("test-element")));
    QCOMPARE(loose->resourcesPath(), QDir());
    loose->setImage(ImagePath("lamp.png"));
    QVERIFY(loose->pixmap().isNull());
    loose.reset();
    LxTest::flushDeletions();
}

void TestElementBase::destructorDeletesTheWidget()
{
    Element *element = Element::createElement("test-element");
    // QPointer turns null when the widget is destroyed, so the test can see that the widget
    // outlives the element until the deferred deletions are flushed.
    QPointer<QWidget> widget = element->widget();
    delete element;
    QVERIFY(!widget.isNull()); // deleted later
    LxTest::flushDeletions();
    QVERIFY(widget.isNull());
}

ORV_TEST_MAIN(TestElementBase)
#include "tst_element.moc"
