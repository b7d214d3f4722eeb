#include "app/ApplicationInitializer.h"
#include "app/FontSubstitution.h"
#include "app/HeadlessPlatform.h"

#include "Common/ApplicationExit.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (const char *mode = windowModeWithoutDisplay(argc, argv)) {
        std::fprintf(stderr,
                     "Orvane: the %s mode shows a window and needs a display; none is set (DISPLAY, "
                     "WAYLAND_DISPLAY or QT_QPA_PLATFORM)\n",
                     mode);
        return 1;
    }
    selectPlatformForHeadlessModes(argc, argv);
    QApplication app(argc, argv);
    substituteNamedFonts();
    ApplicationInitializer initializer;
    initializer.start();
    return ApplicationExit::run();
}
