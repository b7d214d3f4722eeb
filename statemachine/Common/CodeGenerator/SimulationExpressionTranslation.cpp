// User texts (actions, guards, event lists) rewritten over the members of the
// generated simulation class.

#include "Common/CodeGenerator/SimulationCodeGenerator.h"

#include "Common/AttributeList.h"
#include "Common/CodeGenerator/AccessParser.h"
#include "Common/CodeGenerator/ActionStatements.h"
#include "Common/CodeGenerator/CodeTokens.h"
#include "Common/CodeGenerator/DataModelHelper.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/CodeGenerator/SimulationErrorException.h"
#include "Common/CodeGenerator/SimulationGeneratorContext.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/OrvTypes.h"

#include <climits>
#include <set>

// Normalises the text, then rewrites inputs, outputs, local variables and, for actions, output
// events, each pass working on the result of the one before. Without a state the transition must
// be given, because errors are placed at one of them.
QString SimulationCodeGenerator::translateCode(const QString &text, bool inClass, bool statement,
                                               const StateData *state, const TransitionData *transition,
                                               const char *kind) const
{
    const SimulationGeneratorContext &c = *context_;
    // Read as target C reads it: with its trigraphs and line joins removed
    // (what is blank then is no code), a guard without comments and a final
    // ";".
    const QString joined = joinedLines(text).trimmed();
    std::string code = toModelText(statement ? joined : guardCode(joined));
    // Code outside the class reaches members through the instance, so an input access begins with
    // "orvinst.input_." there and with "input_." inside.
    const QString prefix = inClass ? QString() : QStringLiteral("%1.").arg(c.instanceName_);
    // "a = 1" becomes "a = 1;", while an empty action stays empty.
    if (statement && !code.empty() && code.back() != ';')
        code += ';';

    const DataModel &model = *machine_->dataModel();
    try {
        std::string malformed;
        // The chain stops at the first malformed kind, leaving its keyword in malformed. Guards
        // skip the event pass, so an Event access in a guard is not rewritten here.
        const bool wellFormed = replaceMemberAccesses(code, c.inputKeywords_, prefix + c.inputMember_.name,
                                                      c.inputTable_, model.inputs_, malformed) &&
                                replaceMemberAccesses(code, c.outputKeywords_, prefix + c.outputMember_.name,
                                                      c.outputTable_, model.outputs_, malformed) &&
                                replaceMemberAccesses(code, c.localKeywords_, prefix + c.localMember_.name,
                                                      c.localTable_, model.localVariables_, malformed) &&
                                (!statement || replaceEventAccesses(code, prefix, malformed));
        // The message is built from the user's text, as code may already be partly rewritten.
        // Throwing inside the try lets the handler below place this error too.
        if (!wellFormed)
            throw ErrorException(malformedAccess(text, statement, malformed));
    } catch (ErrorException &error) {
        // The exception is caught by non-const reference, so the bare throw passes on the same
        // object with its place and kind of code filled in.
        error.locateIn(state, transition, kind);
        throw;
    }
    return fromModelText(code).trimmed();
}

std::string SimulationCodeGenerator::malformedAccess(const QString &text, bool statement, const std::string &word) const
{
    // Target generation names the piece of the text that holds the access;
    // it does not read events, which are named in the whole text.
    DataModelHelper target(machine_->dataModel());
    std::string code = toModelText(text);
    // A translation that succeeds here means the target rules found no fault, and the fallback
    // message is used.
    if (!target.translateAction(code, QString(), QString(), statement))
        return target.error().message;
    return malformedAccessMessage(word, toModelText(joinedLines(text).trimmed()));
}

// Replaces one access at a time until the parser finds no more. When it returns false or throws,
// text may already hold some replacements and must not be used as a result.
bool SimulationCodeGenerator::replaceMemberAccesses(std::string &text, const QStringList &keywords,
                                                    const QString &member, const VariableTable &table,
                                                    const AttributeList &list, std::string &malformed) const
{
    const std::string memberText = toModelText(member) + ".";
    for (const QString &keyword : keywords) {
        AccessParser parser(toModelText(keyword), '(', ')', &list);
        int index = -1;
        std::string element;
        while (parser.find(text, index, element)) {
            long number = 0;
            std::string name;
            // Three forms are told apart: no element, a literal number, and any other expression.
            // In each, a name left empty means the access has no valid target.
            if (element.empty()) {
                name = table.elementName(index);
            } else if (readAccessNumber(element, number)) {
                // The bounds are tested before the cast to int. A number such as -1 leaves the
                // name empty and ends as "Out of range".
                if (number >= 0 && number <= INT_MAX)
                    name = table.elementName(index, static_cast<int>(number));
            } else if (!table.elementName(index).empty()) {
                // An index expression is copied into the brackets as written, since its value is
                // not known at generation; an element i + 1 of an attribute with base name a gives
                // "a[i + 1]".
                name = table.baseName(index) + "[" + element + "]";
            }
            if (name.empty())
                throw ErrorException("Out of range");
            text.replace(parser.position(), parser.length(), memberText + name);
        }
        // find returns false both at the end of the text and at a malformed access, so the status
        // has to be asked for.
        if (parser.status() == AccessParser::Malformed) {
            malformed = toModelText(keyword);
            return false;
        }
    }
    return true;
}

bool SimulationCodeGenerator::replaceEventAccesses(std::string &text, const QString &prefix,
                                                   std::string &malformed) const
{
    const SimulationGeneratorContext &c = *context_;
    AccessParser parser(toModelText(c.eventKeyword_), '(', ')', &machine_->dataModel()->outputEvents_);
    int index = -1;
    std::string element;
    while (parser.find(text, index, element)) {
        // An event has no elements: one with an element is malformed.
        if (!element.empty())
            break;
        const std::string name = c.outputEventTable_.elementName(index);
        if (name.empty())
            throw ErrorException("Out of range");
        // The four-argument arg() fills all places at once, so a percent sign in a name is not
        // taken for another place. Outside the class the call starts with
        // "SET_EVENT(orvinst.eventsOut_, ".
        const QString call = QStringLiteral("%1(%2%3, %4);")
                                 .arg(c.setEventMacro_, prefix, c.eventsOutMember_.name, fromModelText(name));
        text.replace(parser.position(), parser.length(), toModelText(call));
    }
    // An element still set here comes from the break above.
    if (!element.empty() || parser.status() == AccessParser::Malformed) {
        malformed = toModelText(c.eventKeyword_);
        return false;
    }
    return true;
}

void translateEvents(std::string &events, const QString &checkMacro, const QString &eventsWord,
                     const QString &enumPrefix, const AttributeList &inputEvents)
{
    using ErrorException = SimulationCodeGenerator::ErrorException;
    // The whole list of input events is validated first, so a nameless or duplicate event is
    // refused even if this text does not use it.
    std::set<std::string> aliases;
    for (int i = 0; i < inputEvents.size(); ++i) {
        const AttributeData &event = inputEvents.at(i);
        if (event.alias.empty())
            throw ErrorException("Input event without name");
        if (event.type >= OrvTypes::Undefined)
            throw ErrorException("Malformed expression");
        if (!aliases.insert(event.alias).second)
            throw ErrorException("Duplication for input event name");
    }

    // Each name becomes a test of its bit; a leading "!" negates it.
    const QStringList parts = fromModelText(events).split(QRegExp(QStringLiteral("[ \t\n]+")), Qt::SkipEmptyParts);
    QStringList tests;
    for (const QString &part : parts) {
        // The "!" must touch its name: "! stop" splits into two parts, and the lone "!" leaves an
        // empty name, which is refused because no alias is empty.
        const bool negated = part.startsWith(QLatin1Char('!'));
        const QString name = negated ? part.mid(1) : part;
        if (aliases.count(toModelText(name)) == 0)
            throw ErrorException("Invalid event name " + toModelText(name));
        tests.append(QStringLiteral("%1%2(%3, %4%5)")
                         .arg(negated ? QStringLiteral("!") : QString(), checkMacro, eventsWord, enumPrefix, name));
    }
    // With CHECK_EVENT, the word events and the prefix EventIn_, "go !stop" becomes
    // "CHECK_EVENT(events, EventIn_go) || !CHECK_EVENT(events, EventIn_stop)". A blank list gives
    // an empty text. The argument is assigned only here, so a throw leaves it unchanged.
    events = toModelText(tests.join(QStringLiteral(" || ")));
}
