/*
 * Feeds input buffers through a GUIChannel to a panel that echoes them to its outputs, and reads
 * the output buffers back. Buffers are enqueued from the GUI thread or from a plain std::thread,
 * but the panel takes them on the GUI thread, so nothing arrives until that thread's event loop
 * runs. The echoed pair n and n / 2 shows whether an output buffer is consistent, and the signal
 * of the input port shows whether each buffer arrived and in which order. The rest covers who
 * deletes the panel, and the mutex.
 */
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/IntInputPort.h"
#include "Ports/IntOutputPort.h"
#include "Ports/RealInputPort.h"
#include "Ports/RealOutputPort.h"
#include "Support/GUIChannel.h"
#include "Support/gui_handle.h"

#include "PanelFixtures.h"
#include "TestElement.h"
#include "TestEnvironment.h"

#include <QFrame>
#include <QPointer>
#include <QtEndian>

#include <atomic>
#include <thread>

namespace {

// Inputs: integer "n", real "half", string "tag" (8); outputs: integer "n"
// and real "half". The outputs follow the inputs on the GUI thread, so one
// output buffer always holds a pair n, n / 2 unless it mixes two exchanges.
GUI *makeEchoPanel()
{
    auto *gui = new GUI(QCoreApplication::applicationFilePath());
    PortsList *in = gui->inputPortsList();
    auto *n = static_cast<InputPort *>(LxTest::addPort(in, "integer-input", "n"));
    auto *half = static_cast<InputPort *>(LxTest::addPort(in, "real-input", "half"));
    LxTest::addPort(in, "string-input", "tag", 8);
    PortsList *out = gui->outputPortsList();
    auto *nOut = static_cast<OutputPort *>(LxTest::addPort(out, "integer-output", "n"));
    auto *halfOut = static_cast<OutputPort *>(LxTest::addPort(out, "real-output", "half"));
    QObject::connect(n, QOverload<int>::of(&InputPort::valueChanged), nOut,
                     QOverload<int>::of(&OutputPort::updateValue));
    QObject::connect(half, QOverload<qreal>::of(&InputPort::valueChanged), halfOut,
                     QOverload<qreal>::of(&OutputPort::updateValue));
    gui->frame()->setSize(Coord2D(100, 50));
    auto *element = Element::createElement("test-element");
    gui->frame()->addElement(element);
    // Ties the element to port n, so its shown() tells which value got as far as the panel's
    // elements.
    element->setProperty("input", QVariant::fromValue(InputPortRef("n")));
    return gui;
}

// Input layout of the echo panel: n at 0, half at 4, tag at 12 (20 bytes).
void writeInputs(QByteArray &buffer, qint32 n)
{
    // For n = 3 this writes 3 at 0, 1.5 at 4 and "n3" at 12. data() detaches the array, so a
    // QByteArray copied from this buffer earlier keeps its old bytes.
    qToLittleEndian<qint32>(n, buffer.data());
    qToLittleEndian<double>(n / 2.0, buffer.data() + 4);
    const QByteArray tag = "n" + QByteArray::number(n);
    // Copies at most the 8 bytes of the string port and adds no terminator. The longest tag in
    // use, "n100000", has 7.
    memcpy(buffer.data() + 12, tag.constData(), size_t(qMin(tag.size(), 8)));
}

// Output layout: n at 0, half at 4 (12 bytes).
qint32 outputN(const QByteArray &buffer) { return qFromLittleEndian<qint32>(buffer.constData()); }
double outputHalf(const QByteArray &buffer) { return qFromLittleEndian<double>(buffer.constData() + 4); }

} // namespace

class TestGuiChannel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void buffersBeforeTheFirstExchange();
    void panelWithoutPorts();
    void enqueuedBuffersArriveInOrder();
    void producerThreadFeedsThePanel();
    void deletingTheChannelDeletesThePanel();
    void deleteLaterFromAnotherThread();
    void mutexExcludes();
};

void TestGuiChannel::initTestCase()
{
    LxTest::registerTypes();
    QCOMPARE(sizeof(gui_handle), sizeof(void *));
}

void TestGuiChannel::buffersBeforeTheFirstExchange()
{
    GUIChannel channel(makeEchoPanel());
    // Before any exchange the buffers already have their full size, all zero: 4 + 8 bytes of
    // outputs, and 4 + 8 + 8 of inputs.
    QCOMPARE(channel.read(), QByteArray(12, '\0'));
    QCOMPARE(channel.newInputBuffer(), QByteArray(20, '\0'));
    // Not started: enqueued buffers go nowhere.
    QByteArray input = channel.newInputBuffer();
    writeInputs(input, 3);
    channel.enqueue(input);
    // Gives anything the enqueue might have posted its chance to run; the outputs must be zero
    // even then.
    QCoreApplication::processEvents();
    QCOMPARE(channel.read(), QByteArray(12, '\0'));
}

void TestGuiChannel::panelWithoutPorts()
{
    GUIChannel channel(new GUI("demo.xml"));
    channel.start();
    QVERIFY(channel.read().isEmpty());
    QVERIFY(channel.newInputBuffer().isEmpty());
    channel.enqueue(QByteArray());
    QCoreApplication::processEvents();
    QVERIFY(channel.read().isEmpty());
}

void TestGuiChannel::enqueuedBuffersArriveInOrder()
{
    GUI *gui = makeEchoPanel();
    GUIChannel channel(gui);
    channel.start();
    QVERIFY(gui->frame()->qFrame()->isVisible());
    QList<int> seen;
    connect(static_cast<InputPort *>(gui->inputPortsList()->ports().at(0)),
            QOverload<int>::of(&InputPort::valueChanged), this, [&seen](int v) { seen << v; });

    QByteArray input = channel.newInputBuffer();
    // The repeated 5 must be signalled twice: each buffer counts as an exchange, even when no
    // value changes.
    for (int n : {5, 5, 9}) {
        writeInputs(input, n);
        channel.enqueue(input); // the caller may reuse its buffer at once
    }
    // No event loop has run since the enqueues, so the panel cannot have answered yet.
    QCOMPARE(channel.read(), QByteArray(12, '\0'));
    QTRY_COMPARE(seen, QList<int>({5, 5, 9}));
    const QByteArray output = channel.read();
    QCOMPARE(outputN(output), 9);
    QCOMPARE(outputHalf(output), 4.5);
    QCOMPARE(static_cast<TestElement *>(gui->frame()->elements().at(0))->shown(), 9);
}

void TestGuiChannel::producerThreadFeedsThePanel()
{
    const int count = 100000;
    GUI *gui = makeEchoPanel();
    GUIChannel channel(gui);
    channel.start();

    // Counted on the GUI thread only.
    int received = 0;
    int outOfOrder = 0;
    connect(static_cast<InputPort *>(gui->inputPortsList()->ports().at(0)),
            QOverload<int>::of(&InputPort::valueChanged), this, [&](int v) {
                // Inputs may be neither dropped nor swapped. Taking v as the new reference counts
                // a gap once: after 4, a 6 is out of order, but the 7 that follows is not.
                if (v != received + 1)
                    ++outOfOrder;
                received = v;
            });

    std::atomic<int> mixed{0};
    std::atomic<int> backwards{0};
    std::atomic<bool> finished{false};
    std::thread producer([&] {
        qint32 last = 0;
        auto check = [&](const QByteArray &output) {
            const qint32 n = outputN(output);
            // Halves of integers are exact in a double, so a plain comparison will do. An n of 8
            // beside 3.5 would come from two exchanges.
            if (outputHalf(output) != n / 2.0)
                ++mixed;
            // Outputs may lag, repeat or skip values, but never go back. The zero buffer read
            // before the first exchange passes too, as last starts at 0.
            if (n < last)
                ++backwards;
            last = n;
        };
        for (qint32 n = 1; n <= count; ++n) {
            QByteArray input = channel.newInputBuffer();
            writeInputs(input, n);
            channel.enqueue(input);
            check(channel.read());
        }
        // The panel may still be behind after the last enqueue, so read on until its final answer
        // arrives.
        while (last != count) {
            std::this_thread::yield();
            check(channel.read());
        }
        finished = true;
    });
    // This wait also runs the event loop that feeds the panel. Joining straight away would block
    // that loop, and the producer would wait for count forever.
    QTRY_VERIFY_WITH_TIMEOUT(finished.load(), 240000);
    producer.join();

    QCOMPARE(received, count);
    QCOMPARE(outOfOrder, 0);
    QCOMPARE(mixed.load(), 0);
    QCOMPARE(backwards.load(), 0);
    QCOMPARE(static_cast<TestElement *>(gui->frame()->elements().at(0))->shown(), count);
}

void TestGuiChannel::deletingTheChannelDeletesThePanel()
{
    GUI *gui = makeEchoPanel();
    // A QPointer turns null when its object is destroyed, so the panel and its parts can be
    // checked after the delete.
    QPointer<GUI> panel = gui;
    QPointer<Frame> frame = gui->frame();
    QPointer<Element> element = gui->frame()->elements().at(0);
    QPointer<Port> port = gui->inputPortsList()->ports().at(0);
    auto *channel = new GUIChannel(gui);
    channel->start();
    delete channel;
    LxTest::flushDeletions();
    QVERIFY(panel.isNull());
    QVERIFY(frame.isNull());
    QVERIFY(element.isNull());
    QVERIFY(port.isNull());
}

void TestGuiChannel::deleteLaterFromAnotherThread()
{
    QPointer<GUIChannel> channel = new GUIChannel(makeEchoPanel());
    channel->start();
    // The other thread gets the plain pointer, since the QPointer is cleared on this thread.
    // deleteLater may be called from any thread, but the deletion itself waits for the event loop
    // here.
    GUIChannel *handle = channel.data();
    std::thread caller([handle] {
        QByteArray input = handle->newInputBuffer();
        writeInputs(input, 1);
        handle->enqueue(input);
        handle->deleteLater();
    });
    caller.join();
    QTRY_VERIFY(channel.isNull());
}

void TestGuiChannel::mutexExcludes()
{
    vnMutex mutex;
    long counter = 0;
    auto work = [&] {
        for (int i = 0; i < 100000; ++i) {
            vnLocker locker(&mutex);
            // A plain long on purpose: without mutual exclusion, increments would be lost and the
            // sum would fall short of 200000.
            ++counter;
        }
    };
    std::thread a(work);
    std::thread b(work);
    a.join();
    b.join();
    QCOMPARE(counter, 200000L);
    QVERIFY(mutex.lock());
    mutex.unlock();
}

ORV_TEST_MAIN(TestGuiChannel)
#include "tst_guichannel.moc"
