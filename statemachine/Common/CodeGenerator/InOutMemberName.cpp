#include "Common/CodeGenerator/InOutMemberName.h"

#include "Common/AttributeData.h"
#include "Common/CodeGenerator/ModelText.h"

QString inOutMemberName(const AttributeData &entry, bool input, int index)
{
    const QString alias = fromModelText(entry.alias).trimmed();
    if (!alias.isEmpty())
        return alias;
    return (input ? QStringLiteral("in_") : QStringLiteral("out_")) + QString::number(index);
}
