/*
 * Stores an on/off state that starts off. Mouse presses alone change it: there is a reader, isOn,
 * but no setter. The label shows the pixmap of the present state.
 */
#ifndef LXGUI_ELEMENTS_SWITCHELEMENT_H
#define LXGUI_ELEMENTS_SWITCHELEMENT_H

#include "Elements/Element.h"

#include <QPixmap>
#include <QPointer>

class QLabel;

// An on/off switch that each click toggles; reports to a boolean output.
class SwitchElement : public Element
{
    Q_OBJECT
    Q_CLASSINFO("outputPort", "bool")
    Q_PROPERTY(OutputPortRef outputPort READ outputPort WRITE setOutputPort)
    Q_PROPERTY(ImagePath onImagePath READ onImagePath WRITE setOnImagePath)
    Q_PROPERTY(ImagePath offImagePath READ offImagePath WRITE setOffImagePath)

public:
    Q_INVOKABLE SwitchElement();

    static Type registerType();
    QString type() const override;

    OutputPortRef outputPort() const;
    void setOutputPort(const OutputPortRef &ref);
    const ImagePath &onImagePath() const { return onImage_.path(); }
    void setOnImagePath(const ImagePath &path);
    const ImagePath &offImagePath() const { return offImage_.path(); }
    void setOffImagePath(const ImagePath &path);

    bool isOn() const { return on_; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // Emitted after state and picture have changed, so a slot that calls isOn gets the new value.
    void toggled(bool on);

private:
    QLabel *label() const;
    void showState();

    QPointer<OutputPort> outputPort_;
    bool on_ = false;
    // Both resources are held, so a click swaps pictures without calling pixmapResource again.
    Resource<QPixmap> onImage_;
    Resource<QPixmap> offImage_;
};

#endif
