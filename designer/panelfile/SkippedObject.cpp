/*
 * Words the report on objects left out of a panel, one message for each, and tells whether a port
 * is among them.
 */
#include "panelfile/SkippedObject.h"

#include <QStringList>

#include <algorithm>

QString SkippedObject::message() const
{
    const QString object = kind == Kind::Port ? QStringLiteral("port") : QStringLiteral("element");
    // A single arg call fills all places at once, so a name that itself holds "%2" is shown as it
    // stands.
    if (!tag.isEmpty())
        return QStringLiteral("Skipped %1 \"%2\" with unknown tag \"%3\" at line %4")
            .arg(object, name, tag, QString::number(line));
    return QStringLiteral("Skipped %1 \"%2\" of unknown type \"%3\" at line %4")
        .arg(object, name, type, QString::number(line));
}

QString skippedList(const QList<SkippedObject> &skipped)
{
    QStringList lines;
    for (const SkippedObject &object : skipped)
        lines << object.message();
    return lines.join(QLatin1Char('\n'));
}

bool skipsPorts(const QList<SkippedObject> &skipped)
{
    // Ports count whether their type or their tag was unknown; an empty list gives false.
    return std::any_of(skipped.begin(), skipped.end(),
                       [](const SkippedObject &object) { return object.kind == SkippedObject::Kind::Port; });
}
