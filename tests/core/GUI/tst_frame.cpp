/*
 * Checks the frame of a GUI: the list of elements it holds, the window that shows them, and the
 * window position kept in QSettings. The tests take the frame from a GUI object, and several fill
 * it with test elements and compare the list with the stacking of the widgets, since the two must
 * change together. Settings outlive a test, so init() clears them before each one. initTestCase()
 * has to set the application names first, because a QSettings built without arguments finds its
 * storage through them.
 */
#include "GUI/Frame.h"
#include "GUI/GUI.h"

#include "PanelFixtures.h"
#include "TestElement.h"
#include "TestEnvironment.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>

namespace {

// The returned list keeps the order of the names even after the frame reorders its own, so e[0]
// stays the element called A. The elements belong to the frame, and a pointer is good until its
// element is removed.
QList<Element *> addElements(Frame *frame, const QStringList &names)
{
    QList<Element *> result;
    for (const QString &name : names) {
        Element *element = Element::createElement("test-element");
        frame->addElement(element);
        element->setName(name);
        result << element;
    }
    return result;
}

QStringList elementNames(const Frame *frame)
{
    QStringList names;
    for (const Element *element : frame->elements())
        names << element->name();
    return names;
}

// The element names in the stacking order of their widgets, bottom first.
QStringList stackingOrder(const Frame *frame)
{
    QStringList names;
    // QWidget::raise() and lower() also move a widget within its parent's children(), so that list
    // gives the real stacking. Children that belong to no element are passed over.
    for (const QObject *child : frame->qFrame()->children()) {
        for (const Element *element : frame->elements()) {
            if (element->widget() == child)
                names << element->name();
        }
    }
    return names;
}

} // namespace

class TestFrame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void newFrame();
    void sizeFixesTheWindow();
    void fullScreenEmitsOnChange();
    void stackingOrderFollowsMoves();
    void movesAtTheEndsFail();
    void addAndRemove();
    void elementAddedToAVisibleWindowIsShown();
    void showUsesTheStoredPosition_data();
    void showUsesTheStoredPosition();
    void positionIsKeptPerFrameName();
};

void TestFrame::initTestCase()
{
    QCoreApplication::setOrganizationName("Vantreso");
    QCoreApplication::setApplicationName("LxGUITest");
    LxTest::registerTypes();
}

void TestFrame::init()
{
    QSettings().clear();
}

void TestFrame::newFrame()
{
    GUI gui("demo.xml");
    Frame *frame = gui.frame();
    QCOMPARE(frame->type(), QString("frame"));
    QVERIFY(frame->name().isEmpty());
    QVERIFY(!frame->isFullScreen());
    QVERIFY(frame->elements().isEmpty());
    QVERIFY(frame->qFrame()->isWindow());
    QVERIFY(!frame->qFrame()->isVisible());
    QCOMPARE(frame->qFrame()->frameStyle(), int(QFrame::NoFrame));
    QCOMPARE(frame->qFrame()->contentsMargins(), QMargins());
}

void TestFrame::sizeFixesTheWindow()
{
    GUI gui("demo.xml");
    Frame *frame = gui.frame();
    QSignalSpy spy(frame, &Frame::sizeChanged);
    // Sets the same size twice, first through the meta-object and then by the setter. Unlike full
    // screen, the size signals on both calls, changed or not.
    QVERIFY(frame->setProperty("size", QVariant::fromValue(Coord2D(600, 400))));
    frame->setSize(Coord2D(600, 400));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).value<Coord2D>(), Coord2D(600, 400));
    QCOMPARE(frame->size(), Coord2D(600, 400));
    // Equal minimum and maximum leave the user no other size to drag the window to.
    QCOMPARE(frame->qFrame()->minimumSize(), QSize(600, 400));
    QCOMPARE(frame->qFrame()->maximumSize(), QSize(600, 400));
    QCOMPARE(frame->property("size").value<Coord2D>(), Coord2D(600, 400));
}

void TestFrame::fullScreenEmitsOnChange()
{
    GUI gui("demo.xml");
    Frame *frame = gui.frame();
    QSignalSpy spy(frame, &Frame::fullScreenChanged);
    frame->setFullScreen(false);
    QCOMPARE(spy.count(), 0);
    frame->setFullScreen(true);
    frame->setFullScreen(true);
    QCOMPARE(spy.count(), 1);
    QVERIFY(frame->isFullScreen());
}

void TestFrame::stackingOrderFollowsMoves()
{
    GUI gui("demo.xml");
    Frame *frame = gui.frame();
    const QList<Element *> e = addElements(frame, {"A", "B", "C"});
    QCOMPARE(elementNames(frame), QStringList({"A", "B", "C"}));
    QCOMPARE(stackingOrder(frame), QStringList({"A", "B", "C"}));
    QSignalSpy up(frame, &Frame::elementMovedUp);
    QSignalSpy down(frame, &Frame::elementMovedDown);

    // Up means towards the front of the list, which is the bottom of the stack: C goes from the
    // top of A, B, C to below B. The signal names the moved element first and the one it changed
    // places with second.
    QVERIFY(frame->moveUp(e[2]));
    QCOMPARE(elementNames(frame), QStringList({"A", "C", "B"}));
    QCOMPARE(stackingOrder(frame), QStringList({"A", "C", "B"}));
    QCOMPARE(up.count(), 1);
    QCOMPARE(up.at(0).at(0).value<Element *>(), e[2]);
    QCOMPARE(up.at(0).at(1).value<Element *>(), e[1]);

    QVERIFY(frame->moveDown(e[0]));
    QCOMPARE(elementNames(frame), QStringList({"C", "A", "B"}));
    QCOMPARE(stackingOrder(frame), QStringList({"C", "A", "B"}));
    QCOMPARE(down.count(), 1);
    QCOMPARE(down.at(0).at(0).value<Element *>(), e[0]);
    QCOMPARE(down.at(0).at(1).value<Element *>(), e[2]);
}

void TestFrame::movesAtTheEndsFail()
{
    GUI gui("demo.xml");
    Frame *frame = gui.frame();
    const QList<Element *> e = addElements(frame, {"A", "B"});
    QScopedPointer<Element> stranger(Element::createElement("test-element"));
    QSignalSpy up(frame, &Frame::elementMovedUp);
    QSignalSpy down(frame, &Frame::elementMovedDown);
    // The first element cannot go up nor the last one down, and an element of no frame cannot move
    // at all; a refused move returns false and sends no signal.
    QVERIFY(!frame->moveUp(e[0]));
    QVERIFY(!frame->moveDown(e[1]));
    QVERIFY(!frame->moveUp(stranger.data()));
    QVERIFY(!frame->moveDown(stranger.data()));
    QCOMPARE(up.count() + down.count(), 0);
    QCOMPARE(elementNames(frame), QStringList({"A", "B"}));
}

void TestFrame::addAndRemove()
{
    GUI gui("demo.xml");
    Frame *frame = gui.frame();
    QSignalSpy added(frame, &Frame::elementAdded);
    QSignalSpy removed(frame, &Frame::elementRemoved);
    const QList<Element *> e = addElements(frame, {"A", "B"});
    QCOMPARE(added.count(), 2);
    // Adding hands the element over: the frame becomes its parent, and the frame's window the
    // parent of its widget.
    QCOMPARE(e[0]->parent(), frame);
    QCOMPARE(e[0]->frame(), frame);
    QCOMPARE(e[0]->gui(), &gui);
    QCOMPARE(e[0]->widget()->parentWidget(), frame->qFrame());

    QScopedPointer<Element> stranger(Element::createElement("test-element"));
    frame->removeElement(stranger.data());
    QCOMPARE(removed.count(), 0);

    // A QPointer turns null when its object dies, so these two can still be asked once e[0] itself
    // dangles.
    QPointer<Element> gone = e[0];
    QPointer<QWidget> widget = e[0]->widget();
    frame->removeElement(e[0]);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(elementNames(frame), QStringList({"B"}));
    // The element leaves the list at once but is deleted later. Its widget is checked after a
    // second round, so a deletion posted while the first one runs still counts.
    LxTest::flushDeletions();
    QVERIFY(gone.isNull());
    LxTest::flushDeletions();
    QVERIFY(widget.isNull());
}

void TestFrame::elementAddedToAVisibleWindowIsShown()
{
    GUI gui("demo.xml");
    Frame *frame = gui.frame();
    frame->setSize(Coord2D(200, 100));
    const QList<Element *> before = addElements(frame, {"A"});
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame->qFrame()));
    QVERIFY(before[0]->widget()->isVisible());
    // Qt keeps a child added to a visible parent hidden until it is shown, so the frame must show
    // B itself; A became visible along with the window.
    const QList<Element *> after = addElements(frame, {"B"});
    QVERIFY(after[0]->widget()->isVisible());
}

void TestFrame::showUsesTheStoredPosition_data()
{
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<bool>("centred");
    QTest::newRow("on the desktop") << QPoint(100, 100) << false;
    // (0, 0) is a null QPoint and still a stored position, so it must not be taken for a missing
    // one.
    QTest::newRow("on the edge") << QPoint(0, 0) << false;
    QTest::newRow("off the desktop") << QPoint(-5000, -5000) << true;
}

void TestFrame::showUsesTheStoredPosition()
{
    QFETCH(QPoint, stored);
    QFETCH(bool, centred);
    // The key is the frame's name followed by /position, so the name set below has to match it.
    QSettings().setValue("Panel1/position", stored);
    GUI gui("demo.xml");
    Frame *frame = gui.frame();
    frame->setName("Panel1");
    frame->setSize(Coord2D(200, 100));
    frame->show();
    QCOMPARE(frame->qFrame()->windowTitle(), QString("Panel1"));
    QVERIFY(frame->qFrame()->isVisible());
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Centring subtracts half of the 200 by 100 window: on a free area of 1920 by 1080 at the
    // origin the centre is (959, 539), and the window goes to (859, 489).
    const QPoint expected = centred ? QPoint(centre.x() - 100, centre.y() - 50) : stored;
    QCOMPARE(frame->qFrame()->pos(), expected);
}

void TestFrame::positionIsKeptPerFrameName()
{
    {
        GUI gui("demo.xml");
        gui.frame()->setName("Panel1");
        gui.frame()->qFrame()->move(30, 40);
        gui.frame()->hideAndSavePosition();
    }
    QCOMPARE(QSettings().value("Panel1/position").toPoint(), QPoint(30, 40));
    {
        GUI gui("demo.xml");
        // This frame has no name, so its position goes under the bare key, apart from that of
        // Panel1.
        gui.frame()->qFrame()->move(7, 8);
        gui.frame()->hideAndSavePosition();
    }
    QCOMPARE(QSettings().value("position").toPoint(), QPoint(7, 8));

    GUI gui("demo.xml");
    gui.frame()->setName("Panel1");
    gui.frame()->show();
    QCOMPARE(gui.frame()->qFrame()->pos(), QPoint(30, 40));

    GUI unnamed("demo.xml");
    unnamed.frame()->show();
    QCOMPARE(unnamed.frame()->qFrame()->pos(), QPoint(7, 8));

    // Without a stored position the window stays where it is.
    GUI other("demo.xml");
    // The (7, 8) of the unnamed frame is still in the settings here; a named frame must not fall
    // back on it.
    other.frame()->setName("Other");
    other.frame()->qFrame()->move(11, 12);
    other.frame()->show();
    QCOMPARE(other.frame()->qFrame()->pos(), QPoint(11, 12));
}

ORV_TEST_MAIN(TestFrame)
#include "tst_frame.moc"
