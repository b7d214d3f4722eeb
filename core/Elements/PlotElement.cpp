/*
 * Plots incoming samples as a curve against a running sample number. A growing plot appends each
 * sample and redraws at once; a scrolling plot writes into a ring of fixed length and limits how
 * often it redraws. Empty sample buffers mean a fresh start: the next sample sizes them and
 * applies both axis scales. The growing curve reads the buffers directly, while the scrolling one
 * gets ordered copies, so code that clears or resizes the buffers must mind the curve.
 */
#include "Elements/PlotElement.h"

#include "Ports/InputPort.h"

#include <QPen>

#include <cstring>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

namespace {

// Applies to the scrolling plot only.
const qint64 kReplotIntervalMs = 40;
// The x axis of a growing plot until its first sample.
const double kGrowingAxisEnd = 100.0;

} // namespace

PlotElement::PlotElement()
    : Element(new QwtPlot)
{
    curve_ = new QwtPlotCurve(QString());
    curve_->attach(plot());
    applyXScale();
    plot()->setAxisScale(QwtPlot::yLeft, -1.0, 1.0);
    lastReplot_.start();
}

PlotElement::~PlotElement()
{
    curve_->detach();
    delete curve_;
}

Type PlotElement::registerType()
{
    return _registerType(Type(QStringLiteral("plot"), &staticMetaObject));
}

QString PlotElement::type() const
{
    return QStringLiteral("plot");
}

bool PlotElement::isPropertyDesignable(const QMetaProperty &property) const
{
    // The y limits take effect only with a manual scale, so they are offered for editing only
    // then.
    if (std::strcmp(property.name(), "yMinimum") == 0 || std::strcmp(property.name(), "yMaximum") == 0)
        return useManualScale();
    return Element::isPropertyDesignable(property);
}

QwtPlot *PlotElement::plot() const
{
    return static_cast<QwtPlot *>(widget());
}

InputPortRef PlotElement::inputPort() const
{
    return inputPortToRef(inputPort_);
}

void PlotElement::setInputPort(const InputPortRef &ref)
{
    // Binds without connecting, and drops what the old port had connected to this element.
    setInputPortFromRef(inputPort_, ref, nullptr, nullptr);
    if (inputPort_)
        connect(inputPort_, qOverload<qreal>(&InputPort::valueChanged), this, &PlotElement::addValue);
}

void PlotElement::setLineColor(const QColor &color)
{
    lineColor_ = color;
    curve_->setPen(QPen(color));
    plot()->replot();
}

void PlotElement::setScrollWindow(int samples)
{
    // The ring is sized by the first sample after a change, so a new window
    // starts it afresh.
    if (samples != scrollWindow_)
        restart();
    scrollWindow_ = samples;
    applyXScale();
    plot()->replot();
}

void PlotElement::applyXScale()
{
    if (useAutoScale()) {
        // The order matters: setAxisScale() turns auto-scaling off, so auto-scaling must be
        // switched on after it.
        plot()->setAxisScale(QwtPlot::xBottom, 0.0, kGrowingAxisEnd);
        plot()->setAxisAutoScale(QwtPlot::xBottom);
    } else {
        plot()->setAxisScale(QwtPlot::xBottom, 0.0, scrollWindow_);
    }
}

void PlotElement::restart()
{
    // A growing curve points into the buffers, so it must let go of them before they are cleared.
    curve_->setSamples(QVector<QPointF>());
    xData_.clear();
    yData_.clear();
    // -1 marks a ring without samples; the next one goes to index 0 with x 0.
    currentIndex_ = -1;
}

void PlotElement::setYScaleType(YScaleType type)
{
    if (type == yScaleType_)
        return;
    yScaleType_ = type;
    emit scaleChanged(type);
    showYScale();
}

void PlotElement::setYMinimum(double minimum)
{
    if (minimum == yMinimum_)
        return;
    yMinimum_ = minimum;
    // Under another scale type the limit is only stored, and applies once the manual scale is
    // chosen.
    if (useManualScale())
        showYScale();
}

void PlotElement::setYMaximum(double maximum)
{
    if (maximum == yMaximum_)
        return;
    yMaximum_ = maximum;
    if (useManualScale())
        showYScale();
}

void PlotElement::applyYScale()
{
    if (useManualScale())
        plot()->setAxisScale(QwtPlot::yLeft, yMinimum_, yMaximum_);
    else
        plot()->setAxisAutoScale(QwtPlot::yLeft);
}

void PlotElement::showYScale()
{
    applyYScale();
    plot()->replot();
}

void PlotElement::addValue(qreal value)
{
    if (xData_.isEmpty()) {
        if (!useAutoScale()) {
            xData_.fill(0.0, scrollWindow_);
            yData_.fill(0.0, scrollWindow_);
        }
        applyYScale();
        applyXScale();
    }

    if (useAutoScale()) {
        xData_.append(xData_.isEmpty() ? 0.0 : xData_.last() + 1.0);
        yData_.append(value);
        // The curve keeps plain pointers, and append() may move the buffers, so the pointers are
        // handed over again after every sample and before drawing.
        curve_->setRawSamples(xData_.constData(), yData_.constData(), xData_.size());
        plot()->replot();
        return;
    }

    const double x = currentIndex_ < 0 ? 0.0 : xData_.at(currentIndex_) + 1.0;
    // With a window of 4, samples 0 to 3 fill the ring in order; samples 4 and 5 overwrite indexes
    // 0 and 1, leaving x values 4, 5, 2, 3.
    currentIndex_ = (currentIndex_ + 1) % scrollWindow_;
    xData_[currentIndex_] = x;
    yData_[currentIndex_] = value;
    replot();
}

void PlotElement::replot()
{
    // A sample arriving too soon is already in the ring and appears with the next drawing.
    if (lastReplot_.elapsed() <= kReplotIntervalMs)
        return;

    QVector<double> x;
    QVector<double> y;
    // Index 0 holds x 0 until the ring wraps, so a larger x means that older samples follow the
    // current index. For 4, 5, 2, 3 with current index 1, the tail 2, 3 is taken first and then 4,
    // 5. Before wrapping, the tail holds only filler zeros and is left out.
    if (xData_.at(0) > 0.0) {
        x = xData_.mid(currentIndex_ + 1);
        y = yData_.mid(currentIndex_ + 1);
    }
    x += xData_.mid(0, currentIndex_ + 1);
    y += yData_.mid(0, currentIndex_ + 1);

    // The axis starts at the oldest sample and spans the whole window, here 2 to 6.
    plot()->setAxisScale(QwtPlot::xBottom, x.first(), x.first() + scrollWindow_);
    curve_->setSamples(x, y);
    plot()->replot();
    plot()->repaint();
    lastReplot_.restart();
}
