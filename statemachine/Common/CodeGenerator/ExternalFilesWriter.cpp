#include "Common/CodeGenerator/ExternalFilesWriter.h"

#include "Common/CodeGenerator/GeneratedFileBanner.h"
#include "Common/CodeGenerator/GeneratedFiles.h"
#include "Common/DataStructures/ExternalFiles.h"

#include <QFile>

namespace {

const char *const SubFolderName = "orvane-ext-files";

// The characters that every tool between the fragment and the built
// program takes as they are: qmake and make lists, make rules, the shell of
// make's commands and the C #include line. Anything else needs quoting that
// one of them reads otherwise (qmake's # and $, make's # and $, the shell's
// quotes and parentheses, a backslash) or a byte encoding that the 8-bit
// generated C cannot give (every non-ASCII character).
bool isPlain(uint c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == '+';
}

QString shownCharacter(uint c)
{
    if (c == ' ')
        return QStringLiteral("a blank");
    if (c == '\t')
        return QStringLiteral("a tab");
    const QString code = QStringLiteral("U+%1").arg(c, 4, 16, QLatin1Char('0')).toUpper();
    if (!QChar::isPrint(c))
        return QStringLiteral("the control character ") + code;
    return QStringLiteral("'%1' (%2)").arg(QString::fromUcs4(&c, 1), code);
}

// The first character of name that the build cannot carry, as a message
// shows it; empty when there is none.
QString firstRefusedCharacter(const QString &name, bool blankTaken)
{
    for (const uint c : name.toUcs4()) {
        if (!isPlain(c) && !(blankTaken && c == ' '))
            return shownCharacter(c);
    }
    return QString();
}

// One line of a qmake file list. qmake ends a file at a blank unless the
// name is quoted; names without one stay as users know them.
QByteArray qmakeListLine(const QString &name)
{
    QByteArray path = QByteArray(SubFolderName) + '/' + QFile::encodeName(name);
    if (name.contains(QLatin1Char(' ')))
        path = '"' + path + '"';
    return '\t' + path + " \\\n";
}

} // namespace

ExternalFilesWriter::ExternalFilesWriter(const Machine &machine, GeneratedFiles &files)
    : machine_(machine), files_(files), subFolder_(machine.outputFolder + QLatin1String(SubFolderName))
{
}

bool ExternalFilesWriter::add()
{
    const ExternalFiles *files = machine_.files;
    if (!files || (files->headerFiles.empty() && files->sourceFiles.empty()))
        return true;

    files_.addFolder(subFolder_);
    const QString fragmentPath = subFolder_ + QStringLiteral("/orvane-ext-files.") +
                                 (machine_.microDaq ? QStringLiteral("mk") : QStringLiteral("pri"));
    QByteArray fragment;
    if (!readFragment(fragmentPath, fragment))
        return false;
    fragment += "\n# " + machine_.section.toLatin1() + '\n';
    if (!machine_.microDaq)
        fragment += "HEADERS += \\\n";
    if (!addHeaders(fragment) || !addSources(fragment))
        return false;
    files_.add(fragmentPath, fragment);
    return true;
}

// The fragment of earlier machines of the run; a new one starts with the
// banner and the include path.
bool ExternalFilesWriter::readFragment(const QString &path, QByteArray &text)
{
    if (!QFile::exists(path)) {
        text = generatedFileBanner(path, machine_.documentName, QString()).toLatin1() + '\n';
        text += machine_.microDaq ? "INCLUDES += -Iorvane-ext-files\n" : "INCLUDEPATH += orvane-ext-files\n";
        return true;
    }
    QFile fragment(path);
    if (!fragment.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Cannot open file %1 (%2)").arg(path, fragment.errorString()));
    text = fragment.readAll();
    if (fragment.error() != QFileDevice::NoError)
        return fail(QStringLiteral("Cannot read file %1 (%2)").arg(path, fragment.errorString()));
    return true;
}

bool ExternalFilesWriter::addHeaders(QByteArray &fragment)
{
    const ExternalFiles &files = *machine_.files;
    for (int i = 0; i < static_cast<int>(files.headerFiles.size()); ++i) {
        const ExternalFile &entry = files.headerFiles[i];
        if (!entry.onGeneration)
            continue;
        const QString name = files.headerFileName(i);
        const QString error = nameError(name, "header", machine_.microDaq);
        if (!error.isEmpty())
            return fail(error);
        const QString copyPath = subFolder_ + QLatin1Char('/') + name;
        // MicroDAQ builds find headers through the include path alone.
        if (!isCopied(copyPath) && !machine_.microDaq)
            fragment += qmakeListLine(name);
        QByteArray bytes;
        if (!ExternalFiles::read(entry, "header", bytes, error_))
            return false;
        files_.add(copyPath, bytes);
    }
    return true;
}

bool ExternalFilesWriter::addSources(QByteArray &fragment)
{
    if (!machine_.microDaq)
        fragment += "\nSOURCES += \\\n";
    const ExternalFiles &files = *machine_.files;
    for (int i = 0; i < static_cast<int>(files.sourceFiles.size()); ++i) {
        const ExternalFile &entry = files.sourceFiles[i];
        if (!entry.onGeneration)
            continue;
        const QString name = files.sourceFileName(i);
        const QString copyPath = subFolder_ + QLatin1Char('/') + name;
        const QString error = nameError(name, "source", machine_.microDaq);
        if (!error.isEmpty())
            return fail(error);
        // The MicroDAQ build tool reads a backslash between folder and file.
        if (!isCopied(copyPath)) {
            fragment += machine_.microDaq ? "MODULES += orvane-ext-files\\" + QFile::encodeName(name) + '\n'
                                          : qmakeListLine(name);
        }
        if (!addSourceCopy(copyPath, entry))
            return false;
    }
    return true;
}

// The source behind a banner and the includes that give it the machine's
// macros and structures; its own bytes are copied unchanged.
bool ExternalFilesWriter::addSourceCopy(const QString &copyPath, const ExternalFile &source)
{
    QByteArray bytes;
    if (!ExternalFiles::read(source, "source", bytes, error_))
        return false;
    QByteArray text = generatedFileBanner(copyPath, machine_.documentName,
                                          QStringLiteral("Created from: ") + source.absolutePath)
                          .toLatin1();
    text += '\n';
    for (const QString &header : machine_.includes)
        text += "#include \"../" + header.toLatin1() + "\"\n";
    text += "\n/* Original source file starts here */\n";
    text += bytes;
    text += '\n';
    files_.add(copyPath, text);
    return true;
}

QString ExternalFilesWriter::nameError(const QString &name, const char *kind, bool microDaq)
{
    // qmake takes a blank in quotes. A blank ends a word of a make list, and
    // make's escape for it (a backslash) would read as one more folder to the
    // MicroDAQ build tool: only its headers, never listed, may hold one.
    const bool blankTaken = !microDaq || qstrcmp(kind, "header") == 0;
    QString reason;
    const QString refused = firstRefusedCharacter(name, blankTaken);
    if (!refused.isEmpty())
        reason = QStringLiteral("holds ") + refused;
    else if (name.startsWith(QLatin1Char('-')))
        reason = QStringLiteral("starts with '-'"); // its object file would read as an option of the linker
    if (reason.isEmpty())
        return QString();
    return QStringLiteral("External %1 file \"%2\": the %3 build cannot carry a file name that %4")
        .arg(QLatin1String(kind), name, microDaq ? QStringLiteral("MicroDAQ") : QStringLiteral("qmake"), reason);
}

bool ExternalFilesWriter::isCopied(const QString &path) const
{
    return QFile::exists(path) || files_.contains(path);
}

bool ExternalFilesWriter::fail(const QString &message)
{
    error_ = message;
    return false;
}
