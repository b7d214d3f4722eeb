#ifndef DESIGNER_CODEGEN_PORTVARIABLE_H
#define DESIGNER_CODEGEN_PORTVARIABLE_H

#include "Common/DataDesc.h"

#include <QSet>
#include <QString>

class Port;

// Hands out unique C variable names with a common prefix ("in_speed",
// "in_speed_1"). Characters outside [A-Za-z0-9_] become "_"; a name that
// is empty or starts with a digit gets "port" in front.
class VariableNameScope
{
public:
    explicit VariableNameScope(const QString &prefix) : prefix(prefix) {}

    QString makeName(const QString &wanted);

    QSet<QString> usedNames;
    QString prefix;
};

// The C variable of one port in the generated exchange function.
struct PortVariable
{
    Port *port = nullptr;
    DataDesc dataDesc;
    QString name;
    QString typeName;
    QString declaration;

    // "sizeof(int32)", "sizeof(uint8[16])"; reals always travel as qreal.
    QString sizeofExpression() const;
    // The type in which one element travels in the exchange buffer.
    QString elementType() const;
};

#endif
