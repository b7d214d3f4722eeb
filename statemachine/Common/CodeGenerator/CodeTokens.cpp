#include "Common/CodeGenerator/CodeTokens.h"

namespace {

bool isWordStart(QChar c)
{
    return c == QLatin1Char('_') || (c.unicode() < 128 && c.isLetter());
}

bool isWordCharacter(QChar c)
{
    return isWordStart(c) || (c.unicode() < 128 && c.isDigit());
}

bool isDigit(QChar c)
{
    return c.unicode() < 128 && c.isDigit();
}

// Where the token that starts at `at` ends.
int tokenEnd(const QString &code, int at, CodeToken::Kind &kind)
{
    const int size = code.size();
    const QChar c = code.at(at);
    const QStringRef rest = code.midRef(at);
    if (c.isSpace()) {
        kind = CodeToken::Blank;
        int end = at;
        while (end < size && code.at(end).isSpace())
            ++end;
        return end;
    }
    if (rest.startsWith(QLatin1String("/*"))) {
        kind = CodeToken::Comment;
        const int close = code.indexOf(QLatin1String("*/"), at + 2);
        return close < 0 ? size : close + 2;
    }
    if (rest.startsWith(QLatin1String("//"))) {
        kind = CodeToken::Comment;
        const int newline = code.indexOf(QLatin1Char('\n'), at);
        return newline < 0 ? size : newline;
    }
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
        kind = CodeToken::Literal;
        int end = at + 1;
        while (end < size && code.at(end) != c && code.at(end) != QLatin1Char('\n'))
            end += code.at(end) == QLatin1Char('\\') && end + 1 < size ? 2 : 1;
        return end < size && code.at(end) == c ? end + 1 : end;
    }
    if (isWordStart(c)) {
        kind = CodeToken::Word;
        int end = at;
        while (end < size && isWordCharacter(code.at(end)))
            ++end;
        return end;
    }
    if (isDigit(c) || (c == QLatin1Char('.') && at + 1 < size && isDigit(code.at(at + 1)))) {
        kind = CodeToken::Number;
        int end = at + 1;
        while (end < size) {
            const QChar d = code.at(end);
            const QChar previous = code.at(end - 1).toLower();
            const bool exponentSign = (d == QLatin1Char('+') || d == QLatin1Char('-')) &&
                                      (previous == QLatin1Char('e') || previous == QLatin1Char('p'));
            if (!isWordCharacter(d) && d != QLatin1Char('.') && !exponentSign)
                break;
            ++end;
        }
        return end;
    }
    kind = CodeToken::Punctuator;
    static const char *const punctuators[] = {"<<=", ">>=", "...", "->", "++", "--", "<<", ">>", "<=", ">=", "==", "!=",
                                              "&&",  "||",  "+=",  "-=", "*=", "/=", "%=", "&=", "^=", "|=", "##"};
    for (const char *punctuator : punctuators) {
        if (rest.startsWith(QLatin1String(punctuator)))
            return at + static_cast<int>(qstrlen(punctuator));
    }
    return at + 1;
}

} // namespace

bool CodeToken::isAssignment() const
{
    static const char *const operators[] = {"=", "+=", "-=", "*=", "/=", "%=", "&=", "^=", "|=", "<<=", ">>="};
    for (const char *op : operators) {
        if (is(op))
            return true;
    }
    return false;
}

bool CodeToken::opens() const
{
    return is("(") || is("[") || is("{");
}

bool CodeToken::closes() const
{
    return is(")") || is("]") || is("}");
}

std::vector<CodeToken> codeTokens(const QString &code)
{
    std::vector<CodeToken> tokens;
    for (int at = 0; at < code.size();) {
        CodeToken::Kind kind = CodeToken::Blank;
        const int end = tokenEnd(code, at, kind);
        tokens.push_back({kind, code.mid(at, end - at), at});
        at = end;
    }
    return tokens;
}

QString commentBody(const QString &text)
{
    QString body;
    for (QChar c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
        const bool meets = !body.isEmpty() && ((body.endsWith(QLatin1Char('*')) && c == QLatin1Char('/')) ||
                                               (body.endsWith(QLatin1Char('/')) && c == QLatin1Char('*')));
        if (meets)
            body += QLatin1Char(' ');
        body += c;
    }
    // The closing "*/" follows right after it.
    if (body.endsWith(QLatin1Char('/')))
        body += QLatin1Char(' ');
    return body;
}

QString asBlockComment(const CodeToken &comment)
{
    const QString &text = comment.text;
    if (text.startsWith(QLatin1String("//")))
        return QStringLiteral("/*") + commentBody(text.mid(2)) + QStringLiteral(" */");
    const QString body =
        text.endsWith(QLatin1String("*/")) && text.size() >= 4 ? text.mid(2, text.size() - 4) : text.mid(2);
    return QStringLiteral("/*") + commentBody(body) + QStringLiteral("*/");
}
