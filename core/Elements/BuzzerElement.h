/*
 * Ties a bound input port, two images, a mute flag, an integer frequency and an audio streamer
 * together behind one panel element. New frequencies enter through the public slot, and the const
 * getters let other code read the state without changing it.
 */
#ifndef LXGUI_ELEMENTS_BUZZERELEMENT_H
#define LXGUI_ELEMENTS_BUZZERELEMENT_H

#include "Elements/Element.h"

#include <QPixmap>
#include <QPointer>

class AudioOutputStreamer;
class QLabel;

// Sounds a tone whose pitch (in kHz) comes from a real input; a click mutes
// and unmutes it. Shows a speaker image of the current state.
class BuzzerElement : public Element
{
    Q_OBJECT
    Q_CLASSINFO("inputFrequencyPort", "double")
    Q_PROPERTY(InputPortRef inputFrequencyPort READ inputFrequencyPort WRITE setInputFrequencyPort)
    Q_PROPERTY(ImagePath playingImagePath READ playingImagePath WRITE setPlayingImagePath)
    Q_PROPERTY(ImagePath mutedImagePath READ mutedImagePath WRITE setMutedImagePath)

public:
    // Element::createElement() builds elements through the meta-object, which reaches only
    // constructors marked Q_INVOKABLE.
    Q_INVOKABLE BuzzerElement();

    static Type registerType();
    QString type() const override;

    InputPortRef inputFrequencyPort() const;
    void setInputFrequencyPort(const InputPortRef &ref);
    const ImagePath &playingImagePath() const { return playingImage_.path(); }
    void setPlayingImagePath(const ImagePath &path);
    const ImagePath &mutedImagePath() const { return mutedImage_.path(); }
    void setMutedImagePath(const ImagePath &path);

    bool isMuted() const { return muted_; }
    int frequency() const { return frequency_; }
    // The pointer is initialised to null, so a caller must check it before use.
    const AudioOutputStreamer *streamer() const { return streamer_; }

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void setFrequency(qreal frequency);

private:
    QLabel *label() const;
    void showState();

    // Turns null by itself when the port is destroyed, so the element never keeps a dangling port.
    QPointer<InputPort> inputFrequencyPort_;
    Resource<QPixmap> playingImage_;
    Resource<QPixmap> mutedImage_;
    bool muted_ = false;
    AudioOutputStreamer *streamer_ = nullptr;
    int frequency_ = 0;
    const int maxFrequency_ = 1000;
};

#endif
