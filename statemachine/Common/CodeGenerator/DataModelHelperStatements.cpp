// How the translator of DataModelHelper reads one statement: which shape
// target C gives it and whether that is what it says.

#include "Common/CIdentifier.h"
#include "Common/CodeGenerator/DataModelHelper.h"
#include "Common/CodeGenerator/ModelText.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// What target C takes over as written on the left of an assignment or before
// a call's bracket: an identifier that is no keyword, with subscripts and
// members (a[i], s.x, p->x).
bool isPlainName(const QString &text)
{
    static const QRegularExpression name(
        QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)(\\s*(\\[[^\\[\\]]*\\]|(\\.|->)\\s*[A-Za-z_][A-Za-z0-9_]*))*$"));
    const QRegularExpressionMatch match = name.match(text);
    return match.hasMatch() && isCIdentifier(toModelText(match.captured(1)));
}

} // namespace

DataModelHelper::StatementShape DataModelHelper::statementShape(const QString &statement,
                                                                const std::vector<CodeToken> &tokens) const
{
    // The heads of control statements stay as they are in front of the
    // statement they govern, the body.
    const std::size_t bodyAt = controlBodyStart(tokens);
    const std::vector<CodeToken> body(tokens.begin() + bodyAt, tokens.end());
    const int bodyPosition = bodyAt < tokens.size() ? tokens[bodyAt].position : statement.size();
    const QString head = statement.left(bodyPosition);
    const bool headReadsOutput = mentionsOutput(head);

    // x++, --x of one output or local: an assignment.
    if (body.size() >= 2 && !headReadsOutput) {
        const bool prefix = body.front().is("++") || body.front().is("--");
        const CodeToken &step = prefix ? body.front() : body.back();
        const QString access =
            (prefix ? statement.mid(body[1].position) : statement.mid(bodyPosition, step.position - bodyPosition))
                .trimmed();
        if ((prefix || step.is("++") || step.is("--")) && isOneAccess(access)) {
            return {StatementShape::Setting, head + access,
                    access + QLatin1Char(' ') + step.text.left(1) + QStringLiteral(" 1"),
                    !hasSideEffects(significantTokens(access))};
        }
    }

    const auto assignment = firstAssignment(body);
    const StatementShape expression{StatementShape::Expression, QString(), QString(),
                                    !writesOutput(tokens) && !discardsValue(body)};
    if (assignment != body.end()) {
        const QString left = statement.left(assignment->position).trimmed();
        const QString target = statement.mid(bodyPosition, assignment->position - bodyPosition).trimmed();
        const QString rest = statement.mid(assignment->position + assignment->text.size());
        const QString value = rest.trimmed();
        const std::vector<CodeToken> valueTokens(assignment + 1, body.end());
        const bool output = mentionsOutput(target);
        const bool oneAccess = isOneAccess(target);
        const bool valueFaithful = !value.isEmpty() && !writesOutput(valueTokens);
        if (headReadsOutput)
            return expression;
        if (!assignment->is("=")) {
            // x op= y of one output, or of one local written with a blank
            // before the operator: x = x op y. A local's other form is C as
            // written.
            const bool blank = assignment->position > 0 && statement.at(assignment->position - 1).isSpace();
            if (oneAccess && (output || blank)) {
                const QString operand =
                    operatorAtTop(valueTokens, true) ? QLatin1Char('(') + value + QLatin1Char(')') : rest;
                const QString op = assignment->text.left(assignment->text.size() - 1);
                return {StatementShape::Setting, left, target + QLatin1Char(' ') + op + QLatin1Char(' ') + operand,
                        valueFaithful && !sequencingAtTop(valueTokens, false) &&
                            !hasSideEffects(significantTokens(target))};
            }
        } else if (oneAccess || output || isPlainName(target)) {
            // A setter takes one value, of one output.
            const bool setterFaithful = !output || (!sequencingAtTop(valueTokens, false) && outputWords(target) == 1);
            return {StatementShape::Setting, left, value,
                    (oneAccess || isPlainName(target)) && valueFaithful && setterFaithful};
        }
        return expression;
    }

    const bool call = std::any_of(tokens.begin(), tokens.end(), [](const CodeToken &token) { return token.is("("); });
    const bool readsOneAccess = bodyAt == 0 && body.size() > 1 && isAccessWord(body[0].text) && body[1].is("(");
    if (call && !readsOneAccess)
        return expression;
    return {StatementShape::Removed, QString(), QString(), false};
}

bool DataModelHelper::writesOutput(const std::vector<CodeToken> &tokens) const
{
    for (std::size_t at = 0; at < tokens.size(); ++at) {
        if (tokens[at].kind != CodeToken::Word || !outputKeywords_.contains(tokens[at].text))
            continue;
        const std::size_t end = accessEnd(tokens, at);
        if (end == at)
            continue;
        const auto steps = [](const CodeToken &token) { return token.is("++") || token.is("--"); };
        if ((at > 0 && steps(tokens[at - 1])) ||
            (end < tokens.size() && (steps(tokens[end]) || tokens[end].isAssignment())))
            return true;
    }
    return false;
}

int DataModelHelper::outputWords(const QString &text) const
{
    int count = 0;
    for (const CodeToken &token : significantTokens(text))
        count += token.kind == CodeToken::Word && outputKeywords_.contains(token.text) ? 1 : 0;
    return count;
}

bool DataModelHelper::hasSideEffects(const std::vector<CodeToken> &tokens) const
{
    for (std::size_t at = 0; at < tokens.size(); ++at) {
        const CodeToken &token = tokens[at];
        const bool call = token.kind == CodeToken::Word && !isAccessWord(token.text) && at + 1 < tokens.size() &&
                          tokens[at + 1].is("(");
        if (call || token.isAssignment() || token.is("++") || token.is("--"))
            return true;
    }
    return false;
}

bool DataModelHelper::discardsValue(const std::vector<CodeToken> &body) const
{
    if (body.empty() || body.front().is("{"))
        return false;
    return operatorAtTop(body, false) || !hasSideEffects(body);
}
