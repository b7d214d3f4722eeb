#include "app/DisplayPlatform.h"
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    selectOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    return startDesigner();
}
