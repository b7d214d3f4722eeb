/*
 * Maps compiler kinds to names and back through one process-wide table, and lists the kinds
 * offered on the platform. registerCompilerTypeNames() has to run first: until then no kind has a
 * name and each name lookup gives Unknown.
 */
#include "simulation/CompilerType.h"

#include <QMap>

namespace {

QMap<int, QString> &compilerTypeNames()
{
    // Created on first use, so it exists whichever function asks first.
    static QMap<int, QString> names;
    return names;
}

} // namespace

void registerCompilerTypeNames()
{
    // insert() replaces the value of an existing key, so a repeated call adds no entries.
    QMap<int, QString> &names = compilerTypeNames();
    names.insert(CompilerType::VC2008, QStringLiteral("VC2008"));
    names.insert(CompilerType::VC2010, QStringLiteral("VC2010"));
    names.insert(CompilerType::VC2012, QStringLiteral("VC2012"));
    names.insert(CompilerType::VC2013, QStringLiteral("VC2013"));
    names.insert(CompilerType::VC2015, QStringLiteral("VC2015"));
    names.insert(CompilerType::MinGW, QStringLiteral("MinGW"));
    names.insert(CompilerType::GCC, QStringLiteral("GCC"));
}

QString compilerTypeName(int type)
{
    return compilerTypeNames().value(type, QStringLiteral(""));
}

int compilerTypeFromName(const QString &name)
{
    const QMap<int, QString> &names = compilerTypeNames();
    // QMap iterates in ascending key order, so the lowest number would win if two kinds shared a
    // name.
    for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    return CompilerType::Unknown;
}

QVector<int> supportedCompilerTypes()
{
#ifdef Q_OS_WIN
    return {CompilerType::VC2008, CompilerType::VC2010, CompilerType::VC2012,
            CompilerType::VC2013, CompilerType::VC2015, CompilerType::MinGW};
#else
    return {CompilerType::GCC};
#endif
}
