#include "app/StartupMessages.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>

namespace StartupMessages {

void print(const QString &title, const QString &text)
{
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(title), qUtf8Printable(text));
    std::fflush(stderr);
}

bool canShowBoxes()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void critical(const QString &title, const QString &text)
{
    if (canShowBoxes())
        QMessageBox::critical(nullptr, title, text, QMessageBox::Ok);
    else
        print(title, text);
}

void warning(const QString &title, const QString &text)
{
    if (canShowBoxes())
        QMessageBox::warning(nullptr, title, text, QMessageBox::Ok);
    else
        print(title, text);
}

} // namespace StartupMessages
