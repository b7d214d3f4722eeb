#include "Common/CodeGenerator/ExternalCopyNames.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Two entries name the same file when they resolve to the same place.
QString fileIdentity(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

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

} // namespace

ExternalCopyNames::ExternalCopyNames(const QString &folder)
    : folder_(folder)
{
}

bool ExternalCopyNames::add(const QString &name, const ExternalFile &file, const QString &owner, QString *error)
{
    const auto generated = reserved_.constFind(name.toCaseFolded());
    if (generated != reserved_.constEnd()) {
        *error = QStringLiteral("External file \"%1\" of \"%2\" (%3) has the name of the generated file \"%4\": it "
                                "cannot be copied into \"%5\"")
                     .arg(name, owner, file.absolutePath, *generated, folder_);
        return false;
    }
    const QString identity = fileIdentity(file.absolutePath);
    const auto earlier = copies_.constFind(name);
    if (earlier == copies_.constEnd()) {
        copies_.insert(name, Copy{identity, file.absolutePath, owner});
        return true;
    }
    if (earlier->identity == identity)
        return true;
    *error = QStringLiteral("External files \"%1\" of \"%2\" and \"%3\" of \"%4\" are different files whose copies "
                            "would take one name, \"%5\": they cannot both be copied into \"%6\"")
                 .arg(earlier->path, earlier->owner, file.absolutePath, owner, name, folder_);
    return false;
}

QString ExternalCopyNames::targetBuildError(const QString &name, ExternalFiles::Kind kind, bool microDaq)
{
    // qmake takes a blank in quotes. A blank ends a word of a make list, and
    // make's escape for it (a backslash) would read as one more folder to the
    // MicroDAQ build tool: only its headers, never listed, may hold one.
    const bool blankTaken = !microDaq || kind == ExternalFiles::Header;
    QString reason;
    const QString refused = firstRefusedCharacter(name, blankTaken);
    if (!refused.isEmpty())
        reason = QStringLiteral("holds ") + refused;
    else if (name.startsWith(QLatin1Char('-')))
        reason = QStringLiteral("starts with '-'"); // its object file would read as an option of the linker
    if (reason.isEmpty())
        return QString();
    return QStringLiteral("External %1 file \"%2\": the %3 build cannot carry a file name that %4")
        .arg(ExternalFiles::kindName(kind), name, microDaq ? QStringLiteral("MicroDAQ") : QStringLiteral("qmake"),
             reason);
}
