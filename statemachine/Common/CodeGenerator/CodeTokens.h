#ifndef ORV_CODEGENERATOR_CODETOKENS_H
#define ORV_CODEGENERATOR_CODETOKENS_H

#include <QString>

#include <vector>

// One token of an action or guard as a C compiler reads it, so that comments
// and string literals are never taken apart by the translator.
struct CodeToken
{
    enum Kind { Blank, Comment, Word, Number, Literal, Punctuator };

    Kind kind;
    QString text; // as written
    int position; // of its first character in the code

    bool is(const char *punctuator) const { return kind == Punctuator && text == QLatin1String(punctuator); }
    bool significant() const { return kind != Blank && kind != Comment; }
    bool hasNewline() const { return text.contains(QLatin1Char('\n')); }
    // =, +=, <<= and the other assignment operators.
    bool isAssignment() const;
    // ( [ { and ) ] }.
    bool opens() const;
    bool closes() const;
};

// The tokens of code, every character in exactly one of them. A comment or
// literal left open runs to the end of the code or line.
std::vector<CodeToken> codeTokens(const QString &code);

// text as the body of a block comment that nothing in it can end early or
// open again: "*" and "/" never meet, and it stays on one line.
QString commentBody(const QString &text);

// A comment token as a block comment on one line.
QString asBlockComment(const CodeToken &comment);

#endif
