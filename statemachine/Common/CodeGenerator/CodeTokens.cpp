#include "Common/CodeGenerator/CodeTokens.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

bool isWordStart(QChar c)
{
    return c == QLatin1Char('_') || (c.unicode() < 128 && c.isLetter());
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

// code with each trigraph ("??" and one of =(/)'<!>-) replaced by the
// character it stands for, everywhere (literals and comments too), in one
// pass from the left, as C99 does before anything else. The characters
// put in are never "?", so the result holds no trigraph.
QString withoutTrigraphs(const QString &code)
{
    static const QString thirds = QStringLiteral("=(/)'<!>-");
    static const QString characters = QStringLiteral("#[\\]^{|}~");
    QString text;
    text.reserve(code.size());
    for (int at = 0; at < code.size(); ++at) {
        const bool questions =
            at + 2 < code.size() && code.at(at) == QLatin1Char('?') && code.at(at + 1) == QLatin1Char('?');
        const int kind = questions ? thirds.indexOf(code.at(at + 2)) : -1;
        if (kind < 0) {
            text += code.at(at);
        } else {
            text += characters.at(kind);
            at += 2;
        }
    }
    return text;
}

} // namespace

bool isWordCharacter(QChar c)
{
    return isWordStart(c) || isDigit(c);
}

bool CodeToken::isAssignment() const
{
    static const char *const operators[] = {"=", "+=", "-=", "*=", "/=", "%=", "&=", "^=", "|=", "<<=", ">>="};
    for (const char *op : operators) {
        if (is(op))
            return true;
    }
    return false;
}

bool CodeToken::isControlWord() const
{
    static const char *const words[] = {"if", "while", "for", "switch"};
    for (const char *word : words) {
        if (kind == Word && text == QLatin1String(word))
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

QString joinedLines(const QString &code)
{
    // A backslash that ends the whole text joins it to nothing, as one before
    // the newline that ends a line of C does: the code reads as without it.
    // Blanks between the backslash and the end of its line change nothing,
    // as gcc reads them.
    static const QRegularExpression lineJoin(QStringLiteral("\\\\[ \t\f\v]*\r?(?:\n|\\z)"),
                                             QRegularExpression::DontCaptureOption);
    return withoutTrigraphs(code).remove(lineJoin);
}

QString codeOutsideLiterals(const QString &code)
{
    // Token by token without keeping them: the translator calls this for
    // every access it looks for.
    QString outside = code;
    for (int at = 0; at < code.size();) {
        CodeToken::Kind kind = CodeToken::Blank;
        const int end = tokenEnd(code, at, kind);
        for (int k = at; k < end && (kind == CodeToken::Literal || kind == CodeToken::Comment); ++k) {
            if (outside.at(k) != QLatin1Char('\n'))
                outside[k] = QLatin1Char(' ');
        }
        at = end;
    }
    return outside;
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

std::vector<CodeToken> significantTokens(const QString &code)
{
    std::vector<CodeToken> tokens = codeTokens(code);
    tokens.erase(
        std::remove_if(tokens.begin(), tokens.end(), [](const CodeToken &token) { return !token.significant(); }),
        tokens.end());
    return tokens;
}

std::size_t closingBracket(const std::vector<CodeToken> &tokens, std::size_t open)
{
    int depth = 0;
    for (std::size_t at = open; at < tokens.size(); ++at) {
        if (tokens[at].opens())
            ++depth;
        else if (tokens[at].closes() && --depth == 0)
            return at;
    }
    return tokens.size();
}

std::size_t openingBracket(const std::vector<CodeToken> &tokens, std::size_t close)
{
    int depth = 0;
    for (std::size_t at = std::min(close + 1, tokens.size()); at-- > 0;) {
        if (tokens[at].closes())
            ++depth;
        else if (tokens[at].opens() && --depth == 0)
            return at;
    }
    return tokens.size();
}

bool opensBlock(const std::vector<CodeToken> &tokens, std::size_t open)
{
    if (open == 0)
        return true;
    const CodeToken &before = tokens[open - 1];
    if (before.is(";") || before.is("{") || before.is("}") || before.is(":"))
        return true;
    if (before.kind == CodeToken::Word)
        return before.text == QLatin1String("else") || before.text == QLatin1String("do");
    if (!before.is(")"))
        return false;
    const std::size_t head = openingBracket(tokens, open - 1);
    return head > 0 && head < tokens.size() && tokens[head - 1].isControlWord();
}

bool endsWithBlock(const std::vector<CodeToken> &tokens)
{
    if (tokens.empty() || !tokens.back().is("}"))
        return false;
    const std::size_t open = openingBracket(tokens, tokens.size() - 1);
    return open < tokens.size() && opensBlock(tokens, open);
}

bool commaOutsideParentheses(const std::vector<CodeToken> &tokens)
{
    int depth = 0;
    for (const CodeToken &token : tokens) {
        if (token.is("("))
            ++depth;
        else if (token.is(")"))
            --depth;
        else if (depth <= 0 && token.is(","))
            return true;
    }
    return false;
}

std::size_t accessEnd(const std::vector<CodeToken> &tokens, std::size_t at)
{
    if (at + 1 >= tokens.size() || !tokens[at + 1].is("("))
        return at;
    std::size_t end = closingBracket(tokens, at + 1);
    if (end + 1 < tokens.size() && tokens[end + 1].is("("))
        end = closingBracket(tokens, end + 1);
    return std::min(end + 1, tokens.size());
}

bool operatorAtTop(const std::vector<CodeToken> &tokens, bool withSequencing)
{
    int depth = 0;
    for (std::size_t at = 0; at < tokens.size(); ++at) {
        const CodeToken &token = tokens[at];
        if (token.opens()) {
            ++depth;
        } else if (token.closes()) {
            --depth;
        } else if (depth == 0 && at > 0 && token.kind == CodeToken::Punctuator && !token.is(".") && !token.is("->") &&
                   !token.isStep() && (withSequencing || (!token.is(",") && !token.isAssignment()))) {
            const CodeToken &before = tokens[at - 1];
            if (before.kind != CodeToken::Punctuator || before.closes() || before.isStep())
                return true;
        }
    }
    return false;
}

std::vector<std::vector<CodeToken>> commaOperands(const std::vector<CodeToken> &tokens)
{
    std::vector<std::vector<CodeToken>> operands(1);
    int depth = 0;
    for (const CodeToken &token : tokens) {
        depth += token.nesting();
        if (depth == 0 && token.is(","))
            operands.emplace_back();
        else
            operands.back().push_back(token);
    }
    return operands;
}

bool sequencingAtTop(const std::vector<CodeToken> &tokens, bool withAssignments)
{
    int depth = 0;
    for (const CodeToken &token : tokens) {
        depth += token.nesting();
        if (depth == 0 && (token.is(",") || (withAssignments && token.isAssignment())))
            return true;
    }
    return false;
}

// One past the ":" that ends the label at `at` (case ...: or default:).
std::size_t labelEnd(const std::vector<CodeToken> &tokens, std::size_t at)
{
    int depth = 0;
    for (; at < tokens.size(); ++at) {
        depth += tokens[at].nesting();
        if (depth == 0 && tokens[at].is(":"))
            return at + 1;
    }
    return at;
}

std::size_t controlBodyStart(const std::vector<CodeToken> &tokens)
{
    std::size_t at = 0;
    while (at < tokens.size()) {
        const CodeToken &token = tokens[at];
        const bool word = token.kind == CodeToken::Word;
        if (word && (token.text == QLatin1String("else") || token.text == QLatin1String("do")))
            ++at;
        else if (word && (token.text == QLatin1String("case") || token.text == QLatin1String("default")))
            at = labelEnd(tokens, at);
        else if (token.isControlWord() && at + 1 < tokens.size() && tokens[at + 1].is("("))
            at = closingBracket(tokens, at + 1) + 1;
        else
            break;
    }
    return std::min(at, tokens.size());
}

std::vector<CodeToken>::const_iterator firstAssignment(const std::vector<CodeToken> &tokens)
{
    int depth = 0;
    for (auto token = tokens.begin(); token != tokens.end(); ++token) {
        depth += token->nesting();
        if (depth == 0 && token->isAssignment())
            return token;
    }
    return std::find_if(tokens.begin(), tokens.end(), [](const CodeToken &token) { return token.isAssignment(); });
}
