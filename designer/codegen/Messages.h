#ifndef DESIGNER_CODEGEN_MESSAGES_H
#define DESIGNER_CODEGEN_MESSAGES_H

#include <QString>

// The generator's reports on Qt's message output, each one quoted string.
void reportError(const QString &text);
void reportWarning(const QString &text);

#endif
