#ifndef DESIGNER_APP_STARTUPMESSAGES_H
#define DESIGNER_APP_STARTUPMESSAGES_H

#include <QString>

// The message boxes of the designer's start-up. Where no one can see a box
// (the offscreen platform of command-line runs and tests) the text goes to
// stderr instead, as "<title>: <text>", and nothing waits for an answer.
namespace StartupMessages {

bool canShowBoxes();
// On stderr in any case, for what a terminal user must see even with a display.
void print(const QString &title, const QString &text);
void critical(const QString &title, const QString &text);
void warning(const QString &title, const QString &text);

} // namespace StartupMessages

#endif
