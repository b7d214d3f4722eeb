/*
 * Rewrites text so that it can stand in generated source. Identifiers and string literals come out
 * as plain ASCII, the literals by way of escapes, while comment text keeps its other letters. Each
 * function builds its result from its argument alone and shares no state.
 */
#include "codegen/CodeText.h"

namespace {

bool isIdentifierChar(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

} // namespace

// Characters are swapped one for one, so a leading digit stays: "2 a" gives "2_a", which
// isCIdentifier still refuses.
QString identifierText(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (!isIdentifierChar(c))
            c = QLatin1Char('_');
    }
    return result;
}

bool isCIdentifier(const QString &text)
{
    // The empty test must come first, since at(0) needs a character.
    if (text.isEmpty() || text.at(0).isDigit())
        return false;
    for (const QChar c : text) {
        if (!isIdentifierChar(c))
            return false;
    }
    return true;
}

QString stringLiteralText(const QString &text)
{
    QString result;
    const QByteArray bytes = text.toUtf8();
    char previous = 0;
    // Escapes are made per UTF-8 byte, not per character, so one accented letter gives two of
    // them.
    for (const char ch : bytes) {
        const unsigned char byte = static_cast<unsigned char>(ch);
        // A "?" after a "?" is escaped: no "??" can begin a trigraph, which
        // compilers replace or warn of (-Wtrigraphs).
        if (byte == '\\' || byte == '"' || (byte == '?' && previous == '?')) {
            result += QLatin1Char('\\');
            result += QLatin1Char(ch);
        } else if (byte < 0x20 || byte >= 0x7f) {
            // Always three digits, so a following digit cannot join the escape.
            result += QStringLiteral("\\%1").arg(byte, 3, 8, QLatin1Char('0'));
        } else {
            result += QLatin1Char(ch);
        }
        previous = ch;
    }
    return result;
}

QString commentText(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    result.replace(QLatin1String("*/"), QLatin1String("* /"));
    result.replace(QLatin1String("--"), QLatin1String("- -"));
    return result;
}
