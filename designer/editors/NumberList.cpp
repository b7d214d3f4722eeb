#include "editors/NumberList.h"

#include "panelfile/DoubleText.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <limits>

namespace {

// The decimal places of the longest double: 2 to the power -1074 has that
// many, so that more places add only zeros.
const int MostDecimalPlaces = 1074;

QRegularExpression numberListPattern(int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << QStringLiteral("\\s*[+-]?\\d+\\s*");
    return QRegularExpression(QRegularExpression::anchoredPattern(parts.join(QLatin1Char(','))));
}

const QRegularExpression &realPattern()
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(
            QStringLiteral("\\s*([+-]?(\\d+\\.?(\\d*)([eE]([+-]?\\d+))?|\\.(\\d+)([eE]([+-]?\\d+))?|inf)|nan)\\s*")),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// The decimal places of a real as typed: its digits after the point, moved
// by its exponent; at most MostDecimalPlaces.
int decimalPlaces(const QString &text)
{
    const QRegularExpressionMatch match = realPattern().match(text);
    const QString fraction = match.captured(3) + match.captured(6);
    const QString exponent = match.captured(5) + match.captured(8);
    // An exponent of more digits is beyond every double's places either way.
    const qint64 shift = exponent.size() > 9 ? (exponent.startsWith(QLatin1Char('-')) ? -1 : 1) * qint64(1e9)
                                             : exponent.toLongLong();
    return int(qBound<qint64>(0, fraction.size() - shift, MostDecimalPlaces));
}

} // namespace

bool parseNumberList(const QString &text, int count, QList<qint64> *numbers, QStringList *typed)
{
    if (count < 1 || !numberListPattern(count).match(text).hasMatch())
        return false;
    QList<qint64> read;
    QStringList texts;
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QString digits = part.trimmed();
        texts << digits;
        bool ok = false;
        const qint64 number = digits.toLongLong(&ok);
        if (ok)
            read << number;
        else if (digits.startsWith(QLatin1Char('-')))
            read << std::numeric_limits<qint64>::min();
        else
            read << std::numeric_limits<qint64>::max();
    }
    *numbers = read;
    if (typed)
        *typed = texts;
    return true;
}

bool parseReal(const QString &text, double *value, bool *beyond)
{
    if (!realPattern().match(text).hasMatch())
        return false;
    // Read as panel files are; what that refuses, toDouble gives as an
    // infinity when it is beyond a double.
    const QString real = text.trimmed();
    *beyond = false;
    if (!readDouble(real, value)) {
        *value = real.toDouble();
        *beyond = std::isinf(*value);
    }
    return true;
}

bool stepReal(const QString &text, int count, double *next)
{
    double real = 0;
    bool beyond = false;
    if (!parseReal(text, &real, &beyond) || !std::isfinite(real))
        return false;
    // The decimal sum has the places of the text at most: the double sum
    // rounded to them is that decimal, unless it has more digits than a
    // double holds. At the largest double the sum rounds back to it.
    const double sum = real + count;
    double decimal = 0;
    *next = readDouble(fixedText(sum, decimalPlaces(text)), &decimal) ? decimal : sum;
    return true;
}
