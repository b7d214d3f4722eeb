// The action and guard translator of DataModelHelper.

#include "Common/CodeGenerator/AccessParser.h"
#include "Common/CodeGenerator/DataModelHelper.h"
#include "Common/CodeGenerator/GeneratorConstants.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/CIdentifier.h"
#include "Common/DataModel.h"

#include <QRegularExpression>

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

// A statement that the translator drops without loss: blanks or a comment.
bool isBlankOrComment(const QString &statement)
{
    const QString text = statement.trimmed();
    return text.isEmpty() || text.startsWith(QLatin1String("//")) ||
           (text.startsWith(QLatin1String("/*")) && text.endsWith(QLatin1String("*/")));
}

} // namespace

bool DataModelHelper::translateAccesses(std::string &text, const std::string &prefix, const std::string &instance,
                                        const QStringList &words, const AttributeList &list, NameGetter getter,
                                        bool openCall, bool direct)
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
            error_.message = "Malformed " + word + " in " + text;
            return false;
        }
    }
    return true;
}

bool DataModelHelper::translateReads(std::string &text, const std::string &localPrefix, const std::string &instance)
{
    const AttributeList &inputs = dataModel_ ? dataModel_->inputs_ : emptyList();
    const AttributeList &outputs = dataModel_ ? dataModel_->outputs_ : emptyList();
    const AttributeList &locals = dataModel_ ? dataModel_->localVariables_ : emptyList();
    // Every pass runs even after a failure, so the text is translated as far
    // as it can be.
    bool ok = translateAccesses(text, std::string(), instance, inputKeywords_, inputs, &DataModelHelper::inputGetter,
                                false, false);
    ok = translateAccesses(text, std::string(), instance, outputKeywords_, outputs, &DataModelHelper::outputGetter,
                           false, false) && ok;
    ok = translateAccesses(text, localPrefix, instance, localKeywords_, locals, &DataModelHelper::localName, false,
                           true) && ok;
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
    if (output) {
        const AttributeList &outputs = dataModel_ ? dataModel_->outputs_ : emptyList();
        ok = translateAccesses(leftText, std::string(), instanceText, outputKeywords_, outputs,
                               &DataModelHelper::outputSetter, true, false);
    } else {
        const AttributeList &locals = dataModel_ ? dataModel_->localVariables_ : emptyList();
        ok = translateAccesses(leftText, prefix, instanceText, localKeywords_, locals, &DataModelHelper::localName,
                               false, true);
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
    const QString trimmed = fromModelText(text).trimmed();
    if (!statements) {
        text = toModelText(trimmed);
        const bool ok = translateReads(text, toModelText(localPrefix), toModelText(instance));
        if (untranslated && leavesAccessWord(fromModelText(text)))
            untranslated->append(trimmed);
        return ok;
    }

    bool allOk = true;
    QString result;
    const QStringList lines = trimmed.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList parts = line.trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString statement : parts) {
            const QString written = statement.trimmed() + QLatin1Char(';');
            if (!statement.endsWith(QLatin1Char(';')))
                statement += QLatin1Char(';');
            statement = rewriteIncrement(statement);
            while (statement.endsWith(QLatin1Char(';')))
                statement.chop(1);

            bool ok = true;
            bool faithful = true;
            result += translateStatement(statement, localPrefix, instance, ok, faithful) + QLatin1Char('\n');
            if (!faithful && untranslated)
                untranslated->append(written);
            allOk = allOk && ok;
        }
    }
    text = toModelText(result);
    return allOk;
}

QString DataModelHelper::translateStatement(const QString &statement, const QString &localPrefix,
                                            const QString &instance, bool &ok, bool &faithful)
{
    const int equals = statement.indexOf(QLatin1Char('='));
    const int bracket = statement.indexOf(QLatin1Char('('));
    QString translated;
    if (equals >= 0) {
        const QString left = statement.left(equals).trimmed();
        translated = translateAssignment(left, statement.mid(equals + 1).trimmed(), localPrefix, instance, ok);
        faithful = isOneAccess(left) || isPlainName(left);
    } else if (bracket >= 0 && !isAccessWord(statement.left(bracket))) {
        translated = translateExpression(statement.trimmed(), localPrefix, instance, ok);
        faithful = isPlainName(statement.left(bracket).trimmed());
    } else {
        faithful = isBlankOrComment(statement);
        return QStringLiteral("/* The next statement has been removed because of bad parsing */\n/* ") + statement +
               QStringLiteral("*/");
    }
    faithful = faithful && !leavesAccessWord(translated);
    return translated;
}

QString DataModelHelper::rewriteIncrement(const QString &statement) const
{
    // Copies: a QRegExp keeps the captures of its last match.
    QRegExp increment = GeneratorConstants::incrementPattern;
    if (increment.exactMatch(statement)) {
        return QStringLiteral("%1(%2)%4 = %1(%2) %3 1")
            .arg(increment.cap(1), increment.cap(2), increment.cap(5).left(1), increment.cap(4));
    }
    QRegExp prefixIncrement = GeneratorConstants::prefixIncrementPattern;
    if (prefixIncrement.exactMatch(statement)) {
        return QStringLiteral("%1(%2)%4 = %1(%2) %3 1")
            .arg(prefixIncrement.cap(3), prefixIncrement.cap(4), prefixIncrement.cap(1).left(1),
                 prefixIncrement.cap(5));
    }
    QRegExp compound = GeneratorConstants::compoundAssignmentPattern;
    if (compound.exactMatch(statement)) {
        return QStringLiteral("%1(%2)%3 = %1(%2)%3 %4 %5")
            .arg(compound.cap(1), compound.cap(2), compound.cap(3), compound.cap(4), compound.cap(5));
    }
    return statement;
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
