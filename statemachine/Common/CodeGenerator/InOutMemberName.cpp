/*
 * Chooses the member names of the input and output structures and writes their declarations,
 * taking the name of each line from inOutMemberName.
 */
#include "Common/CodeGenerator/InOutMemberName.h"

#include "Common/AttributeData.h"
#include "Common/AttributeList.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/OrvTypes.h"

QString inOutMemberName(const AttributeData &entry, bool input, int index)
{
    const QString alias = fromModelText(entry.alias).trimmed();
    if (!alias.isEmpty())
        return alias;
    // The index is the position in the list, so moving an unnamed entry renames its member.
    return (input ? QStringLiteral("in_") : QStringLiteral("out_")) + QString::number(index);
}

QString inOutMembers(const AttributeList &list, bool input)
{
    if (list.size() == 0)
        return QStringLiteral("\tchar dummy;\n");
    QString text;
    for (int i = 0; i < list.size(); ++i) {
        const AttributeData &entry = list.at(i);
        text += QStringLiteral("\t%1 %2").arg(fromModelText(OrvTypes::typeName(entry.type, OrvTypes::Target)),
                                              inOutMemberName(entry, input, i));
        // Multiplicity 3 appends "[3]"; 1 or less leaves a plain member.
        if (entry.multiplicity > 1)
            text += QStringLiteral("[%1]").arg(entry.multiplicity);
        text += QLatin1String(";\n");
    }
    return text;
}
