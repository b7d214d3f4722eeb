#include "Common/CodeGenerator/HsmTargetGenerator.h"

#include "Common/CodeGenerator/HsmTargetGeneratorContext.h"
#include "Common/CodeGenerator/InOutMemberName.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/OrvTypes.h"

namespace {

// One structure of the inputs or outputs; unnamed entries are called
// defaultPrefix and their position. An empty list still gives a member, as
// C has no empty structures.
QString structure(const QString &name, const AttributeList &list, bool input)
{
    return QStringLiteral("struct %1 {\n").arg(name) + inOutMembers(list, input) + QLatin1String("};\n\n");
}

} // namespace

void HsmTargetGenerator::writeInOutHeader()
{
    HsmTargetGeneratorContext &c = *context_;
    const QString n = QString::number(c.machineIndex);
    const QString guard = QStringLiteral("orvane_%1_inout_H_").arg(n).toUpper();
    QString text = QStringLiteral("#ifndef %1\n#define %1\n\n#include <stdint.h>\n\n").arg(guard);
    if (c.customTypes)
        text += QLatin1String("#include \"types.h\"\n\n");
    const DataModel *model = c.topState->dataModel();
    const AttributeList none;
    text += structure(QStringLiteral("orvane_%1_input").arg(n), model ? model->inputs_ : none, true);
    text += structure(QStringLiteral("orvane_%1_output").arg(n), model ? model->outputs_ : none, false);
    text += QLatin1String("#endif\n");
    c.files.add(c.outputFolder + c.inOutFileName, text.toLatin1());
}
