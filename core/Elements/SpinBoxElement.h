/*
 * Holds the value, range and look of a spin box as properties, mirrored in a QSpinBox that the
 * constructor creates. Values entered by the user and values set by property both end in
 * valueChanged, the signal named when the output port is bound. Setters for range and value return
 * early on an unchanged number, while those for font and colours apply theirs each time.
 */
#ifndef LXGUI_ELEMENTS_SPINBOXELEMENT_H
#define LXGUI_ELEMENTS_SPINBOXELEMENT_H

#include "Elements/Element.h"

#include <QColor>
#include <QFont>
#include <QPointer>

class QSpinBox;

// A spin box that sets an integer output.
class SpinBoxElement : public Element
{
    Q_OBJECT
    Q_CLASSINFO("outputPort", "int")
    Q_PROPERTY(OutputPortRef outputPort READ outputPort WRITE setOutputPort)
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum NOTIFY minimumChanged)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum NOTIFY maximumChanged)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)

public:
    Q_INVOKABLE SpinBoxElement();

    static Type registerType();
    QString type() const override;

    OutputPortRef outputPort() const;
    void setOutputPort(const OutputPortRef &ref);
    int minimum() const { return minimum_; }
    void setMinimum(int minimum);
    int maximum() const { return maximum_; }
    void setMaximum(int maximum);
    int value() const { return value_; }
    void setValue(int value);
    const QFont &font() const { return font_; }
    void setFont(const QFont &font);
    const QColor &textColor() const { return textColor_; }
    void setTextColor(const QColor &color);
    const QColor &backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor &color);

signals:
    void minimumChanged(int minimum);
    void maximumChanged(int maximum);
    void valueChanged(int value);

private slots:
    // Called by the box's own signal, so it stores and announces without writing back to the box.
    void updateValue(int value);

private:
    QSpinBox *spinBox() const;

    QPointer<OutputPort> outputPort_;
    int value_ = 0;
    // The constructor writes these defaults to the box; a setter given the same number returns
    // early and relies on that.
    int minimum_ = 0;
    int maximum_ = 1;
    QFont font_;
    QColor textColor_;
    QColor backgroundColor_;
};

#endif
