/*
 * Builds the C names and size expressions for port variables.
 */
#include "codegen/PortVariable.h"

#include "codegen/CodeText.h"

QString VariableNameScope::makeName(const QString &wanted)
{
    QString base = identifierText(wanted);
    if (base.isEmpty() || base.at(0).isDigit())
        base.prepend(QLatin1String("port"));
    // usedNames holds names without the prefix: a second "2nd" finds "port2nd" taken and becomes
    // "port2nd_1".
    QString candidate = base;
    for (int counter = 1; usedNames.contains(candidate); ++counter)
        candidate = QStringLiteral("%1_%2").arg(base).arg(counter);
    usedNames.insert(candidate);
    return prefix + QLatin1Char('_') + candidate;
}

QString PortVariable::elementType() const
{
    return dataDesc.type == DT_REAL ? QStringLiteral("qreal") : typeName;
}

QString PortVariable::sizeofExpression() const
{
    QString type = elementType();
    // A size of 1 stays a plain type; a real of size 3 gives "sizeof(qreal[3])".
    if (dataDesc.size > 1)
        type += QStringLiteral("[%1]").arg(dataDesc.size);
    return QStringLiteral("sizeof(%1)").arg(type);
}
