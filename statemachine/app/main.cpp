#include "app/ApplicationInitializer.h"
#include "app/FontSubstitution.h"
#include "app/HeadlessPlatform.h"

#include "Common/ApplicationExit.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    selectPlatformForHeadlessModes(argc, argv);
    QApplication app(argc, argv);
    substituteNamedFonts();
    ApplicationInitializer initializer;
    initializer.start();
    return ApplicationExit::run();
}
