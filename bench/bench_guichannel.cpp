// Exchanges per second through a GUIChannel between a producer thread and the
// GUI thread, next to a bare queued-signal round trip between the same two
// threads carrying buffers of the same size. Goal: the channel reaches at
// least half of the bare round trip.
//
//   bench_guichannel [exchanges]

#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/BoolInputPort.h"
#include "Ports/IntInputPort.h"
#include "Ports/IntOutputPort.h"
#include "Ports/RealInputPort.h"
#include "Ports/RealOutputPort.h"
#include "Ports/StringInputPort.h"
#include "Support/GUIChannel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QtEndian>

#include <cstdio>
#include <cstring>
#include <thread>

namespace {

// Inputs: integer n, real, boolean, string (16): 29 bytes. Outputs: integer
// n and real, following the inputs: 12 bytes.
GUI *makePanel()
{
    auto *gui = new GUI(QCoreApplication::applicationFilePath());
    auto *n = new IntInputPort("n");
    auto *real = new RealInputPort("real");
    gui->inputPortsList()->addPort(n);
    gui->inputPortsList()->addPort(real);
    gui->inputPortsList()->addPort(new BoolInputPort("flag"));
    gui->inputPortsList()->addPort(new StringInputPort("text"));
    auto *nOut = new IntOutputPort("n");
    auto *realOut = new RealOutputPort("real");
    gui->outputPortsList()->addPort(nOut);
    gui->outputPortsList()->addPort(realOut);
    QObject::connect(n, QOverload<int>::of(&InputPort::valueChanged), nOut,
                     QOverload<int>::of(&OutputPort::updateValue));
    QObject::connect(real, QOverload<qreal>::of(&InputPort::valueChanged), realOut,
                     QOverload<qreal>::of(&OutputPort::updateValue));
    return gui;
}

void fill(QByteArray &buffer, qint32 n)
{
    qToLittleEndian<qint32>(n, buffer.data());
    qToLittleEndian<double>(n * 0.5, buffer.data() + 4);
    buffer[12] = char(n & 1);
}

// The producer enqueues every buffer and reads the outputs after each, as the
// generated I/O function does, then waits until the last one came back.
double channelRate(int exchanges)
{
    GUIChannel channel(makePanel());
    channel.start();
    QEventLoop loop;
    QElapsedTimer timer;
    timer.start();
    std::thread producer([&] {
        qint32 last = 0;
        for (qint32 n = 1; n <= exchanges; ++n) {
            QByteArray input = channel.newInputBuffer();
            fill(input, n);
            channel.enqueue(input);
            last = qFromLittleEndian<qint32>(channel.read().constData());
        }
        while (last != exchanges) {
            std::this_thread::yield();
            last = qFromLittleEndian<qint32>(channel.read().constData());
        }
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    loop.exec();
    producer.join();
    return exchanges / (timer.nsecsElapsed() / 1e9);
}

// The bare round trip: the producer thread's object emits a queued signal
// with a buffer to an object on the GUI thread, which answers with a queued
// signal carrying a buffer of the output size.
class Echo : public QObject
{
    Q_OBJECT
public:
    void answer(const QByteArray &input)
    {
        QByteArray output(12, '\0');
        std::memcpy(output.data(), input.constData(), 12);
        emit pong(output);
    }
signals:
    void pong(QByteArray output);
};

class Producer : public QObject
{
    Q_OBJECT
public:
    explicit Producer(int exchanges) : exchanges_(exchanges) {}
    void run()
    {
        for (qint32 n = 1; n <= exchanges_; ++n) {
            QByteArray input(29, '\0');
            fill(input, n);
            emit ping(input);
        }
    }
    void received(const QByteArray &output)
    {
        if (qFromLittleEndian<qint32>(output.constData()) == exchanges_)
            emit done();
    }
signals:
    void ping(QByteArray input);
    void done();

private:
    const int exchanges_;
};

double queuedRoundTripRate(int exchanges)
{
    QThread thread;
    Producer producer(exchanges);
    producer.moveToThread(&thread);
    Echo echo;
    QObject::connect(&producer, &Producer::ping, &echo, &Echo::answer, Qt::QueuedConnection);
    QObject::connect(&echo, &Echo::pong, &producer, &Producer::received, Qt::QueuedConnection);
    QEventLoop loop;
    QObject::connect(&producer, &Producer::done, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread.start();
    QElapsedTimer timer;
    timer.start();
    QMetaObject::invokeMethod(&producer, [&producer] { producer.run(); }, Qt::QueuedConnection);
    loop.exec();
    const double rate = exchanges / (timer.nsecsElapsed() / 1e9);
    thread.quit();
    thread.wait();
    return rate;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int exchanges = argc > 1 ? QByteArray(argv[1]).toInt() : 200000;
    if (exchanges <= 0) {
        std::fprintf(stderr, "usage: bench_guichannel [exchanges > 0]\n");
        return 2;
    }

    // Alternating rounds, best of three each, so that both see the same machine.
    double channel = 0;
    double baseline = 0;
    for (int round = 0; round < 3; ++round) {
        channel = qMax(channel, channelRate(exchanges));
        baseline = qMax(baseline, queuedRoundTripRate(exchanges));
    }
    std::printf("exchanges per run:            %d\n", exchanges);
    std::printf("GUIChannel:                   %12.0f exchanges/s\n", channel);
    std::printf("queued-signal round trip:     %12.0f exchanges/s\n", baseline);
    std::printf("ratio (goal >= 0.50):         %12.2f\n", channel / baseline);
    return 0;
}

#include "bench_guichannel.moc"
