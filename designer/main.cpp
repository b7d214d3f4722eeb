#include "app/DisplayPlatform.h"
#include "app/Startup.h"

#include "Common/ImageFile.h"

#include "files/BoundedRead.h"
#include "files/WholeFile.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    WholeFile::ignoreFileSizeSignal();
    ImageFile::setReader(BoundedRead::readAll);
    selectOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    return startDesigner();
}
