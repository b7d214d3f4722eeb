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
    // break and continue are C as written.
    if (tokens.size() == 1 && (tokens[0].text == QLatin1String("break") || tokens[0].text == QLatin1String("continue")))
        return {StatementShape::Expression, QString(), QString(), true};

    // x++, --x of one output or local: an assignment.
    if (tokens.size() >= 2) {
        const bool prefix = tokens.front().isStep();
        const CodeToken &step = prefix ? tokens.front() : tokens.back();
        const QString access = (prefix ? statement.mid(tokens[1].position) : statement.left(step.position)).trimmed();
        if ((prefix || step.isStep()) && isOneAccess(access)) {
            return {StatementShape::Setting, access,
                    access + QLatin1Char(' ') + step.text.left(1) + QStringLiteral(" 1"),
                    !hasSideEffects(significantTokens(access))};
        }
    }

    const auto assignment = firstAssignment(tokens);
    const StatementShape expression{StatementShape::Expression, QString(), QString(),
                                    !writesOutput(tokens) && !discardsValue(tokens)};
    if (assignment != tokens.end()) {
        const QString left = statement.left(assignment->position).trimmed();
        const QString rest = statement.mid(assignment->position + assignment->text.size());
        const QString value = rest.trimmed();
        const std::vector<CodeToken> valueTokens(assignment + 1, tokens.end());
        const bool setter = setsOutput(left);
        const bool oneAccess = isOneAccess(left);
        // The left side's elements are read: an output written there is not
        // set by a whole statement.
        const bool valueFaithful = !value.isEmpty() && !writesOutput(valueTokens) &&
                                   !writesOutput(std::vector<CodeToken>(tokens.begin(), assignment));
        if (!assignment->is("=")) {
            // x op= y of one output, or of one local written with a blank
            // before the operator and a value without a comma: x = x op y.
            // A local's other forms are C as written.
            const bool blank = assignment->position > 0 && statement.at(assignment->position - 1).isSpace();
            if (oneAccess && (setter || (blank && !sequencingAtTop(valueTokens, false)))) {
                const QString operand =
                    operatorAtTop(valueTokens, true) ? QLatin1Char('(') + value + QLatin1Char(')') : rest;
                const QString op = assignment->text.left(assignment->text.size() - 1);
                return {StatementShape::Setting, left, left + QLatin1Char(' ') + op + QLatin1Char(' ') + operand,
                        valueFaithful && !sequencingAtTop(valueTokens, false) &&
                            !hasSideEffects(significantTokens(left))};
            }
        } else if (oneAccess || isPlainName(left) || mentionsOutput(left)) {
            // A setter takes one value.
            const bool setterFaithful = !setter || !sequencingAtTop(valueTokens, false);
            return {StatementShape::Setting, left, value,
                    (oneAccess || isPlainName(left)) && valueFaithful && setterFaithful};
        }
        return expression;
    }

    const bool call = std::any_of(tokens.begin(), tokens.end(), [](const CodeToken &token) { return token.is("("); });
    if (call && !isBareAccess(tokens))
        return expression;
    return {StatementShape::Removed, QString(), QString(), false};
}

bool DataModelHelper::isBareAccess(const std::vector<CodeToken> &tokens) const
{
    const auto step = [](const CodeToken &token) { return token.isStep(); };
    const auto first = std::find_if_not(tokens.begin(), tokens.end(), step);
    const auto last = std::find_if_not(tokens.rbegin(), tokens.rend(), step).base();
    if (first >= last || first->kind != CodeToken::Word || !isAccessWord(first->text))
        return false;
    const std::vector<CodeToken> access(first, last);
    return accessEnd(access, 0) == access.size();
}

bool DataModelHelper::writesOutput(const std::vector<CodeToken> &tokens) const
{
    for (std::size_t at = 0; at < tokens.size(); ++at) {
        if (tokens[at].kind != CodeToken::Word || !outputKeywords_.contains(tokens[at].text))
            continue;
        const std::size_t end = accessEnd(tokens, at);
        if (end == at)
            continue;
        if ((at > 0 && tokens[at - 1].isStep()) ||
            (end < tokens.size() && (tokens[end].isStep() || tokens[end].isAssignment())))
            return true;
    }
    return false;
}

bool DataModelHelper::hasSideEffects(const std::vector<CodeToken> &tokens) const
{
    for (std::size_t at = 0; at < tokens.size(); ++at) {
        const CodeToken &token = tokens[at];
        const bool call = token.kind == CodeToken::Word && !isAccessWord(token.text) && at + 1 < tokens.size() &&
                          tokens[at + 1].is("(");
        if (call || token.isAssignment() || token.isStep())
            return true;
    }
    return false;
}

bool DataModelHelper::discardsValue(const std::vector<CodeToken> &body) const
{
    if (body.empty() || body.front().is("{"))
        return false;
    // An assignment is kept whatever its value; any other operand is kept
    // only for what it does on the way.
    for (const std::vector<CodeToken> &operand : commaOperands(body)) {
        if (!sequencingAtTop(operand, true) && (operatorAtTop(operand, false) || !hasSideEffects(operand)))
            return true;
    }
    return false;
}
