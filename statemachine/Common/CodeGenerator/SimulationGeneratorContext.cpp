#include "Common/CodeGenerator/SimulationGeneratorContext.h"

void FunctionDecl::addParameter(const char *parameterName, const char *parameterType)
{
    addParameter(QString::fromLatin1(parameterName), QString::fromLatin1(parameterType));
}

void FunctionDecl::addParameter(const QString &parameterName, const QString &parameterType)
{
    params.push_back(Parameter{parameterName, parameterType});
}

QString FunctionDecl::signature(bool qualified) const
{
    QStringList list;
    for (const Parameter &parameter : params)
        list.append(parameter.type + QLatin1Char(' ') + parameter.name);
    QString text = returnType + QLatin1Char(' ');
    if (qualified)
        text += owner + QStringLiteral("::");
    text += name + QLatin1Char('(') + list.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (!qualified)
        text += QLatin1Char(';');
    return text;
}

QString FunctionDecl::call() const
{
    QStringList names;
    for (const Parameter &parameter : params)
        names.append(parameter.name);
    return name + QLatin1Char('(') + names.join(QStringLiteral(", ")) + QStringLiteral(");");
}

QString memberDeclaration(const MemberDecl &member, bool pointer)
{
    return QStringLiteral("%1%2%3%4 %5;")
        .arg(QString(), member.type, pointer ? QStringLiteral("*") : QString(), QString(), member.name);
}

SimulationGeneratorContext::SimulationGeneratorContext() : hsmHelper_(nullptr)
{
}
