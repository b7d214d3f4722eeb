/*
 * Checks the streamer from two sides: its playback controls, which must work whatever audio
 * hardware exists, and the static fillTone, which writes one-byte samples into a caller's buffer
 * and needs no streamer object. The tone tests pass the angular frequency, 2 pi times the pitch,
 * and a sample index by reference that carries the position from one call to the next. Pitch is
 * judged by counting sign changes, amplitude by the extreme bytes, and continuity by comparing two
 * successive buffers.
 */
#include "Common/AudioOutputStreamer.h"

#include "TestEnvironment.h"

#include <QByteArray>

class TestAudioOutputStreamer : public QObject
{
    Q_OBJECT

private:
    // Sign changes in one second of a tone: twice its frequency.
    static int zeroCrossings(int frequency, int sampleRate)
    {
        QByteArray samples(sampleRate, '\0');
        quint32 index = 0;
        AudioOutputStreamer::fillTone(samples.data(), samples.size(), index, frequency * 6.283185307179586,
                                      sampleRate, 10.0);
        int crossings = 0;
        int previous = 0;
        for (char sample : samples) {
            const int sign = sample > 0 ? 1 : sample < 0 ? -1 : 0;
            // Zero samples are skipped, so 1, 0, -1 counts as one crossing and the zero at the
            // start of the tone counts as none.
            if (sign != 0 && previous != 0 && sign != previous)
                ++crossings;
            if (sign != 0)
                previous = sign;
        }
        return crossings;
    }

private slots:
    void operationsWorkWithOrWithoutDevice();
    void frequencyMutes();
    void toneKeepsPitchAtAnyRate_data();
    void toneKeepsPitchAtAnyRate();
    void toneIsSignedBytesOfSmallAmplitude();
    void toneRepeatsEverySecond();
    void toneWithoutRateWritesNothing();
};

void TestAudioOutputStreamer::operationsWorkWithOrWithoutDevice()
{
    // The test machines have no audio device: the streamer stays silent and
    // every operation is still accepted.
    AudioOutputStreamer streamer;
    QVERIFY(streamer.sampleRate() > 0);
    streamer.start();
    streamer.setFreq(440);
    streamer.pause();
    streamer.resume();
    streamer.stop();
    streamer.start();
    // Keeps the event loop running for 120 ms, so that an index advancing without a device would
    // show up below.
    QTest::qWait(120);
    if (!streamer.hasOutput())
        QCOMPARE(streamer.sampleIndex(), quint32(0));
}

void TestAudioOutputStreamer::frequencyMutes()
{
    AudioOutputStreamer streamer;
    QVERIFY(streamer.isMuted());
    streamer.setFreq(500);
    QVERIFY(!streamer.isMuted());
    // A negative frequency still unmutes; only the zero below mutes again.
    streamer.setFreq(-3);
    QVERIFY(!streamer.isMuted());
    streamer.setFreq(0);
    QVERIFY(streamer.isMuted());
}

void TestAudioOutputStreamer::toneKeepsPitchAtAnyRate_data()
{
    QTest::addColumn<int>("sampleRate");
    QTest::newRow("44100") << 44100;
    QTest::newRow("48000") << 48000;
    QTest::newRow("8000") << 8000;
}

void TestAudioOutputStreamer::toneKeepsPitchAtAnyRate()
{
    QFETCH(int, sampleRate);
    // A 440 Hz tone changes sign 880 times a second; the slack of 2 allows for crossings lost at
    // the ends of the buffer.
    QVERIFY(qAbs(zeroCrossings(440, sampleRate) - 880) <= 2);
    QVERIFY(qAbs(zeroCrossings(1000, sampleRate) - 2000) <= 2);
}

void TestAudioOutputStreamer::toneIsSignedBytesOfSmallAmplitude()
{
    // At 44100 samples a second, 441 samples last 10 ms: one full period of 100 Hz, so both peaks
    // occur.
    QByteArray samples(441, '\0');
    quint32 index = 0;
    AudioOutputStreamer::fillTone(samples.data(), samples.size(), index, 100 * 6.283185307179586, 44100,
                                  10.0);
    QCOMPARE(index, quint32(441));
    int lowest = 0;
    int highest = 0;
    for (char sample : samples) {
        lowest = qMin(lowest, int(qint8(sample)));
        highest = qMax(highest, int(qint8(sample)));
    }
    // The sample nearest the peak is just under 10, so 9 and -9 show that values are cut toward
    // zero, not rounded.
    QCOMPARE(highest, 9);
    QCOMPARE(lowest, -9);
    QCOMPARE(int(samples.at(0)), 0);
}

void TestAudioOutputStreamer::toneRepeatsEverySecond()
{
    const int rate = 8000;
    QByteArray first(rate, '\0');
    QByteArray second(rate, '\0');
    quint32 index = 0;
    AudioOutputStreamer::fillTone(first.data(), rate, index, 300 * 6.283185307179586, rate, 10.0);
    // Continues from the index the first call left. 300 Hz completes whole cycles in a second, so
    // both buffers must match byte for byte.
    AudioOutputStreamer::fillTone(second.data(), rate, index, 300 * 6.283185307179586, rate, 10.0);
    QCOMPARE(second, first);
}

void TestAudioOutputStreamer::toneWithoutRateWritesNothing()
{
    // The filler and the index of 5 would reveal any write when the rate is 0.
    QByteArray samples(16, 'x');
    quint32 index = 5;
    AudioOutputStreamer::fillTone(samples.data(), samples.size(), index, 1000.0, 0, 10.0);
    QCOMPARE(samples, QByteArray(16, 'x'));
    QCOMPARE(index, quint32(5));
}

ORV_TEST_MAIN(TestAudioOutputStreamer)
#include "tst_audiooutputstreamer.moc"
