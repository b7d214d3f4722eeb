#ifndef LXGUI_COMMON_SETUPTYPES_H
#define LXGUI_COMMON_SETUPTYPES_H

#include "Elements/BuzzerElement.h"
#include "Elements/ButtonImageElement.h"
#include "Elements/ButtonKnobElement.h"
#include "Elements/ButtonLedElement.h"
#include "Elements/ButtonWidgetElement.h"
#include "Elements/FillingColorBarElement.h"
#include "Elements/ImageElement.h"
#include "Elements/LinkElement.h"
#include "Elements/NeedleElement.h"
#include "Elements/PanelElement.h"
#include "Elements/PlotElement.h"
#include "Elements/Plotter2DElement.h"
#include "Elements/RollerElement.h"
#include "Elements/SliderElement.h"
#include "Elements/SpinBoxElement.h"
#include "Elements/SwitchElement.h"
#include "Elements/TextElement.h"
#include "Elements/Tracker2DElement.h"
#include "Ports/BoolInputPort.h"
#include "Ports/BoolOutputPort.h"
#include "Ports/IntInputPort.h"
#include "Ports/IntOutputPort.h"
#include "Ports/RealInputPort.h"
#include "Ports/RealOutputPort.h"
#include "Ports/StringInputPort.h"

// Registers the seven port types, so that ports can be created from type
// names; calling it again changes nothing.
inline void SetupPortTypes()
{
    IntInputPort::registerType();
    BoolInputPort::registerType();
    StringInputPort::registerType();
    RealInputPort::registerType();
    IntOutputPort::registerType();
    BoolOutputPort::registerType();
    RealOutputPort::registerType();
}

// Registers every port and element type of the library, so that panels can
// be built from type names. Call it once, before the first panel is built;
// calling it again changes nothing.
inline void SetupGUITypes()
{
    SetupPortTypes();

    TextElement::registerType();
    ImageElement::registerType();
    PanelElement::registerType();
    SwitchElement::registerType();
    ButtonWidgetElement::registerType();
    ButtonImageElement::registerType();
    ButtonLedElement::registerType();
    ButtonKnobElement::registerType();
    NeedleElement::registerType();
    SliderElement::registerType();
    SpinBoxElement::registerType();
    PlotElement::registerType();
    RollerElement::registerType();
    FillingColorBarElement::registerType();
    Plotter2DElement::registerType();
    Tracker2DElement::registerType();
    BuzzerElement::registerType();
    LinkElement::registerType();
}

#endif
