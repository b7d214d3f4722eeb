#include "app/HeadlessPlatform.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

#include <cstring>
#include <initializer_list>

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

bool isOneOf(const char *argument, std::initializer_list<const char *> words)
{
    for (const char *word : words) {
        if (std::strcmp(argument, word) == 0)
            return true;
    }
    return false;
}

// The batch generators, the background host, and a first argument that
// names no mode (the program only prints its usage).
bool opensNoWindow(int argc, char *argv[])
{
    if (argc < 2)
        return false;
    const char *mode = argv[1];
    if (std::strcmp(mode, "-simulate") == 0)
        return hasArgument(argc, argv, "-bgsim");
    return !isOneOf(mode, {"-editor", "-install"});
}

bool hasPlatform()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

QByteArray windowModeWithoutDisplayMessage(int argc, char *argv[])
{
    if (hasPlatform() || opensNoWindow(argc, argv))
        return QByteArray();
    if (argc >= 2 && std::strcmp(argv[1], "-simulate") == 0) {
        return QByteArrayLiteral("Orvane: the simulation dialog needs a display; none is set (start with \"-bgsim\" "
                                 "to simulate in the background)\n");
    }
    const QByteArray mode = argc < 2 ? QByteArrayLiteral("no-argument") : QByteArray(argv[1]);
    return "Orvane: the " + mode +
           " mode shows a window and needs a display; none is set (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM)\n";
}

void selectPlatformForHeadlessModes(int argc, char *argv[])
{
    if (hasPlatform())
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
