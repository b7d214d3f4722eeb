/*
 * Accepts C identifiers and one kept exception while a user types.
 */
#include "Common/NameValidator.h"

#include <QRegularExpression>

NameValidator::NameValidator(QObject *parent)
    : QValidator(parent)
{
}

bool NameValidator::isValidName(const QString &name)
{
    // Without the anchors "1abc" would pass, because its part "abc" matches.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*")));
    return pattern.match(name).hasMatch();
}

void NameValidator::setKeptName(const QString &name)
{
    keptName_ = name;
}

QValidator::State NameValidator::validate(QString &input, int &) const
{
    // An empty field must be allowed, or the user could not clear it to retype.
    if (input.isEmpty())
        return Intermediate;
    if (isValidName(input) || (!keptName_.isEmpty() && input == keptName_))
        return Acceptable;
    return Invalid;
}
