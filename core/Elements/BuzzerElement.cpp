#include "Elements/BuzzerElement.h"

#include "Common/AudioOutputStreamer.h"

#include <QEvent>
#include <QLabel>

#include <climits>
#include <cmath>

BuzzerElement::BuzzerElement()
    : Element(new QLabel)
{
    streamer_ = new AudioOutputStreamer(this);
    label()->installEventFilter(this);
    streamer_->start();
}

Type BuzzerElement::registerType()
{
    return _registerType(Type(QStringLiteral("buzzer"), &staticMetaObject));
}

QString BuzzerElement::type() const
{
    return QStringLiteral("buzzer");
}

QLabel *BuzzerElement::label() const
{
    return static_cast<QLabel *>(widget());
}

InputPortRef BuzzerElement::inputFrequencyPort() const
{
    return inputPortToRef(inputFrequencyPort_);
}

void BuzzerElement::setInputFrequencyPort(const InputPortRef &ref)
{
    setInputPortFromRef(inputFrequencyPort_, ref, SIGNAL(valueChanged(qreal)),
                        SLOT(setFrequency(qreal)));
}

void BuzzerElement::setPlayingImagePath(const ImagePath &path)
{
    if (path == playingImage_.path())
        return;
    playingImage_ = pixmapResource(path);
    showState();
}

void BuzzerElement::setMutedImagePath(const ImagePath &path)
{
    if (path == mutedImage_.path())
        return;
    mutedImage_ = pixmapResource(path);
    showState();
}

void BuzzerElement::setFrequency(qreal frequency)
{
    // The input is in kHz. Clamped into int before the conversion, which
    // is undefined outside it; a value that is not a number changes nothing.
    const double hertz = maxFrequency_ * frequency;
    if (std::isnan(hertz))
        return;
    const int f = int(qBound(double(INT_MIN), std::trunc(hertz), double(INT_MAX)));
    if (f == frequency_)
        return;
    frequency_ = f;
    streamer_->setFreq(f);
}

void BuzzerElement::showState()
{
    label()->setPixmap(muted_ ? mutedImage_.data() : playingImage_.data());
}

bool BuzzerElement::eventFilter(QObject *watched, QEvent *event)
{
    // widget(), not label(): the filter still sees the events of a label
    // that is being destroyed, which is no QLabel any more.
    if (watched != widget())
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        label()->setCursor(Qt::PointingHandCursor);
        return true;
    case QEvent::Leave:
        label()->setCursor(Qt::ArrowCursor);
        return true;
    case QEvent::MouseButtonPress:
        muted_ = !muted_;
        if (muted_)
            streamer_->pause();
        else
            streamer_->resume();
        showState();
        return true;
    default:
        return false;
    }
}
