/*
 * Runs the preparations that must come before QApplication, then starts the initializer and
 * returns the result of ApplicationExit::run() as the exit code.
 */
#include "app/ApplicationInitializer.h"
#include "app/FontSubstitution.h"
#include "app/HeadlessPlatform.h"
#include "app/TerminationSignals.h"

#include "Common/ApplicationExit.h"

#include "files/WholeFile.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    TerminationSignals::install();
    WholeFile::ignoreFileSizeSignal();
    const QByteArray noDisplay = windowModeWithoutDisplayMessage(argc, argv);
    if (!noDisplay.isEmpty()) {
        std::fputs(noDisplay.constData(), stderr);
        return 1;
    }
    // Must precede QApplication, whose constructor loads the platform plugin.
    selectPlatformForHeadlessModes(argc, argv);
    QApplication app(argc, argv);
    substituteNamedFonts();
    ApplicationInitializer initializer;
    initializer.start();
    return ApplicationExit::run();
}
