/*
* File: gui_tank.cpp
* 
* Code generated automatically by LumetraGUI.
* 
* Generator                     : LumetraGUI version 1.6
* Source code generated on      : <date>
* Source code generated from    : tank.xml
* 
*/
#include "gui_tank.h"

#include <QApplication>
#include <QByteArray>

#include "Common/CustomTypes.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "GUI/Frame.h"

#include "Ports/BoolInputPort.h"
#include "Ports/IntOutputPort.h"
#include "Ports/RealInputPort.h"
#include "Ports/StringInputPort.h"

#include "Elements/ImageElement.h"

#include "Support/GUIChannel.h"

// Needs a running QApplication because of qApp. The input ports are added in the order level,
// alarm-on, label, the same order in which GUI_io_tank packs their bytes, so the two functions
// must change together.
gui_handle GUI_create_tank()
{
    GUI *gui = new GUI(qApp->applicationFilePath());
    
    // Input Ports
    Port *in_level = Port::createPort("real-input", "level", gui);
    gui->inputPortsList()->addPort(in_level);
    
    Port *in_alarm_on = Port::createPort("boolean-input", "alarm-on", gui);
    gui->inputPortsList()->addPort(in_alarm_on);
    
    Port *in_label = Port::createPort("string-input", "label", gui);
    // Must equal the array size in GUI_io_tank, which copies uint8[8].
    in_label->setProperty("length", QVariant::fromValue(8));
    gui->inputPortsList()->addPort(in_label);
    
    
    // Output Ports
    Port *out_valve = Port::createPort("integer-output", "valve", gui);
    gui->outputPortsList()->addPort(out_valve);
    
    
    // Frame
    Frame *frame = gui->frame();
    frame->setProperty("name", QVariant::fromValue(QString("Tank")));
    frame->setProperty("size", QVariant::fromValue(Coord2D(200, 100)));
    frame->setProperty("fullScreen", QVariant::fromValue(false));
    
    
    // Elements
    Element *el_alarm = Element::createElement("image");
    frame->addElement(el_alarm);
    el_alarm->setProperty("name", QVariant::fromValue(QString("alarm")));
    el_alarm->setProperty("position", QVariant::fromValue(Coord2D(10, 20)));
    el_alarm->setProperty("size", QVariant::fromValue(Coord2D(32, 32)));
    // Refers to the port by the name given to createPort above, not by the C++ variable name.
    el_alarm->setProperty("inputPort", QVariant::fromValue(InputPortRef("alarm-on")));
    el_alarm->setProperty("activeImagePath", QVariant::fromValue(ImagePath("gui_tank-resources/img/led.png", ImagePath::InternalResource)));
    el_alarm->setProperty("inactiveImagePath", QVariant::fromValue(ImagePath("defaultResources/off.png", ImagePath::InternalResource)));
    el_alarm->setProperty("initialState", QVariant::fromValue(false));
    

    // The channel, not the GUI, is the handle: GUI_io_tank and GUI_dispose_tank work on this
    // object.
    GUIChannel *guiChannel = new GUIChannel(gui);
    guiChannel->start();
    return guiChannel;
}

// Packs the inputs without padding: with an 8-byte qreal, level takes bytes 0 to 7, alarm-on byte
// 8 and label bytes 9 to 16. The offset is then reset for the outputs, which have a layout of
// their own.
void GUI_io_tank(gui_handle gui, const real in_level, const int8 in_alarm_on, const uint8 in_label[8], int32 *out_valve)
{
    // Input
    QByteArray inputs = gui->newInputBuffer();
    int offset = 0;

    {
        // Converting to qreal first fixes the number of bytes sent, whatever type the host uses
        // for real.
        const qreal value = in_level;
        inputs.replace(offset, sizeof(qreal), reinterpret_cast<const char *>(&value), sizeof(qreal));
    }
    offset += sizeof(qreal);
    {
        const int8 value = in_alarm_on;
        inputs.replace(offset, sizeof(int8), reinterpret_cast<const char *>(&value), sizeof(int8));
    }
    offset += sizeof(int8);
    // Copies all 8 bytes even when the text is shorter, so in_label must point to 8 readable
    // bytes.
    inputs.replace(offset, sizeof(uint8[8]), reinterpret_cast<const char *>(in_label), sizeof(uint8[8]));

    gui->enqueue(inputs);


    // Output
    QByteArray outputs = gui->read();
    offset = 0;

    {
        int32 value;
        // Copied with memcpy since a position in a byte buffer need not be aligned for int32.
        memcpy(&value, outputs.constData() + offset, sizeof(int32));
        *out_valve = value;
    }

}

void GUI_dispose_tank(gui_handle gui)
{
    // Qt deletes the object later, when it handles deferred deletions; the handle must not be used
    // after this call.
    gui->deleteLater();
}
