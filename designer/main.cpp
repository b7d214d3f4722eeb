#include "app/DisplayPlatform.h"
#include "app/Startup.h"

#include "files/WholeFile.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    WholeFile::ignoreFileSizeSignal();
    selectOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    return startDesigner();
}
