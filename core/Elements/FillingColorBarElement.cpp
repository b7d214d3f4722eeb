/*
 * Turns an integer into a partly filled rectangle and an optional label, drawn onto a plain
 * widget. A value arrives from the bound port or a direct call, is clamped to the range and
 * schedules a repaint; the event filter then catches the paint event and draws from the stored
 * members. Fill and percentage text both derive from level(), so they agree. The setters keep the
 * minimum no greater than the maximum, which the clamping relies on.
 */
#include "Elements/FillingColorBarElement.h"

#include "Ports/InputPort.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

FillingColorBarElement::FillingColorBarElement()
    : Element(new QWidget)
{
    // A plain QWidget draws no bar of its own; the filter lets this object do so without a widget
    // subclass.
    widget()->installEventFilter(this);
}

Type FillingColorBarElement::registerType()
{
    return _registerType(Type(QStringLiteral("filling-color-bar"), &staticMetaObject));
}

QString FillingColorBarElement::type() const
{
    return QStringLiteral("filling-color-bar");
}

InputPortRef FillingColorBarElement::inputPort() const
{
    return inputPortToRef(inputPort_);
}

void FillingColorBarElement::setInputPort(const InputPortRef &ref)
{
    // Binding without a pair drops the old port's connection; the bar's own
    // valueChanged signal must not be mistaken for the port's.
    setInputPortFromRef(inputPort_, ref, nullptr, nullptr);
    if (inputPort_)
        connect(inputPort_, qOverload<int>(&InputPort::valueChanged), this,
                &FillingColorBarElement::setValue);
}

void FillingColorBarElement::setMinimum(int minimum)
{
    if (minimum == minimum_)
        return;
    // With the initial range of 0 to 1, a request for 10 gives a minimum of 1.
    minimum_ = qMin(minimum, maximum_);
    // The new minimum must be stored first, because setValue() clamps against it. Listeners
    // therefore hear valueChanged before minimumChanged.
    if (value_ < minimum_)
        setValue(minimum_);
    widget()->update();
    emit minimumChanged(minimum_);
}

void FillingColorBarElement::setMaximum(int maximum)
{
    if (maximum == maximum_)
        return;
    maximum_ = qMax(maximum, minimum_);
    // With a range of 0 to 10 and a value of 8, a new maximum of 3 pulls the value down to 3.
    if (value_ > maximum_)
        setValue(maximum_);
    widget()->update();
    emit maximumChanged(maximum_);
}

void FillingColorBarElement::setValue(int value)
{
    if (value == value_)
        return;
    // In a range of 0 to 10, an input of 12 is stored and reported as 10.
    value_ = qMin(qMax(value, minimum_), maximum_);
    widget()->update();
    emit valueChanged(value_);
}

void FillingColorBarElement::setOrientation(Orientations orientation)
{
    orientation_ = orientation;
    widget()->update();
}

void FillingColorBarElement::setFillColor(const QColor &color)
{
    fillColor_ = color;
    widget()->update();
}

void FillingColorBarElement::setBackgroundColor(const QColor &color)
{
    backgroundColor_ = color;
    widget()->update();
}

void FillingColorBarElement::setTextOption(TextOptions option)
{
    textOption_ = option;
    widget()->update();
}

void FillingColorBarElement::setTextFont(const QFont &font)
{
    textFont_ = font;
    widget()->update();
}

void FillingColorBarElement::setTextColor(const QColor &color)
{
    textColor_ = color;
    widget()->update();
}

double FillingColorBarElement::level() const
{
    // In double: maximum - minimum overflows int for wide ranges.
    if (minimum_ >= maximum_)
        return 0.0;
    // The result lies between 0 and 1: with a range of -50 to 150, a value of 0 gives 50 / 200 =
    // 0.25. An empty range has returned above, so the divisor is not zero.
    return (double(value_) - minimum_) / (double(maximum_) - minimum_);
}

QRect FillingColorBarElement::filledRect(const QRect &bar) const
{
    QRect filled = bar;
    switch (orientation_) {
    case TopToBottom:
    case BottomToTop:
        // The fraction is cut off: a bar 50 high at level 0.25 is filled for 12 pixels.
        filled.setHeight(int(bar.height() * level()));
        break;
    case LeftToRight:
    case RightToLeft:
        filled.setWidth(int(bar.width() * level()));
        break;
    }
    // Filling from the right or the bottom moves the rectangle to the far edge: 12 of 50 pixels
    // from the bottom start at 38. The offsets count from 0, so the bar must start at the origin,
    // as the widget's own rectangle does.
    if (orientation_ == RightToLeft)
        filled.moveLeft(bar.width() - filled.width());
    else if (orientation_ == BottomToTop)
        filled.moveTop(bar.height() - filled.height());
    return filled;
}

QString FillingColorBarElement::text() const
{
    switch (textOption_) {
    case Absolute:
        return QStringLiteral("%1").arg(value_);
    case Percentage:
        // No decimals and at least two characters: level 0.256 gives "26%", and 0.05 gives "5%"
        // with a leading blank.
        return QStringLiteral("%1%").arg(level() * 100.0, 2, 'f', 0);
    case NoText:
        break;
    }
    return QString();
}

bool FillingColorBarElement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != widget() || event->type() != QEvent::Paint)
        return false;
    paint();
    // Returning true ends the handling here, so the widget's own paint handler does not run; other
    // events pass through.
    return true;
}

void FillingColorBarElement::paint()
{
    // Qt allows painting on a widget only while it handles a paint event, so changes elsewhere
    // call update() instead of this method.
    QPainter painter(widget());
    const QRect bar = widget()->rect();
    const QRect filled = filledRect(bar);
    // A default QColor is invalid and leaves its part undrawn. The order matters: the fill covers
    // the background, and the text lies on top.
    if (backgroundColor_.isValid())
        painter.fillRect(bar, backgroundColor_);
    if (fillColor_.isValid())
        painter.fillRect(filled, fillColor_);
    if (!filled.isEmpty() && textColor_.isValid()) {
        painter.setPen(textColor_);
        painter.setFont(textFont_);
        painter.drawText(bar, Qt::AlignCenter, text());
    }
}
