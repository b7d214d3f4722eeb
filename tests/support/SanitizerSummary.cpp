/*
 * Cuts a text at its first long dashed line; without one it stays whole.
 */
#include "SanitizerSummary.h"

namespace OrvTest {

QString withoutSanitizerSummary(QString text)
{
    const int summary = text.indexOf(QLatin1String("-----------------------------------------------------"));
    if (summary >= 0)
        text.truncate(summary);
    return text;
}

} // namespace OrvTest
