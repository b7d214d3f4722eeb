/*
* File: gui_tank.h
* 
* Code generated automatically by LumetraGUI.
* 
* Generator                     : LumetraGUI version 1.6
* Source code generated on      : <date>
* Source code generated from    : tank.xml
* 
*/
#ifndef GUI_TANK_H
#define GUI_TANK_H

#ifdef __cplusplus
extern "C" {
#endif

#include "types.h"
#include "Support/gui_handle.h"

gui_handle GUI_create_tank();

void GUI_io_tank(gui_handle gui, const real in_level, const int8 in_alarm_on, const uint8 in_label[8], int32 *out_valve);

void GUI_dispose_tank(gui_handle gui);

#ifdef __cplusplus
}
#endif

#endif /* GUI_TANK_H */
