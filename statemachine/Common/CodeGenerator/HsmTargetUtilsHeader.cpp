/*
 * Generates the utils header of a machine, which offers two sets of access macros: generated ones
 * and a section the user may edit. The section is read back from the existing file and carried
 * into the new text between two marker lines, so the old file has to be read before the new one is
 * queued in the context's file list.
 */
#include "Common/CodeGenerator/HsmTargetGenerator.h"

#include "Common/CodeGenerator/CustomizationSection.h"
#include "Common/CodeGenerator/DataModelHelper.h"
#include "Common/CodeGenerator/ErrorException.h"
#include "Common/CodeGenerator/HsmTargetGeneratorContext.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/DataStructures/TopStateData.h"

QString HsmTargetGenerator::customizationMarker(const QString &text) const
{
    return QString::fromLatin1(CustomizationSection::markerOf(text.toLatin1()));
}

void HsmTargetGenerator::writeUtilsHeader()
{
    const HsmTargetGeneratorContext &c = *context_;
    const QString path = c.outputFolder + c.utilsFileName;
    const QString marker = customizationMarker(c.utilsFileName);
    const QString n = QString::number(c.machineIndex);
    const QString input = QStringLiteral("orvane_%1_in").arg(n);
    const QString output = QStringLiteral("orvane_%1_out").arg(n);
    // An empty index and, further down, an empty count go together: both are set only for an
    // indexed machine.
    const QString index = indexed() ? c.blockIdName : QString();
    const DataModel *model = c.topState->dataModel();
    const DataModelHelper &helper = c.dataModelHelper;
    const QString macros = helper.accessMacros(model, input, output, index, QString(), true, true);

    // The file holds the user's own macros: it is replaced whole or not at
    // all.
    const CustomizationSection old = CustomizationSection::read(path, marker.toLatin1());
    // Thrown before anything is added to the file list, so a refused file is not replaced.
    if (old.outcome == CustomizationSection::Refused)
        throw ErrorException(old.message);
    if (!old.message.isEmpty())
        warnings_.push_back(toModelText(old.message));
    // A kept section is reused as it was read; otherwise a default one is built from a second set
    // of macros.
    const QByteArray section =
        old.outcome == CustomizationSection::Kept
            ? old.text
            : CustomizationSection::defaultText(
                  helper.accessMacros(model, input, output, index, QString(), false, true).toLatin1());

    const QString count = indexed() ? QStringLiteral("[%1]").arg(c.instanceCount) : QString();
    // Machine index 2 gives ORVANE_2_UTILS_H_.
    const QString guard = QStringLiteral("orvane_%1_utils_H_").arg(n).toUpper();
    QString text = QStringLiteral("#ifndef %1\n#define %1\n\n").arg(guard);
    text += QLatin1String("#define STD_LUMETRA_MACROS (1)\n\n");
    text += QLatin1String("#if STD_LUMETRA_MACROS == 1\n\n");
    // With index 2 and four instances this reads "extern struct orvane_2_input orvane_2_in[4];".
    text += QStringLiteral("extern struct orvane_%1_input %2%3;\n").arg(n, input, count);
    text += QStringLiteral("extern struct orvane_%1_output %2%3;\n\n").arg(n, output, count);
    text += macros + QLatin1Char('\n');
    text += QLatin1String("#else\n");
    text += marker + QLatin1Char('\n');
    // Latin-1 maps each byte to one character and back, so the user's bytes come through
    // unchanged.
    text += QString::fromLatin1(section);
    text += marker + QLatin1Char('\n');
    text += QLatin1String("#endif\n\n");
    text += QLatin1String("#endif\n");
    context_->files.add(path, text.toLatin1());
}
