#include "app/ApplicationInitializer.h"
#include "app/FontSubstitution.h"
#include "app/HeadlessPlatform.h"

#include "Common/ApplicationExit.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (simulationDialogWithoutDisplay(argc, argv)) {
        std::fprintf(stderr, "Orvane: the simulation dialog needs a display; none is set (start with \"-bgsim\" "
                             "to simulate in the background)\n");
        return 1;
    }
    selectPlatformForHeadlessModes(argc, argv);
    QApplication app(argc, argv);
    substituteNamedFonts();
    ApplicationInitializer initializer;
    initializer.start();
    return ApplicationExit::run();
}
