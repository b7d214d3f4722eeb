// The action and guard translator of DataModelHelper.

#include "Common/CIdentifier.h"
#include "Common/CodeGenerator/AccessParser.h"
#include "Common/CodeGenerator/ActionStatements.h"
#include "Common/CodeGenerator/DataModelHelper.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/DataModel.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The lists of a helper built without a data model.
const AttributeList &emptyList()
{
    static const AttributeList list;
    return list;
}

bool isNameCharacter(QChar c)
{
    return c == QLatin1Char('_') || (c.unicode() < 128 && c.isLetterOrNumber());
}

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

std::vector<CodeToken> significantTokens(const QString &code)
{
    std::vector<CodeToken> tokens = codeTokens(code);
    tokens.erase(
        std::remove_if(tokens.begin(), tokens.end(), [](const CodeToken &token) { return !token.significant(); }),
        tokens.end());
    return tokens;
}

// The bracket that closes the one at open, or tokens.size().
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

// One past the access whose word is at `at`: its bracket and an element's
// bracket; `at` when no bracket follows the word.
std::size_t accessEnd(const std::vector<CodeToken> &tokens, std::size_t at)
{
    if (at + 1 >= tokens.size() || !tokens[at + 1].is("("))
        return at;
    std::size_t end = closingBracket(tokens, at + 1);
    if (end + 1 < tokens.size() && tokens[end + 1].is("("))
        end = closingBracket(tokens, end + 1);
    return std::min(end + 1, tokens.size());
}

// True when tokens hold, outside brackets, a binary or conditional operator
// (with the comma and the assignments): what binds looser than an operand.
bool operatorAtTop(const std::vector<CodeToken> &tokens)
{
    int depth = 0;
    for (std::size_t at = 0; at < tokens.size(); ++at) {
        const CodeToken &token = tokens[at];
        if (token.opens()) {
            ++depth;
        } else if (token.closes()) {
            --depth;
        } else if (depth == 0 && at > 0 && token.kind == CodeToken::Punctuator && !token.is(".") && !token.is("->") &&
                   !token.is("++") && !token.is("--")) {
            const CodeToken &before = tokens[at - 1];
            if (before.kind != CodeToken::Punctuator || before.closes() || before.is("++") || before.is("--"))
                return true;
        }
    }
    return false;
}

bool commaAtTop(const std::vector<CodeToken> &tokens)
{
    int depth = 0;
    for (const CodeToken &token : tokens) {
        depth += token.opens() ? 1 : token.closes() ? -1 : 0;
        if (depth == 0 && token.is(","))
            return true;
    }
    return false;
}

} // namespace

bool DataModelHelper::translateAccesses(std::string &text, const std::string &prefix, const std::string &instance,
                                        const QStringList &words, const AttributeList &list, NameGetter getter,
                                        bool openCall, bool direct, const std::string &written)
{
    for (const QString &wordText : words) {
        const std::string word = toModelText(wordText);
        AccessParser parser(word, '(', ')', &list);
        int index = -1;
        std::string element;
        // Each search starts again at the beginning, over the replacements
        // made so far: an access word inside a code name ends as malformed.
        while (parser.find(text, index, element)) {
            const std::string name = toModelText((this->*getter)(index));
            if (name.empty()) {
                error_.message = "Missing name of " + word;
                return false;
            }
            const int multiplicity = list.at(index).multiplicity;
            long number = 0;
            if (readAccessNumber(element, number) && number >= 0 && number >= multiplicity) {
                error_.message = "Out of range for " + word + "(" + name + ")";
                return false;
            }
            if (element.empty())
                element = "0";

            std::vector<std::string> parameters;
            if (!instance.empty())
                parameters.push_back(instance);
            if (multiplicity > 1)
                parameters.push_back(element);

            std::string replacement = name;
            if (direct) {
                if (multiplicity > 1)
                    replacement += "[" + element + "]";
            } else if (openCall) {
                // The caller appends the value and the closing bracket.
                replacement += "(";
                for (const std::string &parameter : parameters)
                    replacement += parameter + ", ";
            } else {
                replacement += "(";
                for (std::size_t p = 0; p < parameters.size(); ++p)
                    replacement += (p ? ", " : "") + parameters[p];
                replacement += ")";
            }
            text.replace(parser.position(), parser.length(), prefix + replacement);
        }
        if (parser.status() == AccessParser::Malformed) {
            error_.message = "Malformed " + word + " in " + written;
            return false;
        }
    }
    return true;
}

bool DataModelHelper::translateReads(std::string &text, const std::string &localPrefix, const std::string &instance)
{
    const std::string written = text;
    const AttributeList &inputs = dataModel_ ? dataModel_->inputs_ : emptyList();
    const AttributeList &outputs = dataModel_ ? dataModel_->outputs_ : emptyList();
    const AttributeList &locals = dataModel_ ? dataModel_->localVariables_ : emptyList();
    // Every pass runs even after a failure, so the text is translated as far
    // as it can be.
    bool ok = translateAccesses(text, std::string(), instance, inputKeywords_, inputs, &DataModelHelper::inputGetter,
                                false, false, written);
    ok = translateAccesses(text, std::string(), instance, outputKeywords_, outputs, &DataModelHelper::outputGetter,
                           false, false, written) &&
         ok;
    ok = translateAccesses(text, localPrefix, instance, localKeywords_, locals, &DataModelHelper::localName, false,
                           true, written) &&
         ok;
    return ok;
}

QString DataModelHelper::translateExpression(const QString &statement, const QString &localPrefix,
                                             const QString &instance, bool &ok)
{
    std::string text = toModelText(statement);
    ok = translateReads(text, toModelText(localPrefix), toModelText(instance));
    return fromModelText(text).trimmed() + QLatin1Char(';');
}

QString DataModelHelper::translateAssignment(const QString &left, const QString &right, const QString &localPrefix,
                                             const QString &instance, bool &ok)
{
    const std::string prefix = toModelText(localPrefix);
    const std::string instanceText = toModelText(instance);
    const bool output = mentionsOutput(left);

    std::string leftText = toModelText(left);
    const std::string leftWritten = leftText;
    if (output) {
        // The read passes around the setter's: an element may read inputs
        // and locals.
        const AttributeList &inputs = dataModel_ ? dataModel_->inputs_ : emptyList();
        const AttributeList &outputs = dataModel_ ? dataModel_->outputs_ : emptyList();
        const AttributeList &locals = dataModel_ ? dataModel_->localVariables_ : emptyList();
        ok = translateAccesses(leftText, std::string(), instanceText, inputKeywords_, inputs,
                               &DataModelHelper::inputGetter, false, false, leftWritten);
        ok = translateAccesses(leftText, std::string(), instanceText, outputKeywords_, outputs,
                               &DataModelHelper::outputSetter, true, false, leftWritten) &&
             ok;
        ok = translateAccesses(leftText, prefix, instanceText, localKeywords_, locals, &DataModelHelper::localName,
                               false, true, leftWritten) &&
             ok;
    } else {
        ok = translateReads(leftText, prefix, instanceText);
    }
    std::string rightText = toModelText(right);
    ok = translateReads(rightText, prefix, instanceText) && ok;

    const QString l = fromModelText(leftText).trimmed();
    const QString r = fromModelText(rightText).trimmed();
    if (output)
        return l + r + QStringLiteral(");");
    return l + QLatin1Char('=') + r + QLatin1Char(';');
}

bool DataModelHelper::translateAction(std::string &text, const QString &localPrefix, const QString &instance,
                                      bool statements, QStringList *untranslated)
{
    if (!statements) {
        const QString written = fromModelText(text).trimmed();
        const QString code = guardCode(written);
        text = toModelText(code);
        const bool ok = translateReads(text, toModelText(localPrefix), toModelText(instance));
        const std::vector<CodeToken> tokens = significantTokens(code);
        const bool faithful =
            !leavesAccessWord(fromModelText(text)) && !writesOutput(tokens) &&
            std::none_of(tokens.begin(), tokens.end(), [](const CodeToken &token) { return token.is(";"); });
        if (untranslated && !faithful)
            untranslated->append(written);
        return ok;
    }

    bool allOk = true;
    QString result;
    for (const ActionStatement &statement : actionStatements(fromModelText(text))) {
        QStringList line;
        if (!statement.code.isEmpty()) {
            bool ok = true;
            bool faithful = true;
            line << translateStatement(statement.code, localPrefix, instance, ok, faithful);
            if (!faithful && untranslated)
                untranslated->append(statement.written);
            allOk = allOk && ok;
        }
        result += (line + statement.comments).join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    text = toModelText(result);
    return allOk;
}

QString DataModelHelper::translateStatement(const QString &statement, const QString &localPrefix,
                                            const QString &instance, bool &ok, bool &faithful)
{
    const std::vector<CodeToken> tokens = significantTokens(statement);
    const StatementShape shape = statementShape(statement, tokens);
    QString translated;
    switch (shape.kind) {
    case StatementShape::Setting:
        translated = translateAssignment(shape.left, shape.right, localPrefix, instance, ok);
        break;
    case StatementShape::Expression: translated = translateExpression(statement, localPrefix, instance, ok); break;
    case StatementShape::Removed:
        faithful = false;
        return QStringLiteral("/* The next statement has been removed because of bad parsing */\n/* ") +
               commentBody(statement) + QStringLiteral("*/");
    }
    faithful = shape.faithful && !leavesAccessWord(translated);
    return translated;
}

DataModelHelper::StatementShape DataModelHelper::statementShape(const QString &statement,
                                                                const std::vector<CodeToken> &tokens) const
{
    // x++, --x of one output or local: an assignment.
    if (tokens.size() >= 2) {
        const bool prefix = tokens.front().is("++") || tokens.front().is("--");
        const CodeToken &step = prefix ? tokens.front() : tokens.back();
        const QString access = (prefix ? statement.mid(tokens[1].position) : statement.left(step.position)).trimmed();
        if ((prefix || step.is("++") || step.is("--")) && isOneAccess(access)) {
            return {StatementShape::Setting, access,
                    access + QLatin1Char(' ') + step.text.left(1) + QStringLiteral(" 1"),
                    !hasSideEffects(significantTokens(access))};
        }
    }

    const auto assignment =
        std::find_if(tokens.begin(), tokens.end(), [](const CodeToken &token) { return token.isAssignment(); });
    if (assignment != tokens.end()) {
        const QString left = statement.left(assignment->position).trimmed();
        const QString rest = statement.mid(assignment->position + assignment->text.size());
        const QString value = rest.trimmed();
        const std::vector<CodeToken> valueTokens(assignment + 1, tokens.end());
        const bool output = mentionsOutput(left);
        const bool oneAccess = isOneAccess(left);
        const bool valueFaithful = !value.isEmpty() && !writesOutput(valueTokens);
        if (!assignment->is("=")) {
            // x op= y of one output, or of one local written with a blank
            // before the operator: x = x op y. A local's other form is C as
            // written.
            const bool blank = assignment->position > 0 && statement.at(assignment->position - 1).isSpace();
            if (oneAccess && (output || blank)) {
                const QString operand = operatorAtTop(valueTokens) ? QLatin1Char('(') + value + QLatin1Char(')') : rest;
                const QString op = assignment->text.left(assignment->text.size() - 1);
                return {StatementShape::Setting, left, left + QLatin1Char(' ') + op + QLatin1Char(' ') + operand,
                        valueFaithful && !commaAtTop(valueTokens) && !hasSideEffects(significantTokens(left))};
            }
        } else if (oneAccess || output || isPlainName(left)) {
            // A setter takes one value, of one output.
            const bool setterFaithful = !output || (!commaAtTop(valueTokens) && outputWords(left) == 1);
            return {StatementShape::Setting, left, value,
                    (oneAccess || isPlainName(left)) && valueFaithful && setterFaithful};
        }
        return {StatementShape::Expression, QString(), QString(), !writesOutput(tokens)};
    }

    const bool call = std::any_of(tokens.begin(), tokens.end(), [](const CodeToken &token) { return token.is("("); });
    const bool readsOneAccess = tokens.size() > 1 && isAccessWord(tokens[0].text) && tokens[1].is("(");
    if (call && !readsOneAccess)
        return {StatementShape::Expression, QString(), QString(), !writesOutput(tokens)};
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

bool DataModelHelper::mentionsOutput(const QString &text) const
{
    for (const QString &word : outputKeywords_) {
        if (text.contains(word))
            return true;
    }
    return false;
}

bool DataModelHelper::isAccessWord(const QString &text) const
{
    return inputKeywords_.contains(text) || outputKeywords_.contains(text) || localKeywords_.contains(text);
}

bool DataModelHelper::isOneAccess(const QString &text) const
{
    const std::string written = toModelText(text);
    const auto whole = [&written](const QStringList &words, const AttributeList &list) {
        for (const QString &word : words) {
            AccessParser parser(toModelText(word), '(', ')', &list);
            int index = -1;
            std::string element;
            if (parser.find(written, index, element) && parser.position() == 0 && parser.length() == written.size())
                return true;
        }
        return false;
    };
    return whole(outputKeywords_, dataModel_ ? dataModel_->outputs_ : emptyList()) ||
           whole(localKeywords_, dataModel_ ? dataModel_->localVariables_ : emptyList());
}

bool DataModelHelper::leavesAccessWord(const QString &text) const
{
    for (const QStringList *words : {&inputKeywords_, &outputKeywords_, &localKeywords_}) {
        for (const QString &word : *words) {
            for (int at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
                if (at > 0 && isNameCharacter(text.at(at - 1)))
                    continue;
                int next = at + word.size();
                while (next < text.size() && text.at(next).isSpace())
                    ++next;
                if (next < text.size() && text.at(next) == QLatin1Char('('))
                    return true;
            }
        }
    }
    return false;
}
