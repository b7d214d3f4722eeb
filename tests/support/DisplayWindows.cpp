#include "DisplayWindows.h"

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
    return QProcess::execute(QStringLiteral("xdotool"),
                             {"search", "--onlyvisible", "--name", namePattern, "windowfocus", "--sync", "key", key}) ==
           0;
}

} // namespace OrvTest
