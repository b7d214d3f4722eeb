/*
 * Writes each message as UTF-8 and flushes it, so none waits in a buffer.
 */
#include "app/StartupMessages.h"

#include <cstdio>

namespace StartupMessages {

void print(const QString &title, const QString &text)
{
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(title), qUtf8Printable(text));
    std::fflush(stderr);
}

} // namespace StartupMessages
