/*
 * Cuts the text of an action into statements and strips a guard down to its expression.
 * actionStatements() passes the tokens of codeTokens() to a StatementBuilder, which follows the
 * bracket depth and grows two renderings side by side: code with the comments blanked out, and the
 * text as written. At a ";" or a line end the loop asks the builder whether the statement can end
 * there, then takes it, which leaves the builder empty for the next one. While no statement is
 * open, the loop itself sorts comments and blanks.
 */
#include "Common/CodeGenerator/ActionStatements.h"

#include "Common/CodeGenerator/CodeTokens.h"

namespace {

// Collects one statement token by token.
class StatementBuilder
{
public:
    bool open() const { return !statement_.code.isEmpty(); }
    // Outside every bracket and brace, where ";" ends the statement.
    bool atTop() const { return depth_ == 0; }

    void add(const CodeToken &token)
    {
        if (token.kind == CodeToken::Comment) {
            statement_.comments << asBlockComment(token);
            statement_.code += QLatin1Char(' ');
        } else if (token.kind == CodeToken::Blank) {
            statement_.code += token.hasNewline() ? QStringLiteral(" ") : token.text;
        } else {
            track(token);
            statement_.code += token.text;
        }
        written_ += token.text;
        if (token.significant())
            writtenEnd_ = written_.size();
    }

    // A line end inside an open bracket, after an operator or after the head
    // of a control statement does not end the statement.
    bool continuesOverLine() const
    {
        if (depth_ > 0)
            return true;
        if (last_.kind == CodeToken::Word)
            return last_.text == QLatin1String("else") || last_.text == QLatin1String("do");
        if (last_.kind != CodeToken::Punctuator)
            return false;
        // After "if (x)" the body may follow on the next line, while after "f(x)" the line end
        // closes the statement.
        if (last_.is(")"))
            return closedHead_;
        return !last_.is("]") && !last_.is("}") && !last_.isStep();
    }

    ActionStatement take()
    {
        ActionStatement statement = statement_;
        statement.code = statement.code.trimmed();
        statement.written = written_.left(writtenEnd_).trimmed();
        if (!endsWithBlock(significantTokens(statement.code)))
            statement.written += QLatin1Char(';');
        *this = StatementBuilder();
        return statement;
    }

private:
    void track(const CodeToken &token)
    {
        closedHead_ = false;
        if (token.opens()) {
            // One entry for each open bracket: "if (f(x))" pushes true, then false, so the inner
            // ")" is no closed head and the outer one is. last_ must still be the token before the
            // bracket, which is why it is set at the end.
            heads_.push_back(last_.isControlWord() && token.is("("));
            ++depth_;
        } else if (token.closes() && depth_ > 0) {
            --depth_;
            closedHead_ = heads_.back();
            heads_.pop_back();
        }
        last_ = token;
    }

    ActionStatement statement_;
    QString written_;
    int writtenEnd_ = 0;
    int depth_ = 0;
    std::vector<bool> heads_;
    bool closedHead_ = false;
    CodeToken last_{CodeToken::Blank, QString(), 0};
};

} // namespace

std::vector<ActionStatement> actionStatements(const QString &action)
{
    std::vector<ActionStatement> statements;
    StatementBuilder builder;
    // Whether the last statement ended on the current line: a comment there
    // is its own.
    bool endedOnLine = false;
    for (const CodeToken &token : codeTokens(action)) {
        if (builder.open()) {
            if (token.is(";") && builder.atTop()) {
                statements.push_back(builder.take());
                endedOnLine = true;
                continue;
            }
            if (token.kind == CodeToken::Blank && token.hasNewline() && !builder.continuesOverLine()) {
                statements.push_back(builder.take());
                endedOnLine = false;
                continue;
            }
            builder.add(token);
        } else if (token.kind == CodeToken::Comment) {
            if (endedOnLine && !statements.empty()) {
                statements.back().comments << asBlockComment(token);
            } else {
                ActionStatement comment;
                comment.comments << asBlockComment(token);
                statements.push_back(comment);
                // A second comment on this line joins the statement just made.
                endedOnLine = true;
            }
        } else if (token.kind == CodeToken::Blank) {
            endedOnLine = endedOnLine && !token.hasNewline();
        } else if (!token.is(";")) {
            builder.add(token);
        }
    }
    if (builder.open())
        statements.push_back(builder.take());
    return statements;
}

QString guardCode(const QString &guard)
{
    QString code;
    for (const CodeToken &token : codeTokens(guard))
        code += token.kind == CodeToken::Comment ? QStringLiteral(" ") : token.text;
    code = code.trimmed();
    // Trimming after each cut lets separated semicolons go too: "n > 0 ; ;" becomes "n > 0 ;" and
    // then "n > 0".
    while (code.endsWith(QLatin1Char(';')))
        code = code.left(code.size() - 1).trimmed();
    return code;
}
