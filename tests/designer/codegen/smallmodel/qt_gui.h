/*
* File: qt_gui.h
* 
* Code generated automatically by LumetraGUI.
* 
* Generator                     : LumetraGUI version 1.6
* Source code generated on      : <date>
* 
*/
#ifndef QT_GUI_H
#define QT_GUI_H

#ifdef __cplusplus
extern "C" {
#endif

void qt_gui_init(int argc, char *argv[]);

int qt_gui_run();

void qt_gui_end();

#ifdef __cplusplus
}
#endif

#endif /* QT_GUI_H */
