/*
 * Exercises a GUI together with its frame, elements and two port lists, from unpacking an input
 * buffer to closing the window. Many cases build a Panel, whose ports fix the byte layout of the
 * buffers: reading one makes the input ports emit to spies and elements, writing one collects the
 * values held by the output ports. Other cases turn objects into positional refs and back, or
 * remove and reorder them through the GUI. Removed objects are deleted later, so the cases that
 * remove some end by flushing those deletions. The two closing cases open a window and let
 * applicationQuits run the event loop.
 */
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/BoolOutputPort.h"
#include "Ports/IntInputPort.h"
#include "Ports/IntOutputPort.h"
#include "Ports/RealOutputPort.h"

#include "PanelFixtures.h"
#include "RecordingStore.h"
#include "TestElement.h"
#include "TestEnvironment.h"

#include <QFrame>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QtEndian>

namespace {

// A panel built in code the way generated panel code builds it: ports, then
// frame properties, then each element created, added and given properties.
// Inputs: integer A, boolean B, string S (4), real R (17 bytes).
// Outputs: integer I, boolean F, real X (13 bytes).
struct Panel
{
    Panel() : gui("/panels/demo.xml")
    {
        // The order of the addPort calls is the byte layout. A takes bytes 0 to 3, B byte 4, S
        // bytes 5 to 8 and R bytes 9 to 16; inputBuffer hard-codes these offsets, so a port added
        // or moved here must be matched there.
        PortsList *in = gui.inputPortsList();
        LxTest::addPort(in, "integer-input", "A");
        LxTest::addPort(in, "boolean-input", "B");
        LxTest::addPort(in, "string-input", "S", 4);
        LxTest::addPort(in, "real-input", "R");
        PortsList *out = gui.outputPortsList();
        LxTest::addPort(out, "integer-output", "I");
        LxTest::addPort(out, "boolean-output", "F");
        LxTest::addPort(out, "real-output", "X");
        gui.frame()->setName("Demo");
        gui.frame()->setSize(Coord2D(600, 400));
        // Both elements name the same ports, so one read of A must reach two listeners. The ports
        // already exist when the refs name them.
        for (int i = 0; i < 2; ++i) {
            auto *element = static_cast<TestElement *>(Element::createElement("test-element"));
            gui.frame()->addElement(element);
            element->setName(QString("e%1").arg(i));
            element->setProperty("input", QVariant::fromValue(InputPortRef("A")));
            element->setProperty("output", QVariant::fromValue(OutputPortRef("I")));
            elements << element;
        }
    }
    // Looks the port up by its current position, so after a move or removal the same index can
    // give another port. Cases that reorder keep the pointer instead. The cast gives access to the
    // valueChanged signals of InputPort.
    InputPort *input(int i) const { return static_cast<InputPort *>(gui.inputPortsList()->ports().at(i)); }
    Port *output(int i) const { return gui.outputPortsList()->ports().at(i); }

    GUI gui;
    // Plain pointers in creation order, which stays as it is when the frame reorders or removes
    // elements. The list does not own them; they go with the GUI.
    QList<TestElement *> elements;
};

// Builds the 17 bytes that Panel's inputs expect. Keep s to four bytes or fewer: a longer text
// would run into byte 9, where the real is written afterwards. A shorter one leaves zero bytes
// behind it, which end the text.
QByteArray inputBuffer(qint32 a, bool b, const QByteArray &s, double r)
{
    QByteArray buffer(17, '\0');
    qToLittleEndian<qint32>(a, buffer.data());
    buffer[4] = b ? 1 : 0;
    // Replaces as many bytes as it inserts, so the buffer keeps its length and the real still
    // starts at byte 9.
    buffer.replace(5, s.size(), s);
    qToLittleEndian<double>(r, buffer.data() + 9);
    return buffer;
}

// Runs the application's event loop until the application quits; false after
// five seconds.
bool applicationQuits()
{
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Leaving with code 1 is what tells a timeout from an ordinary quit, which makes exec() return
    // 0. The timer is local, so it cannot fire into the event loop of a later test.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(5000);
    return QCoreApplication::exec() == 0;
}

} // namespace

class TestGui : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void unpacksAWholeBuffer();
    void shortInputIsRefusedWhole();
    void packsAWholeBuffer();
    void emptyListsLeaveBuffersAlone();
    void resourcesPathIsTheFileFolder_data();
    void resourcesPathIsTheFileFolder();
    void addPortNamesPerList();
    void refsRoundTrip();
    void refsOutsideTheLists();
    void removeAndMoveDispatch();
    void quitDelayIsNeverNegative();
    void closeStoresPositionAndQuits();
    void userClosingRequestsAndQuits();
    void destructorDeletesEverything();
};

void TestGui::initTestCase()
{
    // The default QSettings constructor finds its storage through these two names, and
    // closeStoresPositionAndQuits reads the saved position that way. Set them before any test
    // touches the settings.
    QCoreApplication::setOrganizationName("Vantreso");
    QCoreApplication::setApplicationName("LxGUITest");
    LxTest::registerTypes();
}

void TestGui::unpacksAWholeBuffer()
{
    Panel panel;
    // valueChanged is overloaded by value type, so each spy has to pick the overload that its port
    // emits.
    QSignalSpy a(panel.input(0), QOverload<int>::of(&InputPort::valueChanged));
    QSignalSpy b(panel.input(1), QOverload<bool>::of(&InputPort::valueChanged));
    QSignalSpy s(panel.input(2), QOverload<const QString &>::of(&InputPort::valueChanged));
    QSignalSpy r(panel.input(3), QOverload<qreal>::of(&InputPort::valueChanged));

    // Bytes after the inputs are ignored.
    QVERIFY(panel.gui.readInput(inputBuffer(-7, true, "ab\0x", 2.25) + "trailing"));
    QCOMPARE(a.count(), 1);
    QCOMPARE(a.at(0).at(0).toInt(), -7);
    QCOMPARE(b.at(0).at(0).toBool(), true);
    QCOMPARE(s.at(0).at(0).toString(), QString("ab"));
    QCOMPARE(r.at(0).at(0).toDouble(), 2.25);
    // The value has travelled from the buffer through port A to both elements, not just to the
    // spy.
    for (const TestElement *element : panel.elements)
        QCOMPARE(element->shown(), -7);

    // "wxyz" fills its four bytes with no NUL after it, so the text must end at the field's edge
    // and not run on into the real.
    QVERIFY(panel.gui.readInput(inputBuffer(9, false, "wxyz", -1.0)));
    QCOMPARE(a.count(), 2);
    QCOMPARE(s.at(1).at(0).toString(), QString("wxyz"));
    QCOMPARE(panel.elements.at(1)->shown(), 9);
}

void TestGui::shortInputIsRefusedWhole()
{
    Panel panel;
    // A good read first gives the ports known values, so a refused read that still changed
    // something would show.
    QVERIFY(panel.gui.readInput(inputBuffer(5, true, "abcd", 1.0)));
    QSignalSpy a(panel.input(0), QOverload<int>::of(&InputPort::valueChanged));
    QSignalSpy r(panel.input(3), QOverload<qreal>::of(&InputPort::valueChanged));

    // 16 bytes are one short of 17. A, B and S would still fit and only R is cut, yet A must not
    // emit either: the size has to be settled before the first port decodes.
    QVERIFY(!panel.gui.readInput(inputBuffer(6, false, "efgh", 2.0).left(16)));
    QVERIFY(!panel.gui.readInput(QByteArray()));
    QCOMPARE(a.count(), 0);
    QCOMPARE(r.count(), 0);
    QCOMPARE(static_cast<IntInputPort *>(panel.input(0))->value(), 5);
    QCOMPARE(panel.elements.at(0)->shown(), 5);
}

void TestGui::packsAWholeBuffer()
{
    Panel panel;
    // Pressing an element sends its value to the port named by its output property, here I; the
    // other two outputs are set directly.
    panel.elements.at(0)->press(-2);
    static_cast<BoolOutputPort *>(panel.output(1))->updateValue(true);
    static_cast<RealOutputPort *>(panel.output(2))->updateValue(1.5);

    // Two bytes longer than the outputs need, with a nonzero fill, so a write past byte 12 would
    // be visible.
    QByteArray buffer(15, '\x77');
    QCOMPARE(panel.gui.writeOutput(buffer), 13);
    // Little-endian fields back to back: -2 gives feffffff, true gives 01 and 1.5 gives
    // 000000000000f83f. The last two bytes keep their fill.
    QCOMPARE(buffer, QByteArray::fromHex("feffffff" "01" "000000000000f83f" "7777"));

    // One byte short of 13: the result is -1 and even the fields that would fit stay unwritten.
    QByteArray tooShort(12, '\x77');
    QCOMPARE(panel.gui.writeOutput(tooShort), -1);
    QCOMPARE(tooShort, QByteArray(12, '\x77'));
}

void TestGui::emptyListsLeaveBuffersAlone()
{
    GUI gui("panel.xml");
    // With no ports zero bytes are needed, so an empty buffer is enough here, while the same
    // buffer is refused by a Panel. Writing likewise reports 0, which is success, unlike -1.
    QVERIFY(gui.readInput(QByteArray()));
    QByteArray buffer("abc");
    QCOMPARE(gui.writeOutput(buffer), 0);
    QCOMPARE(buffer, QByteArray("abc"));
}

void TestGui::resourcesPathIsTheFileFolder_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("folder");
    QTest::newRow("absolute") << "/panels/demo.xml" << "/panels";
    QTest::newRow("relative") << "panels/demo.xml" << "panels";
    // A name without a folder yields the current directory as a dot, not an empty path.
    QTest::newRow("file alone") << "demo.xml" << ".";
}

void TestGui::resourcesPathIsTheFileFolder()
{
    QFETCH(QString, fileName);
    QFETCH(QString, folder);
    GUI gui(fileName);
    QCOMPARE(gui.resourcesPath().path(), folder);
    QCOMPARE(gui.frame()->gui(), &gui);
    QCOMPARE(gui.quitDelay(), 0);
}

void TestGui::addPortNamesPerList()
{
    GUI gui("demo.xml");
    QSignalSpy added(gui.inputPortsList(), &PortsList::portAdded);
    Port *first = gui.addPort("integer-input");
    Port *second = gui.addPort("integer-input");
    Port *output = gui.addPort("real-output");
    // Names are made unique within one list only: the second input becomes "port1", while the
    // first output may be called "port" again.
    QCOMPARE(first->name(), QString("port"));
    QCOMPARE(second->name(), QString("port1"));
    QCOMPARE(output->name(), QString("port"));
    QCOMPARE(first->parent(), gui.inputPortsList());
    QCOMPARE(output->parent(), gui.outputPortsList());
    QCOMPARE(added.count(), 2);

    // Neither a name that is no port type nor the type name of an element creates a port; both
    // give null and leave the lists and the signal count alone.
    QCOMPARE(gui.addPort("integer"), nullptr);
    QCOMPARE(gui.addPort("test-element"), nullptr);
    QCOMPARE(added.count(), 2);
    QCOMPARE(gui.objectsCount(ObjectRef::kInput), 2);
    QCOMPARE(gui.objectsCount(ObjectRef::kOutput), 1);
}

void TestGui::refsRoundTrip()
{
    Panel panel;
    // One object of each kind at least, with all the elements and ports, so the loop below covers
    // each valid index of the panel.
    QList<TypedObject *> objects{panel.gui.frame()};
    for (TestElement *element : panel.elements)
        objects << element;
    for (Port *port : panel.gui.inputPortsList()->ports())
        objects << port;
    for (Port *port : panel.gui.outputPortsList()->ports())
        objects << port;

    // A ref is a kind plus a position in the matching list; the frame is always index 0.
    QCOMPARE(panel.gui.refFromObject(panel.gui.frame()), ObjectRef(ObjectRef::kFrame, 0));
    QCOMPARE(panel.gui.refFromObject(panel.elements.at(1)), ObjectRef(ObjectRef::kElement, 1));
    QCOMPARE(panel.gui.refFromObject(panel.input(3)), ObjectRef(ObjectRef::kInput, 3));
    QCOMPARE(panel.gui.refFromObject(panel.output(2)), ObjectRef(ObjectRef::kOutput, 2));
    for (TypedObject *object : objects)
        QCOMPARE(panel.gui.objectFromRef(panel.gui.refFromObject(object)), object);

    QCOMPARE(panel.gui.objectsCount(ObjectRef::kFrame), 1);
    QCOMPARE(panel.gui.objectsCount(ObjectRef::kElement), 2);
    QCOMPARE(panel.gui.objectsCount(ObjectRef::kInput), 4);
    QCOMPARE(panel.gui.objectsCount(ObjectRef::kOutput), 3);
    QCOMPARE(panel.gui.objectsCount(ObjectRef::kInvalid), 0);
}

void TestGui::refsOutsideTheLists()
{
    Panel panel;
    GUI &gui = panel.gui;
    QCOMPARE(gui.refFromObject(nullptr), ObjectRef());
    IntInputPort loose("loose");
    // The kind comes from the object itself and the index from the list, so a port that belongs to
    // no list still gets kInput, but with -1.
    QCOMPARE(gui.refFromObject(&loose), ObjectRef(ObjectRef::kInput, -1));

    // There is a single frame, so its index is ignored. For the other kinds an index outside the
    // list gives null; 4 is just past the last of the four inputs.
    QCOMPARE(gui.objectFromRef(ObjectRef(ObjectRef::kFrame, 42)), gui.frame());
    QCOMPARE(gui.objectFromRef(ObjectRef(ObjectRef::kElement, 3)), nullptr);
    QCOMPARE(gui.objectFromRef(ObjectRef(ObjectRef::kElement, -1)), nullptr);
    QCOMPARE(gui.objectFromRef(ObjectRef(ObjectRef::kInput, 4)), nullptr);
    QCOMPARE(gui.objectFromRef(ObjectRef(ObjectRef::kOutput, 3)), nullptr);
    QCOMPARE(gui.objectFromRef(ObjectRef()), nullptr);

    TestElement *removed = panel.elements.at(0);
    gui.removeObject(removed);
    // The removed element may still be used here because its deletion is deferred until
    // flushDeletions. Its ref becomes -1 and resolves to null.
    const ObjectRef ref = gui.refFromObject(removed);
    QCOMPARE(ref, ObjectRef(ObjectRef::kElement, -1));
    QCOMPARE(gui.objectFromRef(ref), nullptr);
    // Refs are positions, not identities: with element 0 gone, the next one slides from 1 to 0. A
    // ref kept across a removal can therefore point to another object.
    QCOMPARE(gui.refFromObject(panel.elements.at(1)), ObjectRef(ObjectRef::kElement, 0));
    LxTest::flushDeletions();
}

void TestGui::removeAndMoveDispatch()
{
    Panel panel;
    GUI &gui = panel.gui;
    // The frame and null cannot be moved, nor can the first port go up or the last go down; each
    // returns false.
    QVERIFY(!gui.moveObjectUp(gui.frame()));
    QVERIFY(!gui.moveObjectDown(gui.frame()));
    QVERIFY(!gui.moveObjectUp(nullptr));
    QVERIFY(!gui.moveObjectUp(panel.input(0)));
    QVERIFY(!gui.moveObjectDown(panel.output(2)));

    // Held as a pointer, since panel.input(3) names a different port once R has moved from index 3
    // to 2.
    Port *r = panel.input(3);
    QVERIFY(gui.moveObjectUp(r));
    QCOMPARE(gui.refFromObject(r), ObjectRef(ObjectRef::kInput, 2));
    Port *i = panel.output(0);
    QVERIFY(gui.moveObjectDown(i));
    QCOMPARE(gui.refFromObject(i), ObjectRef(ObjectRef::kOutput, 1));
    QVERIFY(gui.moveObjectDown(panel.elements.at(0)));
    QCOMPARE(gui.frame()->elements().last(), panel.elements.at(0));

    QSignalSpy inputRemoved(gui.inputPortsList(), &PortsList::portRemoved);
    QSignalSpy outputRemoved(gui.outputPortsList(), &PortsList::portRemoved);
    QSignalSpy elementRemoved(gui.frame(), &Frame::elementRemoved);
    // Removing the frame or null does nothing. The counts below show one removal for each list,
    // from the three calls with real members.
    gui.removeObject(gui.frame());
    gui.removeObject(nullptr);
    gui.removeObject(r);
    gui.removeObject(i);
    gui.removeObject(panel.elements.at(1));
    QCOMPARE(inputRemoved.count(), 1);
    QCOMPARE(outputRemoved.count(), 1);
    QCOMPARE(elementRemoved.count(), 1);
    QCOMPARE(gui.objectsCount(ObjectRef::kInput), 3);
    QCOMPARE(gui.objectsCount(ObjectRef::kOutput), 2);
    QCOMPARE(gui.objectsCount(ObjectRef::kElement), 1);
    LxTest::flushDeletions();
}

void TestGui::quitDelayIsNeverNegative()
{
    GUI gui("demo.xml");
    // Negative delays are clamped to 0, the same value a new GUI starts with.
    gui.setQuitDelay(-5);
    QCOMPARE(gui.quitDelay(), 0);
    gui.setQuitDelay(250);
    QCOMPARE(gui.quitDelay(), 250);
}

// The link dropped: the panel goes, and its position is kept. The write may
// wait for another run's lock: the panel is gone from the screen first.
void TestGui::closeStoresPositionAndQuits()
{
    LxTest::RecordingStore store;
    Panel panel;
    // The store needs the window to note whether it was visible at the moment of a write; the
    // expected "(window hidden)" below proves the order of hiding and writing.
    store.setWindow(panel.gui.frame()->qFrame());
    panel.gui.open();
    QVERIFY(QTest::qWaitForWindowExposed(panel.gui.frame()->qFrame()));
    panel.gui.frame()->qFrame()->move(120, 80);
    QSignalSpy closing(&panel.gui, &GUI::closingRequested);
    panel.gui.close();
    // The key begins with the frame name that Panel sets, and there is exactly one write.
    QCOMPARE(store.writes(), QStringList{"Demo/position (window hidden)"});
    QCOMPARE(QSettings().value("Demo/position").toPoint(), QPoint(120, 80));
    // close() ran before the event loop started, and a quit issued outside a running loop has no
    // effect in Qt. Passing here means the quit comes from within the loop, even with a delay of
    // 0.
    QVERIFY(applicationQuits());
    // closingRequested reports a close by the user; GUI::close() must not emit it.
    QCOMPARE(closing.count(), 0);
}

void TestGui::userClosingRequestsAndQuits()
{
    Panel panel;
    panel.gui.setQuitDelay(50);
    panel.gui.open();
    QFrame *window = panel.gui.frame()->qFrame();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QSignalSpy closing(&panel.gui, &GUI::closingRequested);
    QPointer<QFrame> alive(window);

    // Turned on first so the check below can show that closing switches it off. Otherwise Qt could
    // end the application as soon as the last window closes, without waiting out the 50 ms delay.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    window->close();
    QCOMPARE(closing.count(), 1);
    QVERIFY(!window->isVisible());
    QVERIFY(!QGuiApplication::quitOnLastWindowClosed());
    QVERIFY(applicationQuits());
    // Closing hides the window but does not delete it; the frame still holds it after the quit.
    QVERIFY(!alive.isNull());
    QCOMPARE(closing.count(), 1);
}

void TestGui::destructorDeletesEverything()
{
    // On the heap so that it can be destroyed before the checks. The QPointers turn null by
    // themselves when their objects die, which makes them safe to test afterwards.
    auto *panel = new Panel;
    QPointer<Frame> frame = panel->gui.frame();
    QPointer<QFrame> window = frame->qFrame();
    QPointer<Element> element = panel->elements.at(0);
    QPointer<Port> input = panel->input(0);
    QPointer<Port> output = panel->output(0);
    QPointer<PortsList> list = panel->gui.inputPortsList();
    delete panel;
    LxTest::flushDeletions();
    for (const QPointer<QObject> &gone : {QPointer<QObject>(frame), QPointer<QObject>(window),
                                          QPointer<QObject>(element), QPointer<QObject>(input),
                                          QPointer<QObject>(output), QPointer<QObject>(list)})
        QVERIFY(gone.isNull());
}

// The moc include that follows is needed because the Q_OBJECT class is declared in this source
// file and not in a header.
ORV_TEST_MAIN(TestGui)
#include "tst_gui.moc"
