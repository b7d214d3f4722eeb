/*
 * Puts the offscreen platform into the environment when QT_QPA_PLATFORM, DISPLAY and
 * WAYLAND_DISPLAY are all unset or empty, and remembers that for runsWithoutDisplay().
 */
#include "app/DisplayPlatform.h"

#include <QByteArray>
#include <QtGlobal>

namespace {

bool withoutDisplay = false;

} // namespace

void selectOffscreenWithoutDisplay()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    withoutDisplay = true;
}

bool runsWithoutDisplay()
{
    return withoutDisplay;
}
