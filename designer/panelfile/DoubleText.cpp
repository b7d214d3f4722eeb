#include "panelfile/DoubleText.h"

#include <QByteArray>
#include <QRegularExpression>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>

namespace {

// The C locale for number formatting, whatever LC_NUMERIC the process uses
// (QCoreApplication takes the user's locale).
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

// format is a printf conversion of a double with a precision ("%.*g").
QString printed(double value, int precision, const char *format = "%.*g")
{
    const locale_t previous = uselocale(cLocale());
    // Fixed notation of a large double or with many places is long.
    QByteArray text(std::snprintf(nullptr, 0, format, precision, value), '\0');
    std::snprintf(text.data(), size_t(text.size()) + 1, format, precision, value);
    uselocale(previous);
    return QString::fromLatin1(text);
}

bool sameDouble(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

QString doubleText(double value)
{
    if (!std::isfinite(value))
        return printed(value, 15);
    // 17 significant digits tell every two doubles apart.
    for (int precision = 15; precision < 17; ++precision) {
        const QString text = printed(value, precision);
        double back = 0;
        if (readDouble(text, &back) && sameDouble(back, value))
            return text;
    }
    return printed(value, 17);
}

QString fixedText(double value, int decimals)
{
    return printed(value, decimals, "%.*f");
}

bool readDouble(const QString &text, double *value)
{
    bool ok = false;
    *value = text.toDouble(&ok);
    if (ok)
        return true;
    // QString::toDouble refuses a decimal number that rounds to 0: strtod
    // gives its nearest double, with the sign.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!decimal.match(text).hasMatch())
        return false;
    const QByteArray latin = text.toLatin1();
    char *end = nullptr;
    const double nearest = strtod_l(latin.constData(), &end, cLocale());
    if (end != latin.constData() + latin.size() || std::fabs(nearest) >= std::numeric_limits<double>::min())
        return false;
    *value = nearest;
    return true;
}
