#ifndef LXGUI_ELEMENTS_ABSTRACTSLIDERELEMENT_H
#define LXGUI_ELEMENTS_ABSTRACTSLIDERELEMENT_H

#include "Elements/Element.h"
#include "Elements/WidgetRange.h"

#include <QPointer>

// The value, range and orientation of an element that sets an integer with a
// slider-like widget, and its integer output. The element keeps its value
// inside its range and drives the widget through the widgetSet operations,
// in the widget's range (WidgetRange); the widget reports the user's moves
// back through updateValue. A value that the element sets itself stays as
// it is, also where the widget can only show its nearest step.
class AbstractSliderElement : public Element
{
    Q_OBJECT
    Q_CLASSINFO("outputPort", "int")
    Q_PROPERTY(OutputPortRef outputPort READ outputPort WRITE setOutputPort)
    Q_PROPERTY(bool vertical READ isVertical WRITE setVertical NOTIFY verticalChanged)
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum NOTIFY minimumChanged)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum NOTIFY maximumChanged)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)

public:
    OutputPortRef outputPort() const;
    void setOutputPort(const OutputPortRef &ref);
    bool isVertical() const { return orientation_ == Qt::Vertical; }
    void setVertical(bool vertical);
    int minimum() const { return minimum_; }
    void setMinimum(int minimum);
    int maximum() const { return maximum_; }
    void setMaximum(int maximum);
    int value() const { return value_; }
    void setValue(int value);

signals:
    void verticalChanged(bool vertical);
    void minimumChanged(int minimum);
    void maximumChanged(int maximum);
    void valueChanged(int value);

protected:
    // widestRange: the widest range that the widget's own arithmetic draws
    // and steps (WidgetRange).
    AbstractSliderElement(QWidget *widget, int widestRange);

    virtual void widgetSetValue(int value) = 0;
    virtual void widgetSetRange(int minimum, int maximum) = 0;
    virtual void widgetSetOrientation(Qt::Orientation orientation) = 0;

    // Hands the stored state to the widget; called by each subclass at the
    // end of its constructor.
    void setupProperties();

protected slots:
    // A value of the widget, which the user moved.
    void updateValue(int widgetValue);

private:
    // The signals that the widget gives while the element drives it are not
    // the user's.
    void applyRange();
    void showValue();

    QPointer<OutputPort> outputPort_;
    WidgetRange range_;
    int value_ = 0;
    int minimum_ = 0;
    int maximum_ = 1;
    Qt::Orientation orientation_ = Qt::Horizontal;
};

#endif
