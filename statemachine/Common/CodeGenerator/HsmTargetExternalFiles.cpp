#include "Common/CodeGenerator/HsmTargetGenerator.h"

#include "Common/CodeGenerator/ErrorException.h"
#include "Common/CodeGenerator/GeneratedFileBanner.h"
#include "Common/CodeGenerator/HsmTargetFileSupport.h"
#include "Common/CodeGenerator/HsmTargetGeneratorContext.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/TopStateData.h"

#include <QFile>
#include <QFileInfo>

namespace {

const char *const SubFolder = "orvane-ext-files";

[[noreturn]] void throwError(const QString &message)
{
    throw ErrorException(toModelText(message), InvalidTransitionId);
}

} // namespace

void HsmTargetGenerator::writeExternalFiles()
{
    HsmTargetGeneratorContext &c = *context_;
    const ExternalFiles *external = c.topState->externalFiles();
    if (!external || (external->headerFiles.empty() && external->sourceFiles.empty()))
        return;

    const QString folder = c.outputFolder + QLatin1String(SubFolder);
    const QString fragmentPath =
        folder + QStringLiteral("/orvane-ext-files.%1").arg(c.microDaq ? QStringLiteral("mk") : QStringLiteral("pri"));
    // Earlier machines of the run add to the same fragment; a file already
    // copied is listed by the generation that copied it.
    const bool newFragment = !QFile::exists(fragmentPath);
    QString text = newFragment ? QString() : QString::fromLatin1(HsmTargetFiles::readAll(fragmentPath));
    auto isCopied = [&c](const QString &path) { return QFile::exists(path) || c.files.contains(path); };

    const QString documentName = QFileInfo(c.documentPath).fileName();
    if (newFragment) {
        text += generatedFileBanner(fragmentPath, documentName, QString()) + QLatin1Char('\n');
        text += c.microDaq ? QStringLiteral("INCLUDES += -Iorvane-ext-files\n")
                           : QStringLiteral("INCLUDEPATH += orvane-ext-files\n");
    }
    text += QStringLiteral("\n# ORVANE_%1\n").arg(c.machineIndex);
    if (!c.microDaq)
        text += QLatin1String("HEADERS += \\\n");

    for (int i = 0; i < static_cast<int>(external->headerFiles.size()); ++i) {
        const ExternalFile &entry = external->headerFiles[i];
        if (!entry.onGeneration)
            continue;
        const QString name = external->headerFileName(i);
        const QString target = folder + QLatin1Char('/') + name;
        if (!isCopied(target) && !c.microDaq)
            text += QStringLiteral("\torvane-ext-files/%1 \\\n").arg(name);
        QFile original(entry.absolutePath);
        if (!original.open(QIODevice::ReadOnly))
            throwError(QStringLiteral("Cannot create file %1").arg(target));
        c.files.add(target, original.readAll());
    }

    if (!c.microDaq)
        text += QLatin1String("\nSOURCES += \\\n");

    for (int i = 0; i < static_cast<int>(external->sourceFiles.size()); ++i) {
        const ExternalFile &entry = external->sourceFiles[i];
        if (!entry.onGeneration)
            continue;
        const QString name = external->sourceFileName(i);
        const QString target = folder + QLatin1Char('/') + name;
        if (!isCopied(target)) {
            text += c.microDaq ? QStringLiteral("MODULES += orvane-ext-files\\%1\n").arg(name)
                               : QStringLiteral("\torvane-ext-files/%1 \\\n").arg(name);
        }

        QFile original(entry.absolutePath);
        if (!original.open(QIODevice::ReadOnly))
            throwError(QStringLiteral("Cannot open file %1").arg(entry.absolutePath));

        // The copy sees the machine's data through the generated headers;
        // the input/output structures come first, the utilities header
        // declares variables of them.
        QString rewritten =
            generatedFileBanner(target, documentName, QStringLiteral("Created from: ") + entry.absolutePath);
        rewritten += QLatin1Char('\n');
        rewritten += QStringLiteral("#include \"../%1\"\n").arg(c.inOutFileName);
        rewritten += QStringLiteral("#include \"../%1\"\n\n").arg(c.utilsFileName);
        rewritten += QLatin1String("/* Original source file starts here */\n");
        c.files.add(target, rewritten.toLatin1() + original.readAll() + "\n");
    }
    c.files.add(fragmentPath, text.toLatin1());
}
