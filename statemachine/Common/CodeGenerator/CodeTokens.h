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
    // ++ or --.
    bool isStep() const { return is("++") || is("--"); }
    // if, while, for, switch: a word whose bracket is a statement's head.
    bool isControlWord() const;
    // ( [ { and ) ] }.
    bool opens() const;
    bool closes() const;
    // What the token adds to the depth of brackets: 1, -1 or 0.
    int nesting() const { return opens() ? 1 : closes() ? -1 : 0; }
};

// A character of a word (a name or keyword): an ASCII letter or digit, or
// "_".
bool isWordCharacter(QChar c);

// The tokens of code, every character in exactly one of them. A comment or
// literal left open runs to the end of the code or line.
std::vector<CodeToken> codeTokens(const QString &code);

// code as a C99 compiler has it before it reads tokens: its trigraphs
// replaced by their characters, then its line joins (a backslash at the end
// of a line or of the whole code, or the trigraph of one, blanks after it
// taken in as gcc takes them) removed. Readers of actions and guards call it
// once: a second pass would remove joins that C does not see.
QString joinedLines(const QString &code);

// code with every character of its string and character literals and of its
// comments blanked out (line ends kept), the rest in place: the code that
// access words, and the words that hold them, stand in.
QString codeOutsideLiterals(const QString &code);

// The tokens of code without blanks and comments.
std::vector<CodeToken> significantTokens(const QString &code);

// The bracket that closes the one at open, or tokens.size().
std::size_t closingBracket(const std::vector<CodeToken> &tokens, std::size_t open);

// The bracket that opens the one that closes at close, or tokens.size().
std::size_t openingBracket(const std::vector<CodeToken> &tokens, std::size_t close);

// True when the "{" at `open` opens a block: it begins a statement (first,
// or after ;, {, }, a label's ":", else, do or the head of if, while, for or
// switch). A brace after "=", a word or any other bracket is an initialiser,
// a compound literal or a declaration's body, which C ends with ";".
bool opensBlock(const std::vector<CodeToken> &tokens, std::size_t open);

// True when the last of tokens closes a block: a statement that C ends
// without ";".
bool endsWithBlock(const std::vector<CodeToken> &tokens);

// True when tokens hold a comma that no round bracket encloses: one that
// would split a macro's argument (square brackets and braces do not
// protect it).
bool commaOutsideParentheses(const std::vector<CodeToken> &tokens);

// One past the access whose word is at `at`: its bracket and an element's
// bracket; `at` when no bracket follows the word.
std::size_t accessEnd(const std::vector<CodeToken> &tokens, std::size_t at);

// True when tokens hold, outside brackets, a binary or conditional operator:
// what binds looser than an operand. withSequencing counts the comma and the
// assignments too.
bool operatorAtTop(const std::vector<CodeToken> &tokens, bool withSequencing);

// The operands of the commas outside brackets (tokens itself when none).
std::vector<std::vector<CodeToken>> commaOperands(const std::vector<CodeToken> &tokens);

// True when tokens hold a comma outside brackets, or with withAssignments an
// assignment there.
bool sequencingAtTop(const std::vector<CodeToken> &tokens, bool withAssignments);

// Where the statement governed by the heads of control statements at the
// start of tokens begins: after if (...), while (...), for (...),
// switch (...), else, do and the labels case ...: and default:.
std::size_t controlBodyStart(const std::vector<CodeToken> &tokens);

// The first assignment operator outside brackets, else the first anywhere.
std::vector<CodeToken>::const_iterator firstAssignment(const std::vector<CodeToken> &tokens);

// text as the body of a block comment that nothing in it can end early or
// open again: "*" and "/" never meet, and it stays on one line.
QString commentBody(const QString &text);

// A comment token as a block comment on one line.
QString asBlockComment(const CodeToken &comment);

#endif
