#ifndef LXGUI_ELEMENTS_PLOTELEMENT_H
#define LXGUI_ELEMENTS_PLOTELEMENT_H

#include "Elements/Element.h"

#include <QColor>
#include <QElapsedTimer>
#include <QPointer>
#include <QVector>

class QwtPlot;
class QwtPlotCurve;

// A strip chart of a real input. With a scroll window of N > 0 it keeps the
// last N samples in a ring and redraws at most every 40 ms; with 0 or less it
// keeps every sample and redraws on each.
class PlotElement : public Element
{
    Q_OBJECT
    Q_CLASSINFO("inputPort", "double")
    Q_ENUMS(YScaleType)
    Q_PROPERTY(InputPortRef inputPort READ inputPort WRITE setInputPort)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor)
    Q_PROPERTY(int scrollWindow READ scrollWindow WRITE setScrollWindow)
    Q_PROPERTY(YScaleType yScaleType READ yScaleType WRITE setYScaleType NOTIFY scaleChanged)
    Q_PROPERTY(double yMinimum READ yMinimum WRITE setYMinimum)
    Q_PROPERTY(double yMaximum READ yMaximum WRITE setYMaximum)

public:
    enum YScaleType { Auto = 0, Manual = 1 };

    Q_INVOKABLE PlotElement();
    ~PlotElement() override;

    static Type registerType();
    QString type() const override;
    // The y range is the user's only on a manual scale.
    bool isPropertyDesignable(const QMetaProperty &property) const override;

    InputPortRef inputPort() const;
    void setInputPort(const InputPortRef &ref);
    const QColor &lineColor() const { return lineColor_; }
    void setLineColor(const QColor &color);
    int scrollWindow() const { return scrollWindow_; }
    void setScrollWindow(int samples);
    YScaleType yScaleType() const { return yScaleType_; }
    void setYScaleType(YScaleType type);
    double yMinimum() const { return yMinimum_; }
    void setYMinimum(double minimum);
    double yMaximum() const { return yMaximum_; }
    void setYMaximum(double maximum);

public slots:
    void addValue(qreal value);

signals:
    void scaleChanged(int type);

private:
    QwtPlot *plot() const;
    bool useAutoScale() const { return scrollWindow_ <= 0; }
    bool useManualScale() const { return yScaleType_ == Manual; }
    // A ring shows its window; the growing mode follows its samples.
    void applyXScale();
    void applyYScale();
    // Applies the scale and redraws: a property changed, no sample comes.
    void showYScale();
    void restart();
    void replot();

    QPointer<InputPort> inputPort_;
    QColor lineColor_;
    int scrollWindow_ = 0;
    YScaleType yScaleType_ = Manual;
    double yMinimum_ = -1.0;
    double yMaximum_ = 1.0;
    QwtPlotCurve *curve_ = nullptr;
    QVector<double> xData_;
    QVector<double> yData_;
    int currentIndex_ = -1;
    QElapsedTimer lastReplot_;
};

#endif
