#include "DisplayWindows.h"

#include "ProgramRun.h"
#include "WaitFor.h"

#include <QProcess>

namespace OrvTest {

QStringList shownWindows()
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--name", ".", "getwindowname", "%@"});
    if (!xdotool.waitForFinished(10000))
        return {QStringLiteral("<xdotool did not answer>")};
    return QString::fromLocal8Bit(xdotool.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool pressKeyIn(const QString &namePattern, const QString &key)
{
    // The key goes through the XTEST extension to the focused window, as a
    // keyboard's would: a key sent as an event to the window that a search
    // found is refused ("BadWindow") while the box is shown on a busy machine.
    const auto xdotool = [](const QStringList &arguments) {
        return runProgram(QStringLiteral("xdotool"), arguments, QString(), 10000).status == 0;
    };
    const auto focus = [&] {
        return xdotool({"search", "--onlyvisible", "--name", namePattern, "windowfocus", "--sync"});
    };
    return waitFor(focus, 10000) && xdotool({"key", key});
}

} // namespace OrvTest
