/*
 * Reads numbers from text, returning an empty text on success and otherwise a refusal that both
 * readers word through one helper.
 */
#include "panelfile/PanelNumbers.h"

#include "panelfile/DoubleText.h"

#include <limits>

namespace {

QString refusal(const QString &subject, int line, const QString &text, const QString &reason)
{
    return QStringLiteral("%1 at line %2 is \"%3\", %4").arg(subject).arg(line).arg(text, reason);
}

} // namespace

QString readWholeNumber(const QString &text, const QString &subject, int line, int *value)
{
    // A failed toInt gives 0, so only ok tells it from a real "0". Base 10 is fixed: "010" is 10,
    // and "0x10" is refused.
    bool ok = false;
    *value = text.toInt(&ok, 10);
    if (ok)
        return QString();
    return refusal(subject, line, text,
                   QStringLiteral("not a whole number from %1 to %2")
                       .arg(std::numeric_limits<int>::min())
                       .arg(std::numeric_limits<int>::max()));
}

QString readRealNumber(const QString &text, const QString &subject, int line, double *value)
{
    return readDouble(text, value)
               ? QString()
               : refusal(subject, line, text, QStringLiteral("not a number that a double can hold"));
}
