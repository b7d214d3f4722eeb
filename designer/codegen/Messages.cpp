#include "codegen/Messages.h"

#include <QtDebug>

namespace {

// Quoted as Qt's debug stream quotes a string, but with the text unchanged
// (the stream would escape the quotes around a path).
QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

void reportError(const QString &text)
{
    qCritical().noquote() << quoted(text);
}

void reportWarning(const QString &text)
{
    qWarning().noquote() << quoted(text);
}
