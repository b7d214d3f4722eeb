#include "Common/CodeGenerator/HsmTargetGenerator.h"

#include "Common/CodeGenerator/GeneratedFileBanner.h"
#include "Common/CodeGenerator/HsmTargetFileSupport.h"
#include "Common/CodeGenerator/HsmTargetGeneratorContext.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/TopStateData.h"

#include <QFileInfo>

namespace {

const char *const HeaderTemplate = ":/Common/CodeGenerator/TargetTemplateHeaderCode.txt";
const char *const SourceTemplate = ":/Common/CodeGenerator/TargetTemplateSourceCode.txt";
const char *const OptimizedSourceTemplate = ":/Common/CodeGenerator/TargetTemplateSourceCodeOptimized.txt";

} // namespace

void HsmTargetGenerator::writeHeaderFile()
{
    HsmTargetGeneratorContext &c = *context_;
    c.headerPath = QStringLiteral("%1orvane_%2.h").arg(c.outputFolder).arg(c.machineIndex);
    QByteArray code = HsmTargetFiles::readAll(QLatin1String(HeaderTemplate));
    expandTemplate(code);

    const QString guard = QStringLiteral("orvane_%1H_").arg(c.machineIndex).toUpper();
    QString text = generatedFileBanner(QFileInfo(c.headerPath).fileName(), QFileInfo(c.documentPath).fileName(),
                                       QString());
    text += QLatin1Char('\n');
    text += QStringLiteral("#ifndef %1\n#define %1\n\n").arg(guard);
    text += c.customTypes ? QStringLiteral("#include \"types.h\"\n\n") : QStringLiteral("#include <stdint.h>\n\n");
    text += QString::fromLatin1(code) + QLatin1String("\n\n");
    text += QStringLiteral("#endif /* %1 */\n").arg(guard);
    c.files.add(c.headerPath, text.toLatin1());
}

void HsmTargetGenerator::writeSourceFile()
{
    HsmTargetGeneratorContext &c = *context_;
    c.sourcePath = QStringLiteral("%1orvane_%2.c").arg(c.outputFolder).arg(c.machineIndex);
    QByteArray code =
        HsmTargetFiles::readAll(QLatin1String(c.optimized ? OptimizedSourceTemplate : SourceTemplate));
    expandTemplate(code);

    // The expanded template is most of the file: it stays 8-bit text.
    QString text = generatedFileBanner(QFileInfo(c.sourcePath).fileName(), QFileInfo(c.documentPath).fileName(),
                                       QString());
    text += QLatin1Char('\n');
    for (const QString &include : {headerFileName(), c.inOutFileName, c.utilsFileName})
        text += QStringLiteral("#include \"%1\"\n").arg(include);

    const ExternalFiles *external = c.topState->externalFiles();
    if (external && !external->headerFiles.empty()) {
        text += QLatin1String("\n/* External files */\n");
        for (int i = 0; i < static_cast<int>(external->headerFiles.size()); ++i) {
            if (external->headerFiles[i].onGeneration)
                text += QStringLiteral("#include \"%1\"\n").arg(external->headerFileName(i));
        }
        text += QLatin1Char('\n');
    }
    if (c.debug)
        text += QLatin1String("#include <stdio.h>\n");
    c.files.add(c.sourcePath, text.toLatin1() + code + "\n\n");
}
