#ifndef LXGUI_ELEMENTS_ABSTRACTSLIDERELEMENT_H
#define LXGUI_ELEMENTS_ABSTRACTSLIDERELEMENT_H

#include "Elements/Element.h"

#include <QPointer>

// The value, range and orientation of an element that sets an integer with a
// slider-like widget, and its integer output. The widget is driven through
// the four widgetSet operations and reports back through updateValue; its
// range is the rule that keeps the value inside.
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
    explicit AbstractSliderElement(QWidget *widget);

    virtual void widgetSetValue(int value) = 0;
    virtual int widgetValue() const = 0;
    virtual void widgetSetMinimum(int minimum) = 0;
    virtual void widgetSetMaximum(int maximum) = 0;
    virtual void widgetSetOrientation(Qt::Orientation orientation) = 0;

    // Hands the stored state to the widget; called by each subclass at the
    // end of its constructor.
    void setupProperties();

protected slots:
    void updateValue(int value);

private:
    QPointer<OutputPort> outputPort_;
    int value_ = 0;
    int minimum_ = 0;
    int maximum_ = 1;
    Qt::Orientation orientation_ = Qt::Horizontal;
};

#endif
