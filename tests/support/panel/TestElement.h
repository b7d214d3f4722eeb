/*
 * Declares an element that tests can drive and inspect without a user. Integers from the input
 * port arrive in a slot that records them, while a call to press emits the signal that carries a
 * value to the output port. The port and image properties go through Qt's property system, like
 * those of any other element.
 */
#ifndef LX_TESTS_TESTELEMENT_H
#define LX_TESTS_TESTELEMENT_H

#include "Elements/Element.h"
#include "Ports/InputPort.h"
#include "Ports/OutputPort.h"

#include <QPointer>

// A small concrete element, registered as "test-element": it shows the last
// integer of its input port and sends integers to its output port.
class TestElement : public Element
{
    Q_OBJECT
    Q_PROPERTY(InputPortRef input READ input WRITE setInput)
    Q_PROPERTY(OutputPortRef output READ output WRITE setOutput)
    Q_PROPERTY(ImagePath image READ image WRITE setImage)

public:
    // Invokable so that the constructor can be called through the meta-object that registerType
    // hands over.
    Q_INVOKABLE TestElement();

    QString type() const override;
    static Type registerType();

    InputPortRef input() const { return inputPortToRef(input_); }
    void setInput(const InputPortRef &ref);
    OutputPortRef output() const { return outputPortToRef(output_); }
    void setOutput(const OutputPortRef &ref);

    const ImagePath &image() const { return image_.path(); }
    void setImage(const ImagePath &path) { image_ = pixmapResource(path); }
    const QPixmap &pixmap() const { return image_.data(); }

    // The count tells a repeated value from no new value: showing 5 twice leaves 5 here but raises
    // the count by 2.
    int shown() const { return shown_; }
    int shownCount() const { return shownCount_; }
    void press(int value) { emit pressed(value); }

    using Element::resourcesPath;

signals:
    void pressed(int value);

public slots:
    void show(int value);

private:
    // Guarded pointers: when a port is deleted elsewhere they become null instead of dangling.
    QPointer<InputPort> input_;
    QPointer<OutputPort> output_;
    Resource<QPixmap> image_;
    int shown_ = 0;
    int shownCount_ = 0;
};

#endif
