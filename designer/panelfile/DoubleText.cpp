#include "panelfile/DoubleText.h"

#include <clocale>
#include <cstdio>
#include <locale.h>

namespace {

// The C locale for number formatting, whatever LC_NUMERIC the process uses
// (QCoreApplication takes the user's locale).
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

} // namespace

QString doubleText(double value)
{
    char text[64];
    const locale_t previous = uselocale(cLocale());
    std::snprintf(text, sizeof text, "%.15g", value);
    uselocale(previous);
    return QString::fromLatin1(text);
}
