// Builds and runs a panel the way a generated panel program does, seeing the
// library only through its installed headers and shared library.

#include "Common/SetupTypes.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Support/GUIChannel.h"
#include "Support/gui_handle.h"

#include "TestEnvironment.h"

#include <QLabel>

#include <cstring>

class TestConsumer : public QObject
{
    Q_OBJECT

private slots:
    void typesAreRegistered();
    void panelExchangesThroughChannel();
};

void TestConsumer::typesAreRegistered()
{
    SetupGUITypes();
    QCOMPARE(Port::portTypes().size(), 7);
    QCOMPARE(Element::elementTypes().size(), 18);
    for (const Type &type : Element::elementTypes()) {
        Element *element = Element::createElement(type.typeName);
        QVERIFY2(element, qPrintable(type.typeName));
        QCOMPARE(element->type(), type.typeName);
        delete element;
    }
}

void TestConsumer::panelExchangesThroughChannel()
{
    SetupGUITypes();
    GUI *gui = new GUI(QCoreApplication::applicationFilePath());
    gui->inputPortsList()->addPort(Port::createPort("real-input", "speed", nullptr));
    gui->outputPortsList()->addPort(Port::createPort("integer-output", "setpoint", nullptr));
    gui->frame()->setSize(Coord2D(200, 100));

    Element *text = Element::createElement("text");
    gui->frame()->addElement(text);
    text->setProperty("inputPort", QVariant::fromValue(InputPortRef("speed")));
    Element *spinBox = Element::createElement("spinbox");
    gui->frame()->addElement(spinBox);
    spinBox->setProperty("position", QVariant::fromValue(Coord2D(0, 50)));
    spinBox->setProperty("outputPort", QVariant::fromValue(OutputPortRef("setpoint")));
    spinBox->setProperty("maximum", 100);
    spinBox->setProperty("value", 42);

    gui_handle handle = new GUIChannel(gui);
    handle->start();
    QByteArray input = handle->newInputBuffer();
    const double speed = 12.5;
    std::memcpy(input.data(), &speed, sizeof speed);
    handle->enqueue(input);
    QTRY_COMPARE(qobject_cast<QLabel *>(text->widget())->text(), QString("12.5"));

    const QByteArray output = handle->read();
    QCOMPARE(output.size(), 4);
    qint32 setpoint = 0;
    std::memcpy(&setpoint, output.constData(), sizeof setpoint);
    QCOMPARE(setpoint, 42);
    delete handle;
}

ORV_TEST_MAIN(TestConsumer)
#include "tst_consumer.moc"
