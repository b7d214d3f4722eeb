// The action and guard translator of DataModelHelper.

#include "Common/CodeGenerator/AccessParser.h"
#include "Common/CodeGenerator/ActionStatements.h"
#include "Common/CodeGenerator/DataModelHelper.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/DataModel.h"

#include <algorithm>

namespace {

// code as one argument of a macro: in round brackets when a comma of its
// own would split it.
QString macroArgument(const QString &code)
{
    // An argument written a, b becomes (a, b), while f(a, b) stays as it is, because its comma
    // already lies inside parentheses.
    return commaOutsideParentheses(significantTokens(code)) ? QLatin1Char('(') + code + QLatin1Char(')') : code;
}

// The lists of a helper built without a data model.
const AttributeList &emptyList()
{
    // Static, so the reference outlives the call and parsers can be given its address.
    static const AttributeList list;
    return list;
}

} // namespace

// Replaces each access to an attribute of list, written word(name)(element), by the code name that
// getter gives for it. With direct the result is a variable with a subscript, with openCall a call
// left open for a value, and otherwise a complete call. On a fault it returns false with the
// message in error_, and text keeps the replacements made up to then.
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
            // Only an element that reads as a number can be checked here; one computed at run time
            // passes. With a multiplicity of 4, elements 0 to 3 are accepted and 4 is refused.
            if (readAccessNumber(element, number) && number >= 0 && number >= multiplicity) {
                error_.message = "Out of range for " + word + "(" + name + ")";
                return false;
            }
            // An access without an element means the first one. In a direct access the element
            // goes between square brackets, so only one that becomes a macro argument has to be
            // protected against its own commas.
            if (element.empty())
                element = "0";
            else if (!direct)
                element = toModelText(macroArgument(fromModelText(element)));

            // The instance comes before the element. An attribute with a multiplicity of 1 gets no
            // element, so a written 0 is dropped.
            std::vector<std::string> parameters;
            if (!instance.empty())
                parameters.push_back(instance);
            if (multiplicity > 1)
                parameters.push_back(element);

            std::string replacement = name;
            // For the name u, multiplicity 3, element 2 and instance block_id, the three forms are
            // u[2], then u(block_id, 2, with the call left open, then u(block_id, 2). The direct
            // form leaves the instance out, so the prefix has to carry it.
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
        // The search also ends on a malformed access, and only the status tells that from having
        // no more accesses. The message is given the text as it was before the replacements.
        if (parser.status() == AccessParser::Malformed) {
            error_.message = malformedAccessMessage(word, written);
            return false;
        }
    }
    return true;
}

// Translates inputs, outputs and local variables in three passes over the same text; without a
// data model all three lists are empty. With setter, output accesses become setter calls that the
// caller must complete, while inputs and locals are still read. When several passes fail, error_
// holds the message of the last one.
bool DataModelHelper::translateReads(std::string &text, const std::string &localPrefix, const std::string &instance,
                                     bool setter)
{
    // Copied first, because the passes change text in place and the messages need the original.
    const std::string written = text;
    const AttributeList &inputs = dataModel_ ? dataModel_->inputs_ : emptyList();
    const AttributeList &outputs = dataModel_ ? dataModel_->outputs_ : emptyList();
    const AttributeList &locals = dataModel_ ? dataModel_->localVariables_ : emptyList();
    // Every pass runs even after a failure, so the text is translated as far
    // as it can be.
    bool ok = translateAccesses(text, std::string(), instance, inputKeywords_, inputs, &DataModelHelper::inputGetter,
                                false, false, written);
    // The call stands before "&& ok": the other way round, an earlier failure would skip this
    // pass.
    ok = translateAccesses(text, std::string(), instance, outputKeywords_, outputs,
                           setter ? &DataModelHelper::outputSetter : &DataModelHelper::outputGetter, setter, false,
                           written) &&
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
    // A ";" after a block would end an if before its else, a do before its
    // while; an initialiser's brace needs it.
    const QString translated = fromModelText(text).trimmed();
    // So a = 1 gets its semicolon, while if (a) { b; } is returned without one.
    return endsWithBlock(significantTokens(translated)) ? translated : translated + QLatin1Char(';');
}

// The two sides are translated apart, because an output word on the left becomes a setter and the
// same word on the right a getter.
QString DataModelHelper::translateAssignment(const QString &left, const QString &right, const QString &localPrefix,
                                             const QString &instance, bool &ok)
{
    const std::string prefix = toModelText(localPrefix);
    const std::string instanceText = toModelText(instance);
    const bool setter = setsOutput(left);

    // Set here because withElementRead leaves ok alone when the access has no element.
    ok = true;
    // The element is translated first, as a read: an output used inside it must become a getter
    // before the setter pass runs over the whole left side.
    std::string leftText = toModelText(setter ? withElementRead(left, prefix, instanceText, ok) : left);
    ok = translateReads(leftText, prefix, instanceText, setter) && ok;
    std::string rightText = toModelText(right);
    ok = translateReads(rightText, prefix, instanceText) && ok;

    const QString l = fromModelText(leftText).trimmed();
    const QString r = fromModelText(rightText).trimmed();
    // The left side ends after the comma of the open call. With the setter set_y, the instance
    // block_id and the value 5 the result is set_y(block_id,5); and a value with a comma of its
    // own is put in brackets first.
    if (setter)
        return l + macroArgument(r) + QStringLiteral(");");
    return l + QLatin1Char('=') + r + QLatin1Char(';');
}

// Returns left with the element of its access translated as a read, or left itself when there is
// no element. It expects the access to start at the first token, which setsOutput has checked for
// the caller.
QString DataModelHelper::withElementRead(const QString &left, const std::string &localPrefix,
                                         const std::string &instance, bool &ok)
{
    const std::vector<CodeToken> tokens = significantTokens(left);
    const std::size_t end = accessEnd(tokens, 0);
    // In word(name)(i) the name's bracket is token 1 and closes at token 3, so open is 4, the
    // bracket of the element. In word(name) nothing follows token 3 and left is returned
    // unchanged.
    const std::size_t open = closingBracket(tokens, 1) + 1;
    if (open + 1 >= end || !tokens[end - 1].is(")"))
        return left;
    const int from = tokens[open].position + 1;
    const int to = tokens[end - 1].position;
    std::string element = toModelText(left.mid(from, to - from));
    ok = translateReads(element, localPrefix, instance);
    return left.left(from) + fromModelText(element) + left.mid(to);
}

// Translates a guard (statements false) as one expression, or an action statement by statement, in
// place. The result tells whether the accesses could be replaced; code that could be replaced but
// does not keep its meaning is reported only through untranslated, which may be null.
bool DataModelHelper::translateAction(std::string &text, const QString &localPrefix, const QString &instance,
                                      bool statements, QStringList *untranslated)
{
    // Read as the compiler reads it: a statement or a literal over a line
    // join is one.
    text = toModelText(joinedLines(fromModelText(text)));
    if (!statements) {
        const QString written = fromModelText(text).trimmed();
        const QString code = guardCode(written);
        text = toModelText(code);
        const bool ok = translateReads(text, toModelText(localPrefix), toModelText(instance));
        // Writing an output, sequencing and semicolons are looked for in the code before
        // translation, where output words still stand; leftover access words can only be seen in
        // the translated text.
        const std::vector<CodeToken> tokens = significantTokens(code);
        // C warns of a condition that assigns or drops a value.
        const bool faithful =
            !leavesAccessWord(fromModelText(text)) && !writesOutput(tokens) && !sequencingAtTop(tokens, true) &&
            std::none_of(tokens.begin(), tokens.end(), [](const CodeToken &token) { return token.is(";"); });
        if (untranslated && !faithful)
            untranslated->append(written);
        return ok;
    }

    // Must start as true, since translateStatements only ever lowers it.
    bool allOk = true;
    text = toModelText(
        translateStatements(fromModelText(text), localPrefix, instance, QLatin1Char('\n'), allOk, untranslated));
    return allOk;
}

// Translates the statements of code in order, each followed by its comments and then separator. A
// failed statement does not stop the later ones. Blocks come back here through translateBlock, so
// nested code is handled by recursion.
QString DataModelHelper::translateStatements(const QString &code, const QString &localPrefix, const QString &instance,
                                             QChar separator, bool &allOk, QStringList *untranslated)
{
    QString result;
    for (const ActionStatement &statement : actionStatements(code)) {
        QStringList line;
        // An entry may hold comments alone; it then adds no code but keeps its comments and
        // separator.
        if (!statement.code.isEmpty()) {
            bool ok = true;
            bool faithful = true;
            line << translateStatement(statement.code, localPrefix, instance, ok, faithful);
            if (!faithful && untranslated)
                untranslated->append(statement.written);
            allOk = allOk && ok;
        }
        result += (line + statement.comments).join(QLatin1Char(' ')) + separator;
    }
    return result;
}

// Translates the head of a control statement as reads and its body as a statement of its own,
// which may again have a head, as in if (a) if (b) c.
QString DataModelHelper::translateGoverned(const QString &statement, int bodyPosition, const QString &localPrefix,
                                           const QString &instance, bool &ok, bool &faithful)
{
    const QString written = statement.left(bodyPosition);
    std::string head = toModelText(written);
    ok = translateReads(head, toModelText(localPrefix), toModelText(instance));
    const QString headCode = fromModelText(head).trimmed();
    bool bodyOk = true;
    // A removed body comes back as two comments on two lines; the line break is replaced below so
    // that head and body stay on one line.
    QString body = translateStatement(statement.mid(bodyPosition), localPrefix, instance, bodyOk, faithful);
    // A removed body leaves the head an empty one, not the next statement.
    if (body.startsWith(QLatin1String("/*")))
        body = QStringLiteral("{ } ") + body.replace(QLatin1Char('\n'), QLatin1Char(' '));
    ok = ok && bodyOk;
    // The body has already set faithful, and the head can only lower it. The head is searched for
    // output writes as written, because its output words are getters once translated.
    faithful = faithful && !writesOutput(significantTokens(written)) && !leavesAccessWord(headCode);
    return headCode + QLatin1Char(' ') + body;
}

// Returns false without touching the results when the statement does not start with a brace that
// is closed; the caller then reads it as a single statement.
bool DataModelHelper::translateBlock(const QString &statement, const std::vector<CodeToken> &tokens,
                                     const QString &localPrefix, const QString &instance, QString &translated, bool &ok,
                                     bool &faithful)
{
    if (tokens.empty() || !tokens.front().is("{"))
        return false;
    const std::size_t close = closingBracket(tokens, 0);
    if (close >= tokens.size() || !tokens[close].is("}"))
        return false;

    // The block's statements on its one line, each judged on its own.
    QStringList untranslated;
    const QString inner =
        statement.mid(tokens.front().position + 1, tokens[close].position - tokens.front().position - 1);
    // The local list only decides faithful: the caller reports the whole outer statement, not the
    // parts inside the block. The blank separator and the replaced line breaks keep the block on
    // one line.
    const QString body = translateStatements(inner, localPrefix, instance, QLatin1Char(' '), ok, &untranslated)
                             .replace(QLatin1Char('\n'), QLatin1Char(' '))
                             .trimmed();
    // An empty body gives { } and the body x; gives { x; }.
    translated = QStringLiteral("{ ") + body + (body.isEmpty() ? QStringLiteral("}") : QStringLiteral(" }"));
    faithful = untranslated.isEmpty();

    // What follows the block on its line (else ..., while (...)) is a
    // statement of its own.
    const QString rest = statement.mid(tokens[close].position + 1).trimmed();
    // For { a; } else { b; } the rest is else { b; }. It gets flags of its own, which are then
    // merged, so a good rest cannot hide a fault in the block.
    if (!rest.isEmpty()) {
        bool restOk = true;
        bool restFaithful = true;
        translated += QLatin1Char(' ') + translateStatement(rest, localPrefix, instance, restOk, restFaithful);
        ok = ok && restOk;
        faithful = faithful && restFaithful;
    }
    return true;
}

// Tries a control head first, then a block, and asks for the shape only of what is neither. ok
// reports failed accesses and faithful a changed meaning; they are independent.
QString DataModelHelper::translateStatement(const QString &statement, const QString &localPrefix,
                                            const QString &instance, bool &ok, bool &faithful)
{
    const std::vector<CodeToken> tokens = significantTokens(statement);
    // The heads of control statements keep their place before the statement
    // they govern.
    const std::size_t bodyAt = controlBodyStart(tokens);
    // At 0 or past the last token there is no head and body to split, so the statement goes on to
    // the other forms.
    if (bodyAt > 0 && bodyAt < tokens.size())
        return translateGoverned(statement, tokens[bodyAt].position, localPrefix, instance, ok, faithful);
    QString translated;
    if (translateBlock(statement, tokens, localPrefix, instance, translated, ok, faithful))
        return translated;

    const StatementShape shape = statementShape(statement, tokens);
    switch (shape.kind) {
    case StatementShape::Setting:
        translated = translateAssignment(shape.left, shape.right, localPrefix, instance, ok);
        break;
    case StatementShape::Expression: translated = translateExpression(statement, localPrefix, instance, ok); break;
    // The statement survives only as a comment. ok is left as it was, so faithful alone reports
    // the loss.
    case StatementShape::Removed:
        faithful = false;
        return QStringLiteral("/* The next statement has been removed because of bad parsing */\n/* ") +
               commentBody(statement) + QStringLiteral("*/");
    }
    // An access word still standing before a bracket was not replaced, whatever the shape
    // promised.
    faithful = shape.faithful && !leavesAccessWord(translated);
    return translated;
}

// Finds an output word even inside a longer name; leavesAccessWord is the stricter test.
bool DataModelHelper::mentionsOutput(const QString &text) const
{
    const QString code = codeOutsideLiterals(text);
    for (const QString &word : outputKeywords_) {
        if (code.contains(word))
            return true;
    }
    return false;
}

// Looks at the first token only, so an output further inside left, for instance in an index, does
// not count.
bool DataModelHelper::setsOutput(const QString &left) const
{
    const std::vector<CodeToken> tokens = significantTokens(left);
    return !tokens.empty() && tokens.front().kind == CodeToken::Word && outputKeywords_.contains(tokens.front().text);
}

bool DataModelHelper::isAccessWord(const QString &text) const
{
    return inputKeywords_.contains(text) || outputKeywords_.contains(text) || localKeywords_.contains(text);
}

// True when a single output or local variable access covers the whole text; anything before or
// after it gives false, and so does an input.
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

// Looks for an access word that is followed by a round bracket, with or without blanks between,
// and is not the tail of a longer name. For the word in, both in(a) and in (a) count, but begin(a)
// does not; text inside literals is ignored.
bool DataModelHelper::leavesAccessWord(const QString &translated) const
{
    const QString text = codeOutsideLiterals(translated);
    for (const QStringList *words : {&inputKeywords_, &outputKeywords_, &localKeywords_}) {
        for (const QString &word : *words) {
            for (int at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
                if (at > 0 && isWordCharacter(text.at(at - 1)))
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
