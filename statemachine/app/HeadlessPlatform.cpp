#include "app/HeadlessPlatform.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

#include <cstring>
#include <initializer_list>

namespace {

bool withoutDisplay = false;

bool isOneOf(const char *argument, std::initializer_list<const char *> words)
{
    for (const char *word : words) {
        if (std::strcmp(argument, word) == 0)
            return true;
    }
    return false;
}

// The batch generators, the simulation host (without a display its dialog
// mode tells the block so and ends), and a first argument that names no mode
// (the program only prints its usage).
bool runsWithoutWindow(int argc, char *argv[])
{
    if (argc < 2)
        return false;
    return !isOneOf(argv[1], {"-editor", "-install"});
}

bool hasPlatform()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

QByteArray windowModeWithoutDisplayMessage(int argc, char *argv[])
{
    if (hasPlatform() || runsWithoutWindow(argc, argv))
        return QByteArray();
    const QByteArray mode = argc < 2 ? QByteArrayLiteral("no-argument") : QByteArray(argv[1]);
    return "Orvane: the " + mode +
           " mode shows a window and needs a display; none is set (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM)\n";
}

void selectPlatformForHeadlessModes(int argc, char *argv[])
{
    if (hasPlatform())
        return;
    if (runsWithoutWindow(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
        withoutDisplay = true;
    }
}

bool displayMissing()
{
    return withoutDisplay;
}

bool runsWithoutDisplay()
{
    if (withoutDisplay)
        return true;
    // The caller's own choice of a platform without windows counts the same.
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}
