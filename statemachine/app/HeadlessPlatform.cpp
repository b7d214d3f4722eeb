#include "app/HeadlessPlatform.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

#include <cstring>

namespace {

bool withoutDisplay = false;

bool hasArgument(int argc, char *argv[], const char *argument)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], argument) == 0)
            return true;
    }
    return false;
}

bool opensNoWindow(int argc, char *argv[])
{
    if (argc < 2)
        return false;
    const char *mode = argv[1];
    if (std::strcmp(mode, "-target") == 0 || std::strcmp(mode, "-microdaq") == 0)
        return true;
    return std::strcmp(mode, "-simulate") == 0 && hasArgument(argc, argv, "-bgsim");
}

bool platformOrDisplaySet()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

bool simulationDialogWithoutDisplay(int argc, char *argv[])
{
    return argc >= 2 && std::strcmp(argv[1], "-simulate") == 0 && !hasArgument(argc, argv, "-bgsim") &&
           !platformOrDisplaySet();
}

void selectPlatformForHeadlessModes(int argc, char *argv[])
{
    if (platformOrDisplaySet())
        return;
    if (opensNoWindow(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
        withoutDisplay = true;
    }
}

bool runsWithoutDisplay()
{
    if (withoutDisplay)
        return true;
    // The caller's own choice of a platform without windows counts the same.
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}
