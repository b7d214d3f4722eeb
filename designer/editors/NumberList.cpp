#include "editors/NumberList.h"

#include <QStringList>

bool parseNumberList(const QString &text, int count, QList<int> *numbers)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != count)
        return false;
    QList<int> read;
    for (const QString &part : parts) {
        bool ok = false;
        read << part.trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    *numbers = read;
    return true;
}
