/*
 * Fits a Qwt wheel to the integer slider base class, which drives it through the three widgetSet
 * overrides.
 */
#ifndef LXGUI_ELEMENTS_ROLLERELEMENT_H
#define LXGUI_ELEMENTS_ROLLERELEMENT_H

#include "Elements/AbstractSliderElement.h"

class QwtWheel;

// A wheel that sets an integer output in whole steps.
class RollerElement : public AbstractSliderElement
{
    Q_OBJECT

public:
    Q_INVOKABLE RollerElement();

    static Type registerType();
    QString type() const override;

protected:
    void widgetSetValue(int value) override;
    void widgetSetRange(int minimum, int maximum) override;
    void widgetSetOrientation(Qt::Orientation orientation) override;

private slots:
    // Cuts the wheel's double to int and calls the base class's updateValue, which this
    // declaration hides.
    void updateValue(double value);

private:
    QwtWheel *wheel() const;
};

#endif
