#include "Common/CodeGenerator/HsmTargetGenerator.h"

#include "Common/CodeGenerator/DataModelHelper.h"
#include "Common/CodeGenerator/ErrorException.h"
#include "Common/CodeGenerator/HsmTargetFileSupport.h"
#include "Common/CodeGenerator/HsmTargetGeneratorContext.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/DataStructures/TopStateData.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

[[noreturn]] void throwDamagedSection(const QString &path, const QString &reason)
{
    throw ErrorException(
        toModelText(QStringLiteral("Cannot keep the customization section of file %1 (%2)").arg(path, reason)),
        InvalidTransitionId);
}

} // namespace

QString HsmTargetGenerator::customizationMarker(const QString &text) const
{
    const QByteArray digest = QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Md5).toHex().toUpper();
    return QStringLiteral("/* ########## %1 ########## */").arg(QString::fromLatin1(digest));
}

// The user's section between the two marker lines of the old file, kept as
// it is stored (CR LF included). A file without marker lines has an empty
// section; a file whose section cannot be taken over whole stops the run, so
// that the user's text is never lost.
QString HsmTargetGenerator::customizationSection(const QString &path, const QString &marker,
                                                 const QString &placeholders) const
{
    QFile file(path);
    if (!file.exists()) {
        return QStringLiteral("/***** START CODE CUSTOMIZATION HERE  *****/\n\n") + placeholders +
               QStringLiteral("/***** STOP CODE CUSTOMIZATION HERE  *****/\n");
    }
    HsmTargetFiles::open(file, QIODevice::ReadOnly);

    const QByteArray markerBytes = marker.toLatin1();
    bool opened = false;
    QByteArray section;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        const int at = line.indexOf(markerBytes);
        if (!opened) {
            opened = at >= 0;
            continue;
        }
        if (at >= 0) {
            if (!line.left(at).trimmed().isEmpty())
                throwDamagedSection(path, QStringLiteral("text in front of the closing marker"));
            return QString::fromLatin1(section);
        }
        if (line.contains('\0'))
            throwDamagedSection(path, QStringLiteral("a line holds a NUL character"));
        section += line;
    }
    if (opened)
        throwDamagedSection(path, QStringLiteral("the closing marker line is missing"));
    return QString();
}

void HsmTargetGenerator::writeUtilsHeader()
{
    const HsmTargetGeneratorContext &c = *context_;
    const QString path = c.outputFolder + c.utilsFileName;
    const QString marker = customizationMarker(c.utilsFileName);
    const QString n = QString::number(c.machineIndex);
    const QString input = QStringLiteral("orvane_%1_in").arg(n);
    const QString output = QStringLiteral("orvane_%1_out").arg(n);
    const QString index = indexed() ? c.blockIdName : QString();
    const DataModel *model = c.topState->dataModel();
    const DataModelHelper &helper = c.dataModelHelper;
    const QString macros = helper.accessMacros(model, input, output, index, QString(), true, true);

    QString placeholders;
    if (!QFile::exists(path))
        placeholders = helper.accessMacros(model, input, output, index, QString(), false, true);
    const QString section = customizationSection(path, marker, placeholders);

    const QString count = indexed() ? QStringLiteral("[%1]").arg(c.instanceCount) : QString();
    const QString guard = QStringLiteral("orvane_%1_utils_H_").arg(n).toUpper();
    QString text = QStringLiteral("#ifndef %1\n#define %1\n\n").arg(guard);
    text += QLatin1String("#define STD_LUMETRA_MACROS (1)\n\n");
    text += QLatin1String("#if STD_LUMETRA_MACROS == 1\n\n");
    text += QStringLiteral("extern struct orvane_%1_input %2%3;\n").arg(n, input, count);
    text += QStringLiteral("extern struct orvane_%1_output %2%3;\n\n").arg(n, output, count);
    text += macros + QLatin1Char('\n');
    text += QLatin1String("#else\n");
    text += marker + QLatin1Char('\n');
    text += section;
    text += marker + QLatin1Char('\n');
    text += QLatin1String("#endif\n\n");
    text += QLatin1String("#endif\n");

    // The file holds the user's own macros: it is replaced whole or not at
    // all.
    context_->files.add(path, text.toLatin1());
}
