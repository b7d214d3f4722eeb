#ifndef LXGUI_TESTS_PANELFIXTURE_H
#define LXGUI_TESTS_PANELFIXTURE_H

// A panel in a temporary folder for element tests: ports are created by type
// name, elements are added to the frame before their properties are set (as
// panel files and generated code do), values enter through the ports' own
// decoding and leave through their encoding, and the window can be rendered.

#include "Common/SetupTypes.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"

#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

class PanelFixture
{
public:
    explicit PanelFixture(const Coord2D &frameSize = Coord2D(400, 300))
    {
        SetupGUITypes();
        gui_.reset(new GUI(dir_.filePath(QStringLiteral("panel.xml"))));
        gui_->frame()->setSize(frameSize);
    }

    GUI *gui() const { return gui_.get(); }
    QFrame *window() const { return gui_->frame()->qFrame(); }

    template<typename T>
    T *add(const Coord2D &position, const Coord2D &size)
    {
        T *element = new T;
        gui_->frame()->addElement(element);
        element->setPosition(position);
        element->setSize(size);
        return element;
    }

    Port *addPort(const QString &type, const QString &name)
    {
        Port *port = Port::createPort(type, name, nullptr);
        (port->isInput() ? gui_->inputPortsList() : gui_->outputPortsList())->addPort(port);
        return port;
    }

    // Hands one input port a value encoded as in an exchange buffer.
    static void feed(Port *port, int value) { feedBytes(port, &value, sizeof value); }
    static void feed(Port *port, double value) { feedBytes(port, &value, sizeof value); }
    static void feed(Port *port, bool value)
    {
        const char byte = value ? 1 : 0;
        feedBytes(port, &byte, 1);
    }
    static void feed(Port *port, const QByteArray &text)
    {
        QByteArray field = text;
        field.resize(port->byteSize());
        static_cast<InputPort *>(port)->consumeInput(field, 0);
    }

    // The value an output port writes into an exchange buffer.
    template<typename T>
    static T output(Port *port)
    {
        QByteArray field(port->byteSize(), '\0');
        static_cast<OutputPort *>(port)->writeOutput(field, 0);
        T value{};
        std::memcpy(&value, field.constData(), qMin(int(sizeof value), field.size()));
        return value;
    }

    // A solid image file of the panel folder, with a black dot in its
    // top-left corner, referred to relative to the panel.
    ImagePath image(const QString &name, const QColor &color, const QSize &size = QSize(20, 20)) const
    {
        QImage picture(size, QImage::Format_ARGB32);
        picture.fill(color);
        picture.setPixelColor(0, 0, Qt::black);
        picture.save(dir_.filePath(name));
        // QPixmap caches files by path and modification second: give a
        // rewritten file a time of its own so that it is read again.
        QFile file(dir_.filePath(name));
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(QDateTime::currentDateTime().addSecs(++imagesWritten_),
                             QFileDevice::FileModificationTime);
        return ImagePath(name, ImagePath::XMLFolder);
    }

    void show()
    {
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

    QImage render() const { return window()->grab().toImage(); }

    static QColor pixel(const QImage &image, const QPoint &point) { return image.pixelColor(point); }

private:
    static void feedBytes(Port *port, const void *data, int size)
    {
        // The test machines are little-endian like the buffer format.
        static_cast<InputPort *>(port)->consumeInput(QByteArray(static_cast<const char *>(data), size), 0);
    }

    QTemporaryDir dir_;
    mutable int imagesWritten_ = 0;
    std::unique_ptr<GUI> gui_;
};

#endif
