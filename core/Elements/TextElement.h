/*
 * Describes a label whose text can come from a port of three possible types. The class info names
 * those types, and the three setValue slots match them. Alignment is split into two properties
 * here while Qt keeps one set of flags, so each setter merges its half into the label's flags. The
 * initialText property keeps the configured text even after port values have replaced it on
 * screen.
 */
#ifndef LXGUI_ELEMENTS_TEXTELEMENT_H
#define LXGUI_ELEMENTS_TEXTELEMENT_H

#include "Elements/Element.h"

#include <QColor>
#include <QFont>
#include <QPointer>

class QLabel;

// A label that shows the value of a string, integer or real input.
class TextElement : public Element
{
    Q_OBJECT
    Q_CLASSINFO("inputPort", "QString int double")
    Q_ENUMS(HorizontalAlignment VerticalAlignment)
    Q_PROPERTY(InputPortRef inputPort READ inputPort WRITE setInputPort)
    Q_PROPERTY(QFont font READ font WRITE setFont)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QString initialText READ initialText WRITE setInitialText)
    Q_PROPERTY(HorizontalAlignment horizontalAlignment READ horizontalAlignment WRITE setHorizontalAlignment)
    Q_PROPERTY(VerticalAlignment verticalAlignment READ verticalAlignment WRITE setVerticalAlignment)

public:
    // The bit values of Qt's alignment flags.
    enum HorizontalAlignment { Left = 1, Right = 2, HCenter = 4, Justify = 8 };
    // Kept clear of the horizontal bits so that a plain OR joins both; a value outside 0xe0 would
    // be lost at the next horizontal change.
    enum VerticalAlignment { Top = 32, Bottom = 64, VCenter = 128 };

    Q_INVOKABLE TextElement();

    static Type registerType();
    QString type() const override;

    InputPortRef inputPort() const;
    void setInputPort(const InputPortRef &ref);
    const QFont &font() const { return font_; }
    void setFont(const QFont &font);
    const QColor &textColor() const { return textColor_; }
    void setTextColor(const QColor &color);
    const QColor &backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor &color);
    const QString &initialText() const { return initialText_; }
    void setInitialText(const QString &text);
    HorizontalAlignment horizontalAlignment() const { return hAlignment_; }
    void setHorizontalAlignment(HorizontalAlignment alignment);
    VerticalAlignment verticalAlignment() const { return vAlignment_; }
    void setVerticalAlignment(VerticalAlignment alignment);

public slots:
    // These are overloaded by type, so a connect by function pointer must pick one with qOverload.
    void setValue(int value);
    void setValue(qreal value);
    void setValue(const QString &value);

private:
    QLabel *label() const;

    QPointer<InputPort> inputPort_;
    QFont font_;
    QColor textColor_;
    QColor backgroundColor_;
    QString initialText_;
    // Both defaults must match the alignment that the constructor gives the label separately.
    HorizontalAlignment hAlignment_ = Left;
    VerticalAlignment vAlignment_ = Top;
};

#endif
