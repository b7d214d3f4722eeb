#ifndef LXGUI_ELEMENTS_FILLINGCOLORBARELEMENT_H
#define LXGUI_ELEMENTS_FILLINGCOLORBARELEMENT_H

#include "Elements/Element.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRect>

// A bar filled in proportion to an integer input within [minimum, maximum],
// optionally labelled with the value or the percentage.
//
// The minimum is limited by the maximum in force when it is set (and the
// other way round): a reader that restores both must write the maximum first
// when the stored minimum lies above the current maximum.
class FillingColorBarElement : public Element
{
    Q_OBJECT
    Q_CLASSINFO("inputPort", "int")
    Q_ENUMS(Orientations TextOptions)
    Q_PROPERTY(InputPortRef inputPort READ inputPort WRITE setInputPort)
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum NOTIFY minimumChanged)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum NOTIFY maximumChanged)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(Orientations orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(TextOptions textOption READ textOption WRITE setTextOption)
    Q_PROPERTY(QFont textFont READ textFont WRITE setTextFont)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)

public:
    enum Orientations { TopToBottom = 0, BottomToTop = 1, LeftToRight = 2, RightToLeft = 3 };
    enum TextOptions { NoText = 0, Absolute = 1, Percentage = 2 };

    Q_INVOKABLE FillingColorBarElement();

    static Type registerType();
    QString type() const override;

    InputPortRef inputPort() const;
    void setInputPort(const InputPortRef &ref);
    int minimum() const { return minimum_; }
    void setMinimum(int minimum);
    int maximum() const { return maximum_; }
    void setMaximum(int maximum);
    int value() const { return value_; }
    Orientations orientation() const { return orientation_; }
    void setOrientation(Orientations orientation);
    const QColor &fillColor() const { return fillColor_; }
    void setFillColor(const QColor &color);
    const QColor &backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor &color);
    TextOptions textOption() const { return textOption_; }
    void setTextOption(TextOptions option);
    const QFont &textFont() const { return textFont_; }
    void setTextFont(const QFont &font);
    const QColor &textColor() const { return textColor_; }
    void setTextColor(const QColor &color);

    // The filled part of a bar of the given rectangle, and the text drawn on
    // it (empty for none).
    double level() const;
    QRect filledRect(const QRect &bar) const;
    QString text() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void setValue(int value);

signals:
    void minimumChanged(int minimum);
    void maximumChanged(int maximum);
    void valueChanged(int value);

private:
    void paint();

    QPointer<InputPort> inputPort_;
    int value_ = 0;
    int minimum_ = 0;
    int maximum_ = 1;
    Orientations orientation_ = BottomToTop;
    TextOptions textOption_ = NoText;
    QFont textFont_;
    QColor textColor_;
    QColor backgroundColor_;
    QColor fillColor_;
};

#endif
