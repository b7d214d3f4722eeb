/*
 * Holds two colours, an initial state and a boolean port binding for a label that serves as the
 * display. The port drives the public setValue() slot; the other members are set as properties.
 * The colours start invalid, which means no filling.
 */
#ifndef LXGUI_ELEMENTS_PANELELEMENT_H
#define LXGUI_ELEMENTS_PANELELEMENT_H

#include "Elements/Element.h"

#include <QColor>
#include <QPointer>

class QLabel;

// A lamp: a label filled with the active or the inactive colour of a boolean
// input.
class PanelElement : public Element
{
    Q_OBJECT
    Q_CLASSINFO("inputPort", "bool")
    Q_PROPERTY(InputPortRef inputPort READ inputPort WRITE setInputPort)
    Q_PROPERTY(QColor activeColor READ activeColor WRITE setActiveColor)
    Q_PROPERTY(QColor inactiveColor READ inactiveColor WRITE setInactiveColor)
    Q_PROPERTY(bool initialState READ initialState WRITE setInitialState)

public:
    // Invokable so that the element factory can construct it by type name.
    Q_INVOKABLE PanelElement();

    static Type registerType();
    QString type() const override;

    InputPortRef inputPort() const;
    void setInputPort(const InputPortRef &ref);
    const QColor &activeColor() const { return activeColor_; }
    void setActiveColor(const QColor &color);
    const QColor &inactiveColor() const { return inactiveColor_; }
    void setInactiveColor(const QColor &color);
    bool initialState() const { return initialState_; }
    void setInitialState(bool state);

public slots:
    void setValue(bool value);

private:
    QLabel *label() const;

    // Set to null by Qt when the port goes away, which inputPort() reports as an empty reference.
    QPointer<InputPort> inputPort_;
    QColor activeColor_;
    QColor inactiveColor_;
    bool initialState_ = false;
};

#endif
