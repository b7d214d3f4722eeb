/*
* File: qt_gui.cpp
* 
* Code generated automatically by LumetraGUI.
* 
* Generator                     : LumetraGUI version 1.6
* Source code generated on      : <date>
* 
*/
#include "qt_gui.h"

#include <QApplication>
#include "Common/SetupTypes.h"

extern "C"
{
#include "data.h"
}

static QApplication *app = 0;

void qt_gui_init(int argc, char *argv[])
{
    static int appArgc;
    appArgc = argc;
    app = new QApplication(appArgc, argv);
    SetupGUITypes();
    Plant_gui_init();
}

int qt_gui_run()
{
    if (!app)
        return 0;

    return app->exec();
}

void qt_gui_end()
{
    Plant_gui_dispose();
    delete app;
}
