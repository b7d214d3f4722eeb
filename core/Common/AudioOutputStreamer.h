#ifndef LXGUI_COMMON_AUDIOOUTPUTSTREAMER_H
#define LXGUI_COMMON_AUDIOOUTPUTSTREAMER_H

#include <QByteArray>
#include <QObject>

class QAudioOutput;
class QIODevice;

// Synthesises a sine tone in software and pushes it into the default audio
// output. Without a usable output device it stays inert: every operation is
// accepted and nothing is played.
class AudioOutputStreamer : public QObject
{
    Q_OBJECT

public:
    explicit AudioOutputStreamer(QObject *parent = nullptr);
    ~AudioOutputStreamer() override;

    // False when no output device (or no usable format) was found.
    bool hasOutput() const { return audio_ != nullptr; }
    bool isMuted() const { return mute_; }
    int sampleRate() const { return sampleRate_; }
    quint32 sampleIndex() const { return sampleIndex_; }

    // Writes count signed 8-bit samples of the tone with angular frequency
    // omega (rad/s) at sampleRate into data, advancing sampleIndex. The phase
    // restarts once per second, which is seamless for whole-hertz tones.
    static void fillTone(char *data, int count, quint32 &sampleIndex, double omega,
                         int sampleRate, double amplitude);

public slots:
    void start();
    void pause();
    void resume();
    void stop();
    void setFreq(int freq);

private slots:
    void writeData();

private:
    QAudioOutput *audio_ = nullptr;
    QIODevice *audioIODevice_ = nullptr;
    int sampleRate_ = 44100;
    const int sampleSize_ = 8;
    quint32 sampleIndex_ = 0;
    double amplitude_ = 10.0;
    double omega_ = 0.0;
    QByteArray buffer_;
    bool mute_ = true;
};

#endif
