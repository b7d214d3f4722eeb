/*
 * Fits a QSlider to the shared slider base class, which drives the widget through the three
 * widgetSet overrides.
 */
#ifndef LXGUI_ELEMENTS_SLIDERELEMENT_H
#define LXGUI_ELEMENTS_SLIDERELEMENT_H

#include "Elements/AbstractSliderElement.h"

class QSlider;

// A slider that sets an integer output.
class SliderElement : public AbstractSliderElement
{
    Q_OBJECT

public:
    Q_INVOKABLE SliderElement();

    static Type registerType();
    QString type() const override;

protected:
    void widgetSetValue(int value) override;
    void widgetSetRange(int minimum, int maximum) override;
    void widgetSetOrientation(Qt::Orientation orientation) override;

private:
    // The cast holds because the constructor gives the base a QSlider.
    QSlider *slider() const;
};

#endif
