#include "Common/CodeGenerator/HsmTargetGenerator.h"

#include "Common/CodeGenerator/ErrorException.h"
#include "Common/CodeGenerator/GeneratedFileBanner.h"
#include "Common/CodeGenerator/HsmTargetFileSupport.h"
#include "Common/CodeGenerator/HsmTargetGeneratorContext.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/TopStateData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char *const SubFolder = "orvane-ext-files";

[[noreturn]] void throwError(const QString &message)
{
    throw ErrorException(toModelText(message), InvalidTransitionId);
}

// Removes an earlier copy at path; true when there was one.
bool replaceCopy(const QString &path)
{
    if (!QFile::exists(path))
        return false;
    QFile::remove(path);
    return true;
}

} // namespace

void HsmTargetGenerator::writeExternalFiles()
{
    const HsmTargetGeneratorContext &c = *context_;
    const ExternalFiles *external = c.topState->externalFiles();
    if (!external || (external->headerFiles.empty() && external->sourceFiles.empty()))
        return;

    const QString folder = c.outputFolder + QLatin1String(SubFolder);
    if (!QDir().mkpath(folder))
        throwError(QStringLiteral("Cannot create directory \"%1\"").arg(QLatin1String(SubFolder)));

    const QString fragmentPath =
        folder + QStringLiteral("/orvane-ext-files.%1").arg(c.microDaq ? QStringLiteral("mk") : QStringLiteral("pri"));
    const bool newFragment = !QFile::exists(fragmentPath);
    QFile fragment(fragmentPath);
    HsmTargetFiles::open(fragment, QIODevice::WriteOnly | QIODevice::Append);

    const QString documentName = QFileInfo(c.documentPath).fileName();
    QString text;
    if (newFragment) {
        text += generatedFileBanner(fragmentPath, documentName, QString()) + QLatin1Char('\n');
        text += c.microDaq ? QStringLiteral("INCLUDES += -Iorvane-ext-files\n")
                           : QStringLiteral("INCLUDEPATH += orvane-ext-files\n");
    }
    text += QStringLiteral("\n# ORVANE_%1\n").arg(c.machineIndex);
    if (!c.microDaq)
        text += QLatin1String("HEADERS += \\\n");
    HsmTargetFiles::write(fragment, text);

    for (int i = 0; i < static_cast<int>(external->headerFiles.size()); ++i) {
        const ExternalFile &entry = external->headerFiles[i];
        if (!entry.onGeneration)
            continue;
        const QString name = external->headerFileName(i);
        const QString target = folder + QLatin1Char('/') + name;
        if (!replaceCopy(target) && !c.microDaq)
            HsmTargetFiles::write(fragment, QStringLiteral("\torvane-ext-files/%1 \\\n").arg(name));
        if (!QFile::copy(entry.absolutePath, target))
            throwError(QStringLiteral("Cannot create file %1").arg(target));
    }

    if (!c.microDaq)
        HsmTargetFiles::write(fragment, QStringLiteral("\nSOURCES += \\\n"));

    for (int i = 0; i < static_cast<int>(external->sourceFiles.size()); ++i) {
        const ExternalFile &entry = external->sourceFiles[i];
        if (!entry.onGeneration)
            continue;
        const QString name = external->sourceFileName(i);
        const QString target = folder + QLatin1Char('/') + name;
        if (!replaceCopy(target)) {
            HsmTargetFiles::write(fragment, c.microDaq
                                                ? QStringLiteral("MODULES += orvane-ext-files\\%1\n").arg(name)
                                                : QStringLiteral("\torvane-ext-files/%1 \\\n").arg(name));
        }

        QFile original(entry.absolutePath);
        if (!original.open(QIODevice::ReadOnly))
            throwError(QStringLiteral("Cannot open file %1").arg(entry.absolutePath));
        QFile copy(target);
        if (!copy.open(QIODevice::WriteOnly))
            throwError(QStringLiteral("Cannot open file %1").arg(target));

        // The copy sees the machine's data through the generated headers;
        // the input/output structures come first, the utilities header
        // declares variables of them.
        QString rewritten =
            generatedFileBanner(target, documentName, QStringLiteral("Created from: ") + entry.absolutePath);
        rewritten += QLatin1Char('\n');
        rewritten += QStringLiteral("#include \"../%1\"\n").arg(c.inOutFileName);
        rewritten += QStringLiteral("#include \"../%1\"\n\n").arg(c.utilsFileName);
        rewritten += QLatin1String("/* Original source file starts here */\n");
        HsmTargetFiles::write(copy, rewritten);
        const QByteArray content = original.readAll();
        if (copy.write(content) != content.size() || copy.write("\n") != 1)
            throwError(QStringLiteral("Cannot write file %1 (%2)").arg(target, copy.errorString()));
    }
}
