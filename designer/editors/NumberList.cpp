#include "editors/NumberList.h"

#include "panelfile/DoubleText.h"

#include <QStringList>

#include <cmath>
#include <limits>

QRegularExpression numberListPattern(int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << QStringLiteral("\\s*[+-]?\\d+\\s*");
    return QRegularExpression(QRegularExpression::anchoredPattern(parts.join(QLatin1Char(','))));
}

bool parseNumberList(const QString &text, int count, QList<qint64> *numbers)
{
    if (count < 1 || !numberListPattern(count).match(text).hasMatch())
        return false;
    QList<qint64> read;
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QString digits = part.trimmed();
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
    return true;
}

QRegularExpression realPattern()
{
    return QRegularExpression(
        QRegularExpression::anchoredPattern(
            QStringLiteral("\\s*([+-]?(\\d+\\.?\\d*([eE][+-]?\\d+)?|\\.\\d+([eE][+-]?\\d+)?|inf)|nan)\\s*")),
        QRegularExpression::CaseInsensitiveOption);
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
