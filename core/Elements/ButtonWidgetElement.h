/*
 * Declares a button that leaves drawing and mouse handling to QPushButton and therefore, with no
 * event filter, keeps no pressed flag of its own.
 */
#ifndef LXGUI_ELEMENTS_BUTTONWIDGETELEMENT_H
#define LXGUI_ELEMENTS_BUTTONWIDGETELEMENT_H

#include "Elements/Element.h"

#include <QPointer>

class QPushButton;

// A push button; reports true to a boolean output while it is held down.
class ButtonWidgetElement : public Element
{
    Q_OBJECT
    Q_CLASSINFO("outputPort", "bool")
    Q_PROPERTY(OutputPortRef outputPort READ outputPort WRITE setOutputPort)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    // Q_INVOKABLE lets the registered meta-object create the element.
    Q_INVOKABLE ButtonWidgetElement();

    static Type registerType();
    QString type() const override;

    OutputPortRef outputPort() const;
    void setOutputPort(const OutputPortRef &ref);
    const QString &text() const { return text_; }
    void setText(const QString &text);

signals:
    void toggled(bool pressed);
    void textChanged(const QString &text);

private slots:
    // Takes no argument because it serves two signals and asks the button which of them applies.
    void buttonToggled();

private:
    QPushButton *button() const;

    QPointer<OutputPort> outputPort_;
    QString text_;
};

#endif
