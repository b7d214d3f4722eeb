/*
 * Builds the text of the machine's header and source from templates and adds both to the run's
 * file set. The field table must be filled first, and the state function bodies must have been
 * generated, since generating them notes which optional helpers are called. The source template is
 * pruned of the other helpers while it is still raw, so the pruning sees only the template's own
 * marker lines, and is expanded afterwards. The banner, guard and include lines are composed here
 * around the expanded code.
 */
#include "Common/CodeGenerator/HsmTargetGenerator.h"

#include "Common/CodeGenerator/ErrorException.h"
#include "Common/CodeGenerator/GeneratedFileBanner.h"
#include "Common/CodeGenerator/HsmTargetFileSupport.h"
#include "Common/CodeGenerator/HsmTargetGeneratorContext.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/TopStateData.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const char *const HeaderTemplate = ":/Common/CodeGenerator/TargetTemplateHeaderCode.txt";
const char *const SourceTemplate = ":/Common/CodeGenerator/TargetTemplateSourceCode.txt";
const char *const OptimizedSourceTemplate = ":/Common/CodeGenerator/TargetTemplateSourceCodeOptimized.txt";

// The marker lines around an optional helper of the source template; the
// first names the field that holds the helper's name, as its calls do.
const QByteArray HelperStart = "/+called ";
const QByteArray HelperStartEnd = "+/\n";
const QByteArray HelperEnd = "/+end called+/\n";

} // namespace

// A helper that no generated code calls would be a static function that C
// compilers warn of: only the called ones stay, without their marker lines.
void HsmTargetGenerator::keepCalledHelpers(QByteArray &code) const
{
    // Both branches remove the marker line found at start, so searching again from the same
    // position finds the next helper and the loop ends.
    for (int start = code.indexOf(HelperStart); start >= 0; start = code.indexOf(HelperStart, start)) {
        const int nameEnd = code.indexOf(HelperStartEnd, start);
        const int end = code.indexOf(HelperEnd, nameEnd);
        // nameEnd is tested as well as end, because the search for end accepts -1 as a start
        // position and could still succeed.
        if (nameEnd < 0 || end < 0)
            throw ErrorException("The target code template is damaged", InvalidTransitionId);
        // Turns the name in the marker line into a field marker: "/+called
        // exit_all_states_function_name+/" gives "/+exit_all_states_function_name-/", which is
        // looked up in the table to get the field index.
        const QString marker = QStringLiteral("/+%1-/").arg(
            QString::fromLatin1(code.mid(start + HelperStart.size(), nameEnd - start - HelperStart.size())));
        const auto field = std::find_if(context_->fields.begin(), context_->fields.end(),
                                        [&](const auto &entry) { return entry.second.marker == marker; });
        if (field == context_->fields.end())
            throw ErrorException("The target code template is damaged", InvalidTransitionId);
        if (context_->calledHelpers.count(field->first)) {
            // The end line goes first: removing the start line before it would shift the text and
            // make end point to the wrong place.
            code.remove(end, HelperEnd.size());
            code.remove(start, nameEnd + HelperStartEnd.size() - start);
        } else {
            // With the blank line after it.
            const int after = end + HelperEnd.size();
            code.remove(start, after - start + (code.mid(after, 1) == "\n" ? 1 : 0));
        }
    }
}

void HsmTargetGenerator::writeHeaderFile()
{
    HsmTargetGeneratorContext &c = *context_;
    // The folder is put in front as it is, so it has to be empty or end with a separator.
    c.headerPath = QStringLiteral("%1orvane_%2.h").arg(c.outputFolder).arg(c.machineIndex);
    QByteArray code = HsmTargetFiles::readAll(QLatin1String(HeaderTemplate));
    expandTemplate(code);

    // Machine 2 gets the guard "ORVANE_2H_", distinct from "ORVANE_2_INOUT_H_" of its inputs and
    // outputs header.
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
    keepCalledHelpers(code);
    expandTemplate(code);

    // The expanded template is most of the file: it stays 8-bit text.
    QString text = generatedFileBanner(QFileInfo(c.sourcePath).fileName(), QFileInfo(c.documentPath).fileName(),
                                       QString());
    text += QLatin1Char('\n');
    // The machine header comes first in the list, and headerFileName() is empty until
    // writeHeaderFile has set the path, so that writer has to run before this one.
    for (const QString &include : {headerFileName(), c.inOutFileName, c.utilsFileName})
        text += QStringLiteral("#include \"%1\"\n").arg(include);

    const ExternalFiles *external = c.topState->externalFiles();
    if (external && !external->headerFiles.empty()) {
        text += QLatin1String("\n/* External files */\n");
        // Counted by index because headerFileName() takes the position in the full list, including
        // entries that are skipped here.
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
