/*
 * Plays a software-made sine tone by pushing samples into a Qt audio output. The constructor
 * settles the format and ties the output's periodic notify signal to writeData, which fills the
 * free part of the device buffer through fillTone. start must run before anything sounds, as it
 * obtains the device to write to, and setFreq must give a frequency above zero to lift the mute.
 * The running sample index carries the phase from one refill to the next.
 */
#include "Common/AudioOutputStreamer.h"

#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QAudioOutput>

#include <cmath>

namespace {

const double kTwoPi = 6.283185307179586;
// At 44100 one-byte samples per second, 4096 bytes last about 93 ms, so a refill every 50 ms comes
// before the buffer runs dry.
const int kNotifyIntervalMs = 50;
const int kBufferBytes = 4096;

} // namespace

AudioOutputStreamer::AudioOutputStreamer(QObject *parent)
    : QObject(parent)
{
    QAudioFormat format;
    format.setSampleRate(sampleRate_);
    format.setChannelCount(1);
    format.setSampleSize(sampleSize_);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setSampleType(QAudioFormat::SignedInt);

    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultOutputDevice();
    if (!device.isNull() && !device.isFormatSupported(format)) {
        format = device.nearestFormat(format);
        // fillTone computes the phase from this rate, so it must follow the device or the pitch
        // would be off.
        sampleRate_ = format.sampleRate();
    }
    // No device, or a nearest format without a rate: stay silent rather than
    // divide by a zero rate or write through a device that never opens.
    if (!device.isNull() && format.isValid() && sampleRate_ > 0) {
        audio_ = new QAudioOutput(device, format, this);
        audio_->setNotifyInterval(kNotifyIntervalMs);
        audio_->setBufferSize(kBufferBytes);
        connect(audio_, &QAudioOutput::notify, this, &AudioOutputStreamer::writeData);
    }
    setFreq(0);
}

AudioOutputStreamer::~AudioOutputStreamer()
{
    if (audio_)
        audio_->stop();
}

void AudioOutputStreamer::start()
{
    // Only a stopped output is started; a suspended one is left for resume.
    if (!audio_ || audio_->state() != QAudio::StoppedState)
        return;
    sampleIndex_ = 0;
    audioIODevice_ = audio_->start();
    // The period size is asked for after the start, when the output is open; writeData enlarges
    // the buffer if more is free.
    buffer_.resize(qMax(0, audio_->periodSize()));
    writeData();
}

void AudioOutputStreamer::pause()
{
    if (audio_)
        audio_->suspend();
}

void AudioOutputStreamer::resume()
{
    if (audio_)
        audio_->resume();
}

void AudioOutputStreamer::stop()
{
    if (audio_)
        audio_->stop();
}

void AudioOutputStreamer::setFreq(int freq)
{
    // A negative frequency is ignored and the current tone goes on.
    if (freq < 0)
        return;
    omega_ = freq * kTwoPi;
    if (freq == 0) {
        mute_ = true;
    } else if (mute_) {
        // Leaving the mute refills at once instead of waiting for a notify; a change between two
        // audible tones is heard from the next refill on.
        mute_ = false;
        writeData();
    }
}

void AudioOutputStreamer::writeData()
{
    if (mute_ || !audio_ || !audioIODevice_)
        return;
    const int n = audio_->bytesFree();
    if (n <= 0)
        return;
    if (buffer_.size() < n)
        buffer_.resize(n);
    fillTone(buffer_.data(), n, sampleIndex_, omega_, sampleRate_, amplitude_);
    audioIODevice_->write(buffer_.constData(), n);
}

void AudioOutputStreamer::fillTone(char *data, int count, quint32 &sampleIndex, double omega,
                                   int sampleRate, double amplitude)
{
    if (sampleRate <= 0)
        return;
    // Phase advance per sample in radians: 440 Hz at 44100 samples per second gives about 0.0627.
    const double step = omega / sampleRate;
    const quint32 rate = static_cast<quint32>(sampleRate);
    for (int i = 0; i < count; ++i) {
        const quint32 k = sampleIndex % rate;
        // Only the low byte is kept, so -10 becomes 0xF6. An amplitude above 127 would wrap
        // around.
        const qint16 v = static_cast<qint16>(std::sin(k * step) * amplitude);
        data[i] = static_cast<char>(v & 0xff);
        ++sampleIndex;
    }
}
