#include "Common/CodeGenerator/HsmTargetGenerator.h"

#include "Common/CodeGenerator/HsmTargetFileSupport.h"
#include "Common/CodeGenerator/HsmTargetGeneratorContext.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/OrvTypes.h"

#include <QFile>

namespace {

// One structure of the inputs or outputs; unnamed entries are called
// defaultPrefix and their position. An empty list still gives a member, as
// C has no empty structures.
QString structure(const QString &name, const AttributeList &list, const QString &defaultPrefix)
{
    QString text = QStringLiteral("struct %1 {\n").arg(name);
    for (int i = 0; i < list.size(); ++i) {
        const AttributeData &entry = list.at(i);
        QString member = fromModelText(entry.alias).trimmed();
        if (member.isEmpty())
            member = defaultPrefix + QString::number(i);
        text += QStringLiteral("\t%1 %2").arg(fromModelText(OrvTypes::typeName(entry.type, OrvTypes::Target)), member);
        if (entry.multiplicity > 1)
            text += QStringLiteral("[%1]").arg(entry.multiplicity);
        text += QLatin1String(";\n");
    }
    if (list.size() == 0)
        text += QLatin1String("\tchar dummy;\n");
    text += QLatin1String("};\n\n");
    return text;
}

} // namespace

void HsmTargetGenerator::writeInOutHeader()
{
    const HsmTargetGeneratorContext &c = *context_;
    const QString path = c.outputFolder + c.inOutFileName;
    QFile file(path);
    if (file.exists())
        file.remove();
    HsmTargetFiles::open(file, QIODevice::WriteOnly);

    const QString n = QString::number(c.machineIndex);
    const QString guard = QStringLiteral("orvane_%1_inout_H_").arg(n).toUpper();
    QString text = QStringLiteral("#ifndef %1\n#define %1\n\n#include <stdint.h>\n\n").arg(guard);
    if (c.customTypes)
        text += QLatin1String("#include \"types.h\"\n\n");
    const DataModel *model = c.topState->dataModel();
    const AttributeList none;
    text += structure(QStringLiteral("orvane_%1_input").arg(n), model ? model->inputs_ : none, QStringLiteral("in_"));
    text += structure(QStringLiteral("orvane_%1_output").arg(n), model ? model->outputs_ : none,
                      QStringLiteral("out_"));
    text += QLatin1String("#endif\n");
    HsmTargetFiles::write(file, text);
}
