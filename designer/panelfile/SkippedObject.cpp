#include "panelfile/SkippedObject.h"

#include <algorithm>

QString SkippedObject::message() const
{
    const QString text = kind == Kind::Port
                             ? QStringLiteral("Skipped port \"%1\" of unknown type \"%2\" at line %3")
                             : QStringLiteral("Skipped element \"%1\" of unknown type \"%2\" at line %3");
    return text.arg(name, type).arg(line);
}

bool skipsPorts(const QList<SkippedObject> &skipped)
{
    return std::any_of(skipped.begin(), skipped.end(),
                       [](const SkippedObject &object) { return object.kind == SkippedObject::Kind::Port; });
}
