#include "Common/CodeGenerator/GeneratorConstants.h"

namespace GeneratorConstants {

const QString getInPrefix = QStringLiteral("Getin_");
const QString getOutPrefix = QStringLiteral("Getout_");
const QString setOutPrefix = QStringLiteral("Setout_");

const QRegExp incrementPattern(QStringLiteral("^(Out|OutPort|Var|LocVar)\\((.*)\\)( *)(\\(\\d+\\))*(\\+\\+|--);$"),
                               Qt::CaseSensitive, QRegExp::RegExp);
const QRegExp prefixIncrementPattern(QStringLiteral("^(\\+\\+|--)( *)(Out|OutPort|Var|LocVar)\\((.*)\\)(\\(\\d+\\))*;$"),
                                     Qt::CaseSensitive, QRegExp::RegExp);
const QRegExp compoundAssignmentPattern(
    QStringLiteral("^(Out|OutPort|Var|LocVar)\\((.*)\\)(\\(\\d+\\))* (%|\\^|\\||&|<<|>>|\\+|-|/|\\*)+=(.*);$"),
    Qt::CaseSensitive, QRegExp::RegExp);

} // namespace GeneratorConstants
